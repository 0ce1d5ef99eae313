// The files' place in the main window: what saving and opening settings files and recordings
// may ask of the window and its pages, the File menu's entries, and dropped files.
#include "TFrmGui.h"

#include "PanelBoczny.h"
#include "PlikiOkna.h"
#include "StronaBledow.h"
#include "StronaMap.h"
#include "StronaNastaw.h"
#include "StronaParametrowAuta.h"

#include "OknaProgramu.h"

#include <QDir>
#include <QMenu>
#include <QTabWidget>

namespace {
// Sender of the engine's messages.
constexpr int NadawcaSilnik = 1;
}  // namespace

// Fills PlikiOkna::Okno with callbacks into the window, builds m_pliki from them, then adds the
// two settings entries to the File menu. It must run before any drag or drop reaches the window,
// because dragEnterEvent and dropEvent use m_pliki without a check.
void TFrmGui::ZbudujMenuPlikow(QMenu* plik)
{
    PlikiOkna::Okno okno;
    // Each callback captures this and dereferences its member only when PlikiOkna calls it, so
    // m_silnik, m_boczny, m_mapy and the rest must be set and non-null by then, not when this
    // method runs.
    okno.silnik = [this]() -> TSilnikAplikacji& { return *m_silnik; };
    okno.jezyk = [this]() -> TModulJezyka& { return *m_jezyk; };
    okno.komunikat = [this](int numer) { return TekstKomunikatu(numer); };
    okno.wyslij = [this](int kod, int numer, int wartosc) { WyslijDoSilnika(kod, numer, wartosc); };
    // Data from a file enters the same path as a live message: it goes to ObsluzKomunikat as if
    // the engine sent it, with no object pointer.
    okno.wiadomosc = [this](int kod, int wartosc, const std::uint8_t* dane, int length) {
        ObsluzKomunikat(NadawcaSilnik, kod, 0, wartosc, nullptr, dane, length);
    };
    okno.oknoOdczytu = [this] { return m_okna->OdczytUstawien(); };
    okno.trybPliku = [this] { return offlineFileMode; };
    okno.wejdzWTrybPliku = [this] { offlineFileMode = true; };
    okno.zablokujEdytory = [this] { m_stan.edytoryZablokowane = true; };
    okno.edytory = [this]() -> const std::vector<LTKontrolkaNastawy1*>& { return m_nastawy; };
    okno.edytor = [this](int adres) { return Edytor(adres); };
    okno.liczbaWtryskiwaczy = [this](int liczba) { m_boczny->UstawLiczbeWtryskiwaczy(liczba); };
    okno.czasyWtrysku = [this](int liczba) { m_boczny->PokazCzasyWtrysku(liczba); };
    okno.waskieWyswietlacze = [this] { m_boczny->UstawSzerokieWyswietlacze(false); };
    okno.stanPolaczenia = [this](int stan) { m_boczny->PokazStanPolaczenia(stan); };
    okno.oscyloskop = [this]() -> StronaOscyloskopu& { return *m_oscyloskop; };
    okno.mapyZPliku = [this] { m_mapy->MapyZPliku(); };
    okno.odswiezMapy = [this] { m_mapy->OdswiezMapy(); };
    okno.markaIModel = [this] { return m_parametryAuta->MarkaIModel(); };
    okno.zablokujInformacjeAuta = [this] { m_parametryAuta->UstawKontrolkiNastaw(true); };
    okno.aktualizujCzasPracy = [this] { m_parametryAuta->AktualizujCzasPracy(); };
    okno.notatka = [this](const QString& tekst) { m_parametryAuta->UstawNotatke(tekst); };
    okno.stronaBledow = [this](bool widoczna) {
        // The tab's index is looked up on every call, so the callback still finds the error page
        // after other tabs have been added or removed.
        advPageControl->setTabVisible(advPageControl->indexOf(m_strony.atbsBledy), widoczna);
    };
    okno.rejestr = [this] { return m_bledy->Rejestr(); };
    okno.ustawRejestr = [this](const QString& tekst) { m_bledy->UstawRejestr(tekst); };
    okno.ukryjNastawyFabryczne = [this] { m_stronaNastaw->UkryjPrzyciskFabryczny(); };
    // The base caption is followed by four spaces and the file name in brackets. For example, "X"
    // and "a/b.cfg" on Windows give "X    [a\b.cfg]".
    okno.podpisZPlikiem = [this](const QString& nazwa) {
        setWindowTitle(m_stanOkna.baseCaption + QStringLiteral("   ") + QStringLiteral(" [") + QDir::toNativeSeparators(nazwa) +
                       QLatin1Char(']'));
    };
    // The flag is inverted: true stops repainting and false turns it back on.
    okno.zablokujOdswiezanie = [this](bool zablokuj) { setUpdatesEnabled(!zablokuj); };
    okno.modelZmieniony = [this] { PokazWyswietlaczeModelu(); };
    okno.aktualizujKorekty = [this] { m_mapy->AktualizujKontrolkeKorekt(); };
    // Runs the layout pass at once rather than waiting for tmrResize.
    okno.uloz = [this] { tmrResizeTimer(); };
    okno.pokazStrone = [this](ZdarzeniaOkna::Strona strona) {
        // Any page other than the oscilloscope opens the maps page.
        advPageControl->setCurrentWidget(strona == ZdarzeniaOkna::Strona::Oscyloskop ? m_strony.atbsOscyloskop : m_strony.atbsMapy);
    };
    okno.nazwaProduktu = NazwaProduktu;
    // The callbacks move into PlikiOkna, and the window becomes its parent.
    m_pliki = new PlikiOkna(this, *m_ustawienia, std::move(okno));

    // On an empty menu this is nullptr, and each insert below then appends to the menu.
    QAction* pierwsza = plik->actions().value(0);
    QAction* zapisz = new QAction(QStringLiteral("Save settings to file"), plik);
    zapisz->setObjectName(QStringLiteral("Zapiszustawieniazpliku1"));
    zapisz->setProperty("Tag", 8);
    QAction* odczytaj = new QAction(QStringLiteral("Read settings from file"), plik);
    odczytaj->setObjectName(QStringLiteral("Odczytajzpliku1"));
    odczytaj->setProperty("Tag", 7);
    // Read comes first, then Save, then a separator, all placed above the menu's former first
    // entry.
    plik->insertAction(pierwsza, odczytaj);
    plik->insertAction(pierwsza, zapisz);
    plik->insertSeparator(pierwsza);
    // With m_pliki as the context object, these connections end when m_pliki is destroyed.
    connect(zapisz, &QAction::triggered, m_pliki, [this] { m_pliki->Zapiszustawieniazpliku1Click(); });
    connect(odczytaj, &QAction::triggered, m_pliki, [this] { m_pliki->Odczytajzpliku1Click(); });
}

void TFrmGui::dragEnterEvent(QDragEnterEvent* zdarzenie)
{
    // Accepting or refusing the drag is left entirely to m_pliki.
    m_pliki->Przeciaganie(*zdarzenie);
}

void TFrmGui::dropEvent(QDropEvent* zdarzenie)
{
    m_pliki->Upuszczenie(*zdarzenie);
}
