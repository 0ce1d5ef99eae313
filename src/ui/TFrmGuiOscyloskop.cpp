// The oscilloscope page's place in the window: what it may ask of the window, and the window's
// side of the page's work (the side panel's displays, the settings windows, the file dialogs).
#include "TFrmGui.h"

#include "LTCarInfoControl.h"
#include "LTCzasWtrysku.h"
#include "LTVisualParamControl.h"
#include "LTVisualStatusControl.h"
#include "ProgramSettings.h"
#include "StronaOscyloskopu.h"
#include "TModulJezyka.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTabWidget>

namespace {

// Status-light states of the read-out: ignition 7 off / 8 on, fuel state 3 + state.
constexpr int StanStacyjkaWylaczona = 7;
constexpr int StanStacyjkaWlaczona = 8;
constexpr int StanPaliwaPierwszy = 3;

// The car-information fields that name a file.
constexpr int MarkaPola = 2;
constexpr int ModelPola = 3;

}  // namespace

TScope* TFrmGui::Oscyloskop() const
{
    return m_oscyloskop ? m_oscyloskop->Oscyloskop() : nullptr;
}

void TFrmGui::ZbudujStroneOscyloskopu()
{
    using Folder = StronaOscyloskopu::Folder;
    StronaOscyloskopu::Okno okno;
    okno.polaczony = [this] { return m_silnik->CzyPolaczony(); };
    okno.trybPliku = [this] { return offlineFileMode; };
    okno.jezyk = [this] { return m_jezyk.get(); };
    okno.komunikat = [this](int numer) { return TekstKomunikatu(numer); };
    okno.cechySterownika = [this] {
        ScopeControllerTraits cechy;
        cechy.family = m_silnik->Informacje.RodzinaSterownika;
        cechy.cylinders = m_silnik->Informacje.LiczbaCylindrow;
        cechy.group1 = m_silnik->CzyModelZGrupy1();
        cechy.group2 = m_silnik->CzyModelZGrupy2();
        cechy.group3 = m_silnik->CzyModelZGrupy3();
        return cechy;
    };
    okno.ramkaBiezaca = [this] {
        return std::pair{m_silnik->Informacje.OkresRamkiBiezacej, m_silnik->Informacje.DlugoscRamkiBiezacej};
    };
    okno.parametr = [this](int n) { return m_silnik->OdczytajParametrBiezacy(n); };
    okno.wygladWyswietlacza = [this](int n, std::optional<int> kolor, std::optional<bool> widoczny) {
        LTVisualParamControl* d = WyswietlaczParametru(n);
        if (!d)
            return;
        if (kolor)
            d->SetColour(static_cast<std::uint32_t>(*kolor));
        if (widoczny) {
            d->SetScopeVisible(*widoczny);
            d->PaintMarker();
        }
    };
    okno.wygladWyswietlaczy = [this](const std::function<std::pair<int, bool>(int)>& wyglad) {
        auto ustaw = [&wyglad](LTVisualParamControl* d) {
            const auto [kolor, widoczny] = wyglad(d->Parametr().Id);
            d->SetColour(static_cast<std::uint32_t>(kolor));
            d->SetScopeVisible(widoczny);
            d->PaintMarker();
        };
        for (LTVisualParamControl* d : m_parametry)
            ustaw(d);
        for (LTCzasWtrysku* w : m_wtryski)
            for (LTVisualParamControl* d : {w->Lewy(), w->Prawy()})
                ustaw(d);
    };
    okno.odczytKursora = [this](int klucz, bool bladFlaga, double wartosc, int stanPaliwa, int stacyjka) {
        const QString nazwa = QStringLiteral("LTParametrBiezacy") + QString::number(klucz);
        for (LTVisualParamControl* d : m_parametry)
            if (d->Parametr().Id == klucz) {
                d->SetValue(wartosc);
                break;
            }
        for (LTCzasWtrysku* w : m_wtryski) {
            LTVisualParamControl* d = w->Lewy()->objectName() == nazwa    ? w->Lewy()
                                      : w->Prawy()->objectName() == nazwa ? w->Prawy()
                                                                           : nullptr;
            if (d) {
                d->SetValue(wartosc);
                break;
            }
        }
        if (bladFlaga != liveErrorFlag) {
            liveErrorFlag = bladFlaga;
            advPageControl->update();
        }
        const int stan = stacyjka == 1 ? StanStacyjkaWlaczona : StanStacyjkaWylaczona;
        if (m_ltstatStacyjka)
            m_ltstatStacyjka->UstawKolor(stan, m_jezyk->TekstStatusu(stan));
        if (m_ltstatTrybPracy && stanPaliwa >= 0 && stanPaliwa <= 3)
            m_ltstatTrybPracy->UstawKolor(StanPaliwaPierwszy + stanPaliwa,
                                          m_jezyk->TekstStatusu(StanPaliwaPierwszy + stanPaliwa));
    };
    okno.zdarzenieKontrolki = [this](int nadawca, int kod, int numer, int wartosc) {
        ObsluzKomunikat(nadawca, kod, numer, wartosc, nullptr, nullptr, 0);
    };
    okno.plikDoZapisu = [this](Folder folder, const QString& nazwa, const QString& filtr, const QString& rozszerzenie) {
        return dialogiPlikow.zapisz(this, folder == Folder::Obrazy ? pictureFolder : scopeFolder, nazwa, filtr,
                                    rozszerzenie);
    };
    okno.zapamietajFolder = [this](Folder folder, const QString& plik) {
        if (folder == Folder::Oscyloskop) {
            ZapamietajKatalog(scopeFolder, QStringLiteral("20"), plik);
            return;
        }
        pictureFolder = QDir::toNativeSeparators(QFileInfo(plik).absolutePath());
        m_ustawienia->writeText(QStringLiteral("21"), pictureFolder);
        UstawKatalogiDialogow();
    };
    okno.domyslnaNazwa = [this] {
        QString marka, model;
        for (LTCarInfoControl* pole : m_informacjeAuta) {
            if (pole->Numer() == MarkaPola)
                marka = pole->GetText();
            else if (pole->Numer() == ModelPola)
                model = pole->GetText();
        }
        return DomyslnaNazwaPliku(marka, model, QDateTime::currentDateTime());
    };
    okno.oscyloskopSterownika = [this](bool wlaczony) {
        if (wlaczony)
            m_silnik->Sterownik()->WlaczOscyloskopSterownika();
        else
            m_silnik->Sterownik()->WylaczOscyloskopSterownika();
    };
    okno.otworzNagranie = [this] { SpeedButton7Click(); };
    okno.zapiszNagranie = [this] { SpeedButton9Click(); };
    okno.stronaWidoczna = [this] { return advPageControl->currentWidget() == atbsOscyloskop; };
    m_oscyloskop = new StronaOscyloskopu(atbsOscyloskop, m_zegar, *m_ustawienia, std::move(okno));
}
