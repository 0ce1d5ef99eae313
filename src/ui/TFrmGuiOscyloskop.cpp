// The oscilloscope page's place in the window: what it may ask of the window, and the window's
// side of the page's work (the side panel's displays, the settings windows, the file dialogs).
#include "TFrmGui.h"

#include "LTCzasWtrysku.h"
#include "LTVisualParamControl.h"
#include "PanelBoczny.h"
#include "PlikiOkna.h"
#include "ProgramSettings.h"
#include "StronaOscyloskopu.h"
#include "TModulJezyka.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"

#include <QTabWidget>

TScope* TFrmGui::Oscyloskop() const
{
    // Returns nullptr while the oscilloscope page is not built.
    return m_oscyloskop ? m_oscyloskop->Oscyloskop() : nullptr;
}

void TFrmGui::ZbudujStroneOscyloskopu()
{
    using Folder = StronaOscyloskopu::Folder;
    StronaOscyloskopu::Okno okno;
    okno.polaczony = [this] { return m_silnik->CzyPolaczony(); };
    okno.trybPliku = [this] { return TrybPliku(); };
    okno.jezyk = [this] { return m_jezyk.get(); };
    okno.komunikat = [this](int numer) { return TekstKomunikatu(numer); };
    // Assembled from the engine on every call: the controller family, the cylinder count and the
    // three model-group flags.
    okno.cechySterownika = [this] {
        ScopeControllerTraits cechy;
        cechy.family = m_silnik->Informacje().RodzinaSterownika;
        cechy.cylinders = m_silnik->Informacje().LiczbaCylindrow;
        cechy.group1 = m_silnik->CzyModelZGrupy1();
        cechy.group2 = m_silnik->CzyModelZGrupy2();
        cechy.group3 = m_silnik->CzyModelZGrupy3();
        return cechy;
    };
    okno.ramkaBiezaca = [this] {
        // The current frame's period first, then its length.
        return std::pair{m_silnik->Informacje().OkresRamkiBiezacej, m_silnik->Informacje().DlugoscRamkiBiezacej};
    };
    okno.parametr = [this](int n) { return m_silnik->OdczytajParametrBiezacy(n); };
    // Applies only the arguments that are present, and does nothing when no display exists for n.
    // The marker is repainted only when visibility is given.
    okno.wygladWyswietlacza = [this](int n, std::optional<int> kolor, std::optional<bool> widoczny) {
        LTVisualParamControl* d = m_boczny->WyswietlaczParametru(n);
        if (!d)
            return;
        if (kolor)
            d->SetColour(static_cast<std::uint32_t>(*kolor));
        if (widoczny) {
            d->SetScopeVisible(*widoczny);
            d->PaintMarker();
        }
    };
    // Looks up colour and visibility by parameter Id through wyglad and applies both to every
    // parameter display and to the left and right halves of each injection-time display. Each
    // display's marker is repainted.
    okno.wygladWyswietlaczy = [this](const std::function<std::pair<int, bool>(int)>& wyglad) {
        auto ustaw = [&wyglad](LTVisualParamControl* d) {
            const auto [kolor, widoczny] = wyglad(d->Parametr().Id);
            d->SetColour(static_cast<std::uint32_t>(kolor));
            d->SetScopeVisible(widoczny);
            d->PaintMarker();
        };
        for (LTVisualParamControl* d : m_boczny->ListaParametrow())
            ustaw(d);
        for (LTCzasWtrysku* w : m_boczny->ListaWtryskow())
            for (LTVisualParamControl* d : {w->Lewy(), w->Prawy()})
                ustaw(d);
    };
    // Shows the cursor reading on the side panel. The page control is repainted only when the
    // error flag differs from the one currently shown.
    okno.odczytKursora = [this](int klucz, bool bladFlaga, double wartosc, int stanPaliwa, int stacyjka) {
        m_boczny->PokazOdczyt(klucz, wartosc, stanPaliwa, stacyjka);
        if (bladFlaga != m_boczny->BladBiezacy()) {
            m_boczny->UstawBladBiezacy(bladFlaga);
            advPageControl->update();
        }
    };
    okno.zdarzenieKontrolki = [this](int nadawca, int kod, int numer, int wartosc) {
        // Control events carry no object and no data, so a null object, a null data pointer and a
        // length of 0 are passed on.
        ObsluzKomunikat(nadawca, kod, numer, wartosc, nullptr, nullptr, 0);
    };
    // The images folder maps to the window's images folder; every other folder maps to its
    // oscilloscope folder.
    const auto folderPlikow = [](Folder folder) {
        return folder == Folder::Obrazy ? PlikiOkna::Folder::Obrazy : PlikiOkna::Folder::Oscyloskop;
    };
    okno.plikDoZapisu = [this, folderPlikow](Folder folder, const QString& nazwa, const QString& filtr,
                                             const QString& rozszerzenie) {
        // The save dialog starts in the directory remembered for that folder.
        return m_pliki->Dialogi().zapisz(this, m_pliki->KatalogDialogu(folderPlikow(folder)), nazwa, filtr, rozszerzenie);
    };
    okno.zapamietajFolder = [this, folderPlikow](Folder folder, const QString& plik) {
        m_pliki->ZapamietajKatalog(folderPlikow(folder), plik);
    };
    okno.domyslnaNazwa = [this] { return m_pliki->DomyslnaNazwa(); };
    okno.oscyloskopSterownika = [this](bool wlaczony) {
        // true turns the controller's own oscilloscope on, and false turns it off.
        if (wlaczony)
            m_silnik->Sterownik()->WlaczOscyloskopSterownika();
        else
            m_silnik->Sterownik()->WylaczOscyloskopSterownika();
    };
    okno.otworzNagranie = [this] { m_pliki->SpeedButton7Click(); };
    okno.zapiszNagranie = [this] { m_pliki->SpeedButton9Click(); };
    // True only while the oscilloscope tab is the current one.
    okno.stronaWidoczna = [this] { return advPageControl->currentWidget() == m_strony.atbsOscyloskop; };
    m_oscyloskop = new StronaOscyloskopu(m_strony.atbsOscyloskop, m_zegar, *m_ustawienia, std::move(okno));
}
