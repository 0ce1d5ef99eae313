#pragma once

#include "GospodarzOkna.h"
#include "OknoUstawien.h"
#include "PrzejetyEdytor.h"

class LTKontrolkaNastawy1;
class QLabel;
class QPushButton;
class QTextEdit;

/// The injection-type detection window: the injection-type setting, a note on how detection
/// works and the type the controller detects. It takes over the main window's editor of the
/// setting while open.
class TFrmWykrywanieTypuWtrysku : public OknoUstawien
{
public:
    explicit TFrmWykrywanieTypuWtrysku(QWidget* owner = nullptr);
    ~TFrmWykrywanieTypuWtrysku() override;

    GospodarzOkna Gospodarz;
    TOnKomunikat OnKomunikat;

    LTKontrolkaNastawy1* Edytor = nullptr;
    QWidget* Panel2 = nullptr;
    QTextEdit* Memo1 = nullptr;
    /// The detected type; the main window's live-data handling writes it.
    QLabel* lblWykryty = nullptr;
    QPushButton* btnUstaw = nullptr;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    PrzejetyEdytor m_edytorGlowny;
};
