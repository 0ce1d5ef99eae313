#pragma once

#include "OknoUstepujace.h"

class QPushButton;
class QTextEdit;

/// The autocalibration question window: the controller's question and two answers. It never
/// closes itself; the live-data handling polls the answer and closes it. It gives way to the
/// program's questions, so that neither covers the other's buttons.
class TFrmKalibracjaWybor : public OknoUstepujace
{
public:
    static constexpr int BrakOdpowiedzi = -1;
    static constexpr int Dalej = 1;
    static constexpr int Koniec = 0;

    explicit TFrmKalibracjaWybor(QWidget* owner = nullptr);

    /// -1 while unanswered (every showing starts so), 1 continue, 0 stop the calibration.
    int Wybor() const { return m_wybor; }

    /// A new showing forgets the last answer; coming back after giving way keeps it.
    void setVisible(bool widoczne) override;

    QPushButton* btnDalej = nullptr;
    QPushButton* btnKoniec = nullptr;
    QTextEdit* Memo1 = nullptr;

protected:
    void showEvent(QShowEvent* zdarzenie) override;

private:
    int m_wybor = BrakOdpowiedzi;
};
