#pragma once

#include "AdresyNastaw.h"
#include "GospodarzOkna.h"
#include "OknoUstawien.h"

#include <QPointer>
#include <array>

class LTKontrolkaNastawy1;
class QCheckBox;

/// The injector corrections window: per gas injector a flow correction (settings 96 to 103) and
/// an opening-time correction (104 to 111), the injector type (9), the blocking of extra
/// injections (29) and the injectors switched off for good (bit mask of setting 179). Its
/// editors report to the main window's handler; it takes over the main window's injector-type
/// editor while open.
class TFrmKorektyWtryskiwaczy : public OknoUstawien
{
public:
    explicit TFrmKorektyWtryskiwaczy(QWidget* owner = nullptr);
    ~TFrmKorektyWtryskiwaczy() override;

    static constexpr int Wtryskiwaczy = AdresNastawy::KorektWtryskiwaczy;
    using Nastawy = std::array<TNastawa, Wtryskiwaczy>;

    /// Row A from copies of settings 96 to 103, the injector-type and extra-injection editors,
    /// and what is shown for the cylinder count.
    void UstawKorektyA(const Nastawy& s96);
    /// Row B from copies of settings 104 to 111.
    void UstawKorektyB(const Nastawy& s104);
    void UstawDostepnosc(bool zablokujB, bool wlaczPola);
    /// Sets the boxes from a bit mask without sending it.
    void UstawMaske(int maska);
    /// Sends the boxes' mask as a change of setting 179.
    void WyslijMaske();
    /// The boxes' mask for the cylinder count (0 for a count other than 4, 6 or 8).
    int Maska() const;

    GospodarzOkna Gospodarz;
    int LiczbaCylindrow = 0;

    std::array<LTKontrolkaNastawy1*, Wtryskiwaczy> A{};
    std::array<LTKontrolkaNastawy1*, Wtryskiwaczy> B{};
    LTKontrolkaNastawy1* EdytorTypu = nullptr;
    LTKontrolkaNastawy1* EdytorDotrysku = nullptr;
    /// W1 .. W8.
    std::array<QCheckBox*, Wtryskiwaczy> W{};
    QWidget* Panel1 = nullptr;
    QWidget* Panel3 = nullptr;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void PrzelaczWtryskiwacz(int k);
    void Przeloz();

    bool m_straznikMaski = false;
    bool m_zablokujB = false;
    QPointer<LTKontrolkaNastawy1> m_edytorGlowny;
};
