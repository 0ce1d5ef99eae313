#pragma once

#include "GospodarzOkna.h"
#include "OknoUstawien.h"
#include "TOnKomunikat.h"

#include <QPointer>
#include <functional>

class LTKontrolkaNastawy1;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QTextEdit;

/// The autocalibration start window: the stages and options of the calibration, the algorithm
/// (setting 63, whose main-window editor it takes over while open), "Next" and "Close".
class TFrmAKPoczatek : public OknoUstawien
{
public:
    explicit TFrmAKPoczatek(QWidget* owner = nullptr);
    ~TFrmAKPoczatek() override;

    /// The option byte of the ticked boxes, as KomendaSilnika::Autokalibracja carries it.
    static int BajtOpcji(bool ustawienia, bool polaczenie, bool biegJalowy, bool bezKontroliCisnienia,
                         bool wszystkieJednoczesnie);
    int BajtOpcji() const;

    /// Loads setting 63 into the window's editor and hides the main window's editor of it.
    void OdswiezNastawe();

    GospodarzOkna Gospodarz;
    /// The main window's message handler; the window's editor reports to it.
    TOnKomunikat OnKomunikat;
    /// "Next" with the option byte, before the window closes.
    std::function<void(int opcje)> OnDalej;
    /// "Close", before the window closes.
    std::function<void()> OnZakoncz;

    QCheckBox* chbx1 = nullptr;
    QCheckBox* chbx2 = nullptr;
    QCheckBox* chbx3 = nullptr;
    QCheckBox* chbxBezKontroliCis = nullptr;
    QCheckBox* chbxWszystkieJednoczesnie = nullptr;
    QTextEdit* Memo1 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    LTKontrolkaNastawy1* Edytor = nullptr;
    QPushButton* btnKontynuluj = nullptr;
    QPushButton* btnZakoncz = nullptr;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    QPointer<LTKontrolkaNastawy1> m_edytorGlowny;
};
