#include "StronaMap.h"
#include "AdresyNastaw.h"
#include "KomendySilnika.h"

#include "LTKontrolkaNastawy1.h"
#include "ObrazSterownika.h"
#include "Prompts.h"
#include "StylZakladek.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"
#include "TWykres3D.h"
#include "ZdarzenieWykresu.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace {

// The view tabs in order: object name and Tag (their captions come from the language file).
struct OpisZakladki
{
    const char* nazwa;
    int tag;
};

constexpr std::array<OpisZakladki, StronaMap::LiczbaZakladek> kZakladki{{
    {"mapaSlupki", 170},
    {"mapa2d", 171},
    {"mapa3d", 172},
    {"mapaMoc", 173},
    {"mapaTabela", 174},
    {"mapaKorekty", 175},
}};

// The corrections tab is light red while the RPM-by-load table or a correction curve is in use.
constexpr unsigned JasnaCzerwien = 255 | (83 << 8) | (83 << 16);
constexpr int FlagiTabelKorekcji = 0x100 | 0x200 | 0x400 | 0x800;
// The setting-9 editor is marked while an injector correction is in use.
constexpr int FlagiKorektWtryskiwaczy = 0x1 | 0x2 | 0x4 | 0x8;

// Message texts (K family) and the section-14 text of the algorithm change.
namespace Tekst {
constexpr int Tytul = 0;
constexpr int KasujBenzyne = 23;
constexpr int KasujGaz = 24;
constexpr int ZmianaAlgorytmu = 25;
constexpr int ZerujKorekcjeObrotow = 27;
constexpr int PrzeuczMapeGazu = 45;
constexpr int CzekamNaBenzyne = 1;
}  // namespace Tekst

/// Marks a change the page makes itself for as long as it runs.
class WlasnaZmiana
{
public:
    explicit WlasnaZmiana(bool& flaga) : m_flaga(flaga), m_przed(flaga) { m_flaga = true; }
    ~WlasnaZmiana() { m_flaga = m_przed; }
    WlasnaZmiana(const WlasnaZmiana&) = delete;
    WlasnaZmiana& operator=(const WlasnaZmiana&) = delete;

private:
    bool& m_flaga;
    bool m_przed;
};

constexpr int OkresAlgorytmu = 100;
constexpr int WierszeWykresu = 25;

// Kinds whose command goes to the engine as it stands (number = first, value = second).
struct KomendaRodzaju
{
    int rodzaj;
    int komenda;
};
constexpr KomendaRodzaju kProsteKomendy[] = {
    {ZdarzenieWykresu::Nastawy, KomendaSilnika::ZapiszBlokNastaw},
    {ZdarzenieWykresu::TablicaMnoznika, KomendaSilnika::ZapiszMnoznik2D},
    {ZdarzenieWykresu::WybranaKrzywa, KomendaSilnika::CzytajKorekty},
    {ZdarzenieWykresu::TablicaKorekcji, KomendaSilnika::ZapiszKorekty},
};

unsigned kolorWindows(const QColor& c)
{
    return static_cast<unsigned>(c.red()) | (static_cast<unsigned>(c.green()) << 8)
        | (static_cast<unsigned>(c.blue()) << 16);
}

}  // namespace

StronaMap::StronaMap(QWidget* strona, TSilnikAplikacji& silnik, TModulJezyka& jezyk, Okno okno)
    : QObject(strona), m_silnik(silnik), m_jezyk(jezyk), m_okno(std::move(okno))
{
    m_tmrAlgorytm.setInterval(OkresAlgorytmu);
    connect(&m_tmrAlgorytm, &QTimer::timeout, this, [this] { TykAlgorytmu(); });
    m_okno.zegar->Przejmij(m_tmrAlgorytm);
    m_zakladki = new QTabWidget(strona);
    m_zakladki->setObjectName(QStringLiteral("pgctrlMapa"));
    for (const OpisZakladki& z : kZakladki) {
        auto* widok = new QWidget(m_zakladki);
        widok->setObjectName(QString::fromLatin1(z.nazwa));
        widok->setProperty("Tag", z.tag);
        widok->setMaximumHeight(0);
        m_zakladki->addTab(widok, QString::fromLatin1(z.nazwa));
    }
    // Only the tabs show; the chart lies under them on its own panel.
    m_zakladki->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_zakladki->setTabVisible(Moc, false);
    m_zakladki->setCurrentIndex(Slupki);
    m_panel = new QWidget(strona);
    m_panel->setObjectName(QStringLiteral("pnlMapa"));
    auto* rozklad = new QVBoxLayout(m_panel);
    rozklad->setContentsMargins(0, 0, 0, 0);
    if (auto* strony = qobject_cast<QBoxLayout*>(strona->layout())) {
        strony->addWidget(m_zakladki);
        strony->addWidget(m_panel, 1);
    }

    m_wykres = new TWykres3D(m_panel);
    m_wykres->setObjectName(QStringLiteral("Wykres3D"));
    rozklad->addWidget(m_wykres);
    // The chart reads the engine's image; its edits are the engine's to make. The page's own
    // edits are announced back to it, and the chart shows them already.
    const auto zmiana = [this](auto operacja) {
        return [this, operacja](auto... argumenty) {
            const WlasnaZmiana trwa(m_wlasnaZmiana);
            (m_silnik.*operacja)(argumenty...);
        };
    };
    m_wykres->UstawObraz(m_silnik.Stan().Obraz(),
                         ZmianyObrazu{
                             .nastawa = zmiana(&TSilnikAplikacji::ZmienBajtNastawy),
                             .korekcjaObrotow = zmiana(&TSilnikAplikacji::ZmienKorekcjeObrotow),
                             .mnoznik2D = zmiana(&TSilnikAplikacji::ZmienWpisMnoznika2D),
                             .korekcja = zmiana(&TSilnikAplikacji::ZmienWpisKorekcji),
                         });
    m_wykres->UstawZegar(*m_okno.zegar);
    m_wykres->UstawOdbiorce(
        [this](void*, void*, int rodzaj, int pierwsza, int druga) { ZdarzenieWykresu(rodzaj, pierwsza, druga); }, this);

    StylZakladek::Zainstaluj(m_zakladki->tabBar(),
                             [this](QPainter& malarz, int indeks, const QRect& prostokat, bool aktywna) {
                                 RysujZakladke(malarz, indeks, prostokat, aktywna);
                             });
    connect(m_zakladki, &QTabWidget::currentChanged, this, [this](int indeks) {
        if (indeks == Tabela)
            TabelaPokazana();
        ZmianaZakladki();
    });
    ObserwujPlik();
}

void StronaMap::ObserwujPlik()
{
    // A file brings its identification and then all its maps at once; a controller's maps come
    // block by block, and the window tells the page of each. The engine may outlive the page.
    m_silnik.ObserwujStan([strona = QPointer<StronaMap>(this)](StanAplikacji::Zmiana zmiana) {
        if (!strona || strona->m_wlasnaZmiana || !strona->m_silnik.Stan().ZPliku())
            return;
        if (zmiana == StanAplikacji::Zmiana::Identyfikacja) {
            strona->PokazModel();
        } else if (zmiana == StanAplikacji::Zmiana::Mapy) {
            strona->MapyZPliku();
            // The chart's column base and step are its fixed 1 and 30; it redraws from the file's maps.
            strona->OdswiezMapy();
        }
    });
}

StronaMap::~StronaMap()
{
    m_tmrAlgorytm.stop();
    // The chart first, while the image and the engine it refers to still exist.
    delete m_wykres;
    m_wykres = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Tabs

void StronaMap::ZmianaZakladki()
{
    m_wykres->UstawWidok(m_zakladki->currentIndex());
}

void StronaMap::TabelaPokazana()
{
    m_wykres->OdswiezMapy();
}

unsigned StronaMap::KolorZakladki(int indeks, int flagiKorekt, unsigned kolorTwarzy)
{
    return indeks == Korekty && (flagiKorekt & FlagiTabelKorekcji) != 0 ? JasnaCzerwien : kolorTwarzy;
}

void StronaMap::RysujZakladke(QPainter& malarz, int indeks, const QRect& prostokat, bool aktywna) const
{
    const QPalette& paleta = m_zakladki->palette();
    const unsigned tlo = KolorZakladki(indeks, m_wykres->FlagiKorekt(), kolorWindows(paleta.color(QPalette::Button)));
    StylZakladek::RysujZakladke(malarz, prostokat, aktywna, tlo, indeks >= 0 ? m_zakladki->tabText(indeks) : QString(),
                                m_zakladki->tabBar()->font(), paleta.color(QPalette::WindowText));
}

// ---------------------------------------------------------------------------------------------
// The chart's edits

bool StronaMap::Polaczony() const
{
    return m_silnik.CzyPolaczony();
}

QString StronaMap::Komunikat(int numer) const
{
    return m_jezyk.Komunikat(numer);
}

void StronaMap::ZdarzenieWykresu(int rodzaj, int pierwsza, int druga)
{
    for (const KomendaRodzaju& k : kProsteKomendy) {
        if (k.rodzaj == rodzaj) {
            m_okno.wyslij(k.komenda, pierwsza, druga);
            return;
        }
    }
    QWidget* nad = m_zakladki->window();
    Prompts& pytania = Prompts::instance();
    // Erasing a map or the RPM correction and switching the algorithm need the controller.
    const auto zapytaj = [&](int tekst, int komenda, int numer) {
        if (!Polaczony()) {
            m_okno.brakPolaczenia();
            return;
        }
        if (pytania.question(nad, Komunikat(Tekst::Tytul), Komunikat(tekst)))
            m_okno.wyslij(komenda, numer, 0);
    };
    switch (rodzaj) {
    case ZdarzenieWykresu::KasujMapeBenzyny:
        zapytaj(Tekst::KasujBenzyne, KomendaSilnika::KasujMapeBenzyny, 0);
        break;
    case ZdarzenieWykresu::KasujMapeGazu:
        zapytaj(Tekst::KasujGaz, KomendaSilnika::KasujMapeGazu, 0);
        break;
    case ZdarzenieWykresu::ZerujKorekcjeObrotow:
        zapytaj(Tekst::ZerujKorekcjeObrotow, KomendaSilnika::KasujKorekcjeObrotow, pierwsza);
        break;
    case ZdarzenieWykresu::KomorkiKorekcjiObrotow:
        KorekcjaObrotow(pierwsza, druga);
        break;
    case ZdarzenieWykresu::Algorytm:
        if (!Polaczony()) {
            m_okno.brakPolaczenia();
            break;
        }
        switch (pytania.yesNoCancel(nad, Komunikat(Tekst::Tytul), Komunikat(Tekst::ZmianaAlgorytmu))) {
        case Prompts::Answer::Yes:
            m_okno.zapiszUstawienia();
            UruchomAlgorytm(pierwsza);
            break;
        case Prompts::Answer::No:
            UruchomAlgorytm(pierwsza);
            break;
        default:
            // The chart's algorithm buttons show setting 63 again at its next redraw.
            break;
        }
        break;
    case ZdarzenieWykresu::PlaskiMnoznik:
        PlaskiMnoznik(pierwsza);
        break;
    case ZdarzenieWykresu::PrzeuczMapeGazu:
        pytania.information(nad, Komunikat(Tekst::Tytul), Komunikat(Tekst::PrzeuczMapeGazu));
        m_okno.wyslij(KomendaSilnika::KasujMapeGazu, 0, 0);
        break;
    case ZdarzenieWykresu::Adaptacja:
        m_okno.ustawieniaAA();
        break;
    case ZdarzenieWykresu::Kalibracja:
        m_okno.kalibracja();
        break;
    default:
        break;
    }
}

int StronaMap::KomorkaSterownika(int komorkaWykresu, int kolumnySterownika, int wierszeSterownika)
{
    if (komorkaWykresu < 0 || wierszeSterownika <= 0)
        return -1;
    const int kolumna = komorkaWykresu / WierszeWykresu;
    const int wiersz = komorkaWykresu % WierszeWykresu;
    if (wiersz >= wierszeSterownika || kolumna >= kolumnySterownika)
        return -1;
    return kolumna * wierszeSterownika + wiersz;
}

void StronaMap::KorekcjaObrotow(int pierwsza, int liczba)
{
    // A controller whose table has as many rows as the chart numbers its cells the same way;
    // one with fewer rows gets the run from the first of its own cells inside it. Cells outside
    // its table are never sent.
    const TSilnikAplikacji::WidokLacza lacze = m_silnik.Lacze();
    const int wiersze = lacze.LiczbaWierszy;
    const int kolumny = lacze.LiczbaKolumn;
    if (wiersze <= 0 || kolumny <= 0) {
        m_okno.wyslij(KomendaSilnika::ZapiszKorekcjeObrotow, pierwsza, liczba);
        return;
    }
    int od = -1, doKomorki = -1;
    for (int k = pierwsza; k < pierwsza + liczba; ++k) {
        const int s = KomorkaSterownika(k, kolumny, wiersze);
        if (s < 0)
            continue;
        if (od < 0)
            od = s;
        doKomorki = s;
    }
    if (od >= 0)
        m_okno.wyslij(KomendaSilnika::ZapiszKorekcjeObrotow, od, doKomorki - od + 1);
}

void StronaMap::PlaskiMnoznik(int wartosc)
{
    m_okno.wyslij(KomendaSilnika::PlaskiMnoznik, wartosc, 0);
    const WlasnaZmiana zmiana(m_wlasnaZmiana);
    m_silnik.UstawPlaskiMnoznik(wartosc);
    if (const auto posrednia = m_wykres->ObliczWartoscPosrednia())
        m_silnik.UstawNastawePosrednia(*posrednia);
}

// ---------------------------------------------------------------------------------------------
// Algorithm change

void StronaMap::UruchomAlgorytm(int algorytm)
{
    if (!m_silnik.Stan().RamkaBiezaca().NaBenzynie())
        m_okno.wyslij(KomendaSilnika::TrybPracy, 0, 0);
    m_tmrAlgorytm.start();
    m_zadanyAlgorytm = algorytm;
}

void StronaMap::TykAlgorytmu()
{
    if (!m_silnik.Stan().RamkaBiezaca().NaBenzynie()) {
        m_okno.komunikat(m_jezyk.Tekst14(Tekst::CzekamNaBenzyne));
        return;
    }
    m_okno.komunikat(QString());
    m_tmrAlgorytm.stop();
    m_okno.wyslij(KomendaSilnika::ZmianaAlgorytmu, m_zadanyAlgorytm, 0);
}

void StronaMap::AktualizujKontrolkeKorekt() const
{
    if (LTKontrolkaNastawy1* edytor9 = m_okno.edytor ? m_okno.edytor(AdresNastawy::TypWtryskiwaczy) : nullptr)
        edytor9->Podswietl((m_wykres->FlagiKorekt() & FlagiKorektWtryskiwaczy) != 0);
}

// ---------------------------------------------------------------------------------------------
// What the window hands on

void StronaMap::OdswiezMapy()
{
    m_wykres->OdswiezMapy();
}

void StronaMap::NowySterownik()
{
    m_benzynaOdczytana = m_gazOdczytany = false;
    m_wykres->UstawMapyOdczytane(false);
    const TSilnikAplikacji::WidokLacza lacze = m_silnik.Lacze();
    m_wykres->UstawTabliceSterownika(lacze.LiczbaKolumn, lacze.LiczbaWierszy);
}

void StronaMap::MapaOdczytana(bool benzyny)
{
    (benzyny ? m_benzynaOdczytana : m_gazOdczytany) = true;
    // The wide range looks at both maps.
    if (m_benzynaOdczytana && m_gazOdczytany)
        m_wykres->UstawMapyOdczytane(true);
}

void StronaMap::MapyZPliku()
{
    m_benzynaOdczytana = m_gazOdczytany = true;
    m_wykres->UstawMapyOdczytane(true);
}

void StronaMap::NastawyOdczytane()
{
    m_wykres->UstawWidok(m_zakladki->currentIndex());
    m_wykres->OdswiezMapy();
}

void StronaMap::RamkaBiezaca(const ObrazRamkiBiezacej& ramka, bool doWykresu)
{
    const int flagi = m_wykres->FlagiKorekt();
    if (flagi != m_ostatnieFlagiKorekt) {
        m_ostatnieFlagiKorekt = flagi;
        m_zakladki->tabBar()->update();
    }
    if (doWykresu)
        m_wykres->OdbiorRamki(ramka.wykresMapy);
}

void StronaMap::UstawKolory(const std::array<int, 3>& kolory)
{
    m_wykres->UstawKolorBenzyny(kolory[0]);
    m_wykres->UstawKolorGazu(kolory[1]);
    m_wykres->UstawKolorRoznicy(kolory[2]);
}

void StronaMap::PokazModel()
{
    if (!m_silnik.CzyModelZGrupy2())
        m_wykres->UstawTrybKursora(1);
}
