#pragma once

#include "OknoUstepujace.h"

class QLabel;
class QPushButton;

/// The autocalibration information window: one large text on a colour that tells waiting
/// (yellow, no button), an error (red) or the end (green), and a button that closes it. It
/// gives way to the program's questions.
class TFrmAutokalibracjaInfo : public OknoUstepujace
{
public:
    explicit TFrmAutokalibracjaInfo(QWidget* owner = nullptr);

    void PokazOczekiwanie(const QString& tekst);
    void PokazBlad(const QString& tekst);
    void PokazKoniec(const QString& tekst);

    /// The colour of the text panel, 0x00BBGGRR.
    int KolorPanelu() const { return m_kolor; }

    QLabel* Panel1 = nullptr;
    QPushButton* btnZakoncz = nullptr;

protected:
    void showEvent(QShowEvent* zdarzenie) override;

private:
    void Pokaz(const QString& tekst, int kolor, bool przycisk);
    int m_kolor = 0;
};
