#pragma once

#include "GospodarzOkna.h"
#include "OknoUstawien.h"
#include "PrzejetyEdytor.h"
#include "TOnKomunikat.h"

class LTKontrolkaNastawy1;
class QLineEdit;

/// The auto-adaptation window: the results of the controller's adaptation (settings 185 and
/// 186) and the adaptation setting 184, whose main-window editor it takes over while open.
class TFrmUstawieniaAA : public OknoUstawien
{
public:
    explicit TFrmUstawieniaAA(QWidget* owner = nullptr);
    ~TFrmUstawieniaAA() override;

    /// The idle RPM correction and the mixture correction, in percent.
    void UstawWartosc1(double wartosc);
    void UstawWartosc2(double wartosc);

    /// Reports to the main window's message handler.
    TOnKomunikat OnKomunikat;
    GospodarzOkna Gospodarz;
    /// Hosts the window's setting editors, built by the main window.
    QWidget* Panel1 = nullptr;
    /// Hosts the window's own editor of setting 184.
    QWidget* Panel2 = nullptr;
    LTKontrolkaNastawy1* Edytor = nullptr;
    QLineEdit* Label4 = nullptr;
    QLineEdit* Label3 = nullptr;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    PrzejetyEdytor m_edytorGlowny;
};
