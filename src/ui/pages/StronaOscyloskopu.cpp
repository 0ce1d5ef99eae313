/*
 * Builds and runs the oscilloscope page: a toolbar row over a panel that holds the TScope plot,
 * plus two channel-settings windows. After an identification, UstawKanaly creates the channels
 * from the controller's parameter table. Each channel starts from the kDomyslne defaults, which
 * the per-channel registry values then override. Later edits from the plot's controls reach
 * ZdarzenieKanalu, which both applies and stores them. The plot panel can be lent to another page
 * for autocalibration with Pozycz and given back with Odbierz; meanwhile m_widokKalibracji
 * remembers which channels and gains to restore. Pause, the layout modes, CSV and bitmap export
 * and a raw block recorder all go through the window callbacks in m_okno.
 */
#include "StronaOscyloskopu.h"
#include "KluczeUstawien.h"
#include "ZdarzeniaKontrolek.h"

#include "EksportCsv.h"
#include "IkonaStylu.h"
#include "ProgramSettingValues.h"
#include "ProgramSettings.h"
#include "Prompts.h"
#include "TModulJezyka.h"
#include "TScope.h"
#include "Zegar.h"

#include "TFrmUstawieniaWykresow.h"
#include "TFrmUstawieniaWykresu.h"
#include "TFrmUstawieniaWykresu2.h"
#include "UkladPaneli.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Registry properties of a channel ("W%03d%02d").
namespace Wlasciwosc {
// Property numbers that select which value of a channel is read or written in the registry.
constexpr int Widoczny = 1;
constexpr int Pozycja = 2;
constexpr int Kolor = 3;
constexpr int Wzmocnienie = 4;
}  // namespace Wlasciwosc

namespace Tekst {
constexpr int Tytul = 0;
constexpr int PrzywrocWykresy = 12;
constexpr int WyczyscWykresy = 14;
constexpr int BladZapisu = 58;
constexpr int TrybPracy = 40;  // dialog text: the CSV's first column
}  // namespace Tekst

// PokazPauze adds 1 while paused, so the tooltip lookup switches between the two texts.
constexpr int TagStop = 416;  // + paused: 416 "Stop plots", 417 "Run plots"
// Delay in milliseconds before the plot takes the keyboard focus.
constexpr int OkresFokusu = 1000;

// Colour of the two bar channels, keys -2 and -1, that UstawKanaly adds.
constexpr int KolorPaskow = 0xFFFF;
constexpr int OffsetPaskow = 8;
// Fixed block size that BlokSzybkiegoOscyloskopu writes to the quick-save file.
constexpr std::size_t RozmiarBlokuSzybkiego = 2048;

// Channels the autocalibration page shows, with the gains it remembers.
constexpr std::array<int, 4> KanalyKalibracjiZeWzmocnieniem = {1, 7, 8, 20};
// Gains are remembered only for the four positive keys. The bar keys -1 and -2 are just shown at
// gain 1 during calibration.
constexpr std::array<int, 6> KanalyKalibracji = {1, 7, 8, 20, -1, -2};

// A row covers the parameters od through doN, both ends included.
struct DomyslnyKanal
{
    int od;
    int doN;
    StronaOscyloskopu::UstawieniaKanalu ustawienia;
};

// The first row holding a parameter wins; any other number is visible, position 0, black.
constexpr DomyslnyKanal kDomyslne[] = {
    {1, 1, {true, 85, 0, 1.0}},          {2, 2, {true, 80, 0x804000, 1.0}},   {3, 3, {true, 70, 0x408000, 1.0}},
    {4, 4, {true, 60, 0x0000FF, 1.0}},   {5, 5, {true, 50, 0x000080, 1.0}},   {6, 6, {true, 40, 0x004F00, 1.0}},
    {7, 7, {true, 30, 0x800080, 1.0}},   {8, 8, {true, 20, 0xFF00FF, 1.0}},   {9, 9, {false, 0, 0x6EE657, 1.0}},
    {11, 11, {false, 0, 0xC08080, 1.0}}, {12, 12, {false, 0, 0, 1.0}},        {19, 19, {false, 0, 0xFFFF00, 1.0}},
    {20, 20, {true, 10, 0x0000FF, 1.0}}, {21, 27, {false, 0, 0, 1.0}},        {28, 28, {true, 0, 0xFF0000, 1.0}},
    {29, 35, {false, 0, 0, 1.0}},        {36, 44, {false, 0, 0xFF0000, 1.0}},
};

/// A tool button of the oscilloscope page: a picture, its hint by Tag from the language module.
/// Without a picture it shows its sign ("+", "-"), which needs no language.
QToolButton* przyciskNarzedzi(QWidget* rodzic, const char* nazwa, int tag, const char* tekst,
                              std::optional<QStyle::StandardPixmap> obraz = std::nullopt)
{
    auto* b = new QToolButton(rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setProperty("Tag", tag);
    b->setText(QString::fromLatin1(tekst));
    // The text is set even when there is an icon; the icon-only style then hides it.
    if (obraz) {
        b->setIcon(IkonaStylu(*obraz, rodzic->style()));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    rodzic->layout()->addWidget(b);
    return b;
}

}  // namespace

StronaOscyloskopu::UstawieniaKanalu StronaOscyloskopu::DomyslneUstawieniaKanalu(int parametr)
{
    // Parameter 23 falls in the 21..27 row: hidden, position 0, colour 0 and gain 1.0. Parameter
    // 10 matches no row and gets the default-constructed settings.
    for (const DomyslnyKanal& d : kDomyslne)
        if (parametr >= d.od && parametr <= d.doN)
            return d.ustawienia;
    return {};
}

StronaOscyloskopu::StronaOscyloskopu(QWidget* strona, Zegar& zegar, ProgramSettings& ustawienia, Okno okno)
    : QObject(strona), m_strona(strona), m_ustawienia(ustawienia), m_okno(std::move(okno))
{
    // The page widget must already own a QVBoxLayout. The toolbar goes first and the plot panel
    // below it.
    auto* uklad = static_cast<QVBoxLayout*>(m_strona->layout());
    m_narzedzia = UtworzPanel(m_strona, "pnlNarzedziaOscyloskop", new QVBoxLayout);
    uklad->addWidget(m_narzedzia);
    m_panel = UtworzPanel(m_strona, "pnlOscyloskop", new QVBoxLayout);
    uklad->addWidget(m_panel);
    // Stretch 1 gives the plot panel all the spare height.
    uklad->setStretchFactor(m_panel, 1);

    m_oscyloskop = new TScope(m_panel);
    m_oscyloskop->setObjectName(QStringLiteral("Scope"));
    m_panel->layout()->addWidget(m_oscyloskop);
    // TScope passes the text before the title, and Prompts takes the title first, so the two
    // arguments swap here.
    m_oscyloskop->OnMessage = [this](const QString& tekst, const QString& tytul) {
        Prompts::instance().error(m_strona->window(), tytul, tekst);
    };
    m_oscyloskop->OnCursorValue = [this](int k, bool e, double v, int p, int s) {
        m_okno.odczytKursora(k, e, v, p, s);
    };
    // ZbudujNarzedzia replaces the toolbar's vertical layout with a horizontal one.
    ZbudujNarzedzia(m_narzedzia);

    // Both settings windows report through this one handler, which drops the trailing pointer,
    // data and length arguments.
    const auto zdarzenie = [this](int s, int c, int n, int v, void*, const std::uint8_t*, int) {
        m_okno.zdarzenieKontrolki(s, c, n, v);
    };
    // The settings windows are parented to the top-level window rather than to the page, so the
    // destructor deletes them itself.
    m_oknoKanalu = new TFrmUstawieniaWykresu(m_strona->window());
    m_oknoKanalu->OnKomunikat = zdarzenie;
    m_oknoKanalow = new TFrmUstawieniaWykresow(m_strona->window());
    m_oknoKanalow->OnKomunikat = zdarzenie;

    m_fokus.setInterval(OkresFokusu);
    m_fokus.setSingleShot(true);
    connect(&m_fokus, &QTimer::timeout, this, [this] { DajFokusOscyloskopowi(); });
    // The focus timer runs on the window's clock.
    zegar.Przejmij(m_fokus);
}

StronaOscyloskopu::~StronaOscyloskopu()
{
    // Stopped first so a pending focus tick cannot reach the plot while it is being deleted.
    m_fokus.stop();
    delete m_oknoKanalow;
    delete m_oknoKanalu;
    delete m_oscyloskop;
}

void StronaOscyloskopu::ZbudujNarzedzia(QWidget* w)
{
    // Qt ignores setLayout on a widget that already has a layout, so the old one is deleted first.
    delete w->layout();
    w->setLayout(new QHBoxLayout);
    w->layout()->setContentsMargins(2, 2, 2, 2);
    // The row of buttons may be cut on a narrow window rather than widen the whole window.
    w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Each tag drives the button's hint lookup. SpeedButton10 and SpeedButton11 share tag 470.
    QToolButton* SpeedButton7 = przyciskNarzedzi(w, "SpeedButton7", 420, "Open", QStyle::SP_DialogOpenButton);
    QToolButton* SpeedButton9 = przyciskNarzedzi(w, "SpeedButton9", 440, "Save", QStyle::SP_DialogSaveButton);
    QToolButton* SpeedButton2 = przyciskNarzedzi(w, "SpeedButton2", 471, "CSV", QStyle::SP_FileDialogDetailedView);
    QToolButton* SpeedButton12 = przyciskNarzedzi(w, "SpeedButton12", 425, "+");
    QToolButton* SpeedButton13 = przyciskNarzedzi(w, "SpeedButton13", 426, "-");
    QToolButton* spdbtnReczneRozmieszenie =
        przyciskNarzedzi(w, "spdbtnReczneRozmieszenie", 424, "Manual", QStyle::SP_FileDialogListView);
    QToolButton* spdbtnAutoRozmieszenie =
        przyciskNarzedzi(w, "spdbtnAutoRozmieszenie", 423, "Auto", QStyle::SP_BrowserReload);
    QToolButton* spdbtnWszystkieNaJednym =
        przyciskNarzedzi(w, "spdbtnWszystkieNaJednym", 422, "One line", QStyle::SP_TitleBarShadeButton);
    QToolButton* SpeedButton10 = przyciskNarzedzi(w, "SpeedButton10", 470, "Zero", QStyle::SP_DialogYesButton);
    QToolButton* SpeedButton11 = przyciskNarzedzi(w, "SpeedButton11", 470, "No zero", QStyle::SP_DialogNoButton);
    QToolButton* SpeedButton4 = przyciskNarzedzi(w, "SpeedButton4", 415, "Channels", QStyle::SP_FileDialogContentsView);
    QToolButton* SpeedButton5 = przyciskNarzedzi(w, "SpeedButton5", 418, "Picture", QStyle::SP_DesktopIcon);
    QToolButton* SpeedButton14 = przyciskNarzedzi(w, "SpeedButton14", TagStop, "Stop", QStyle::SP_MediaStop);
    QToolButton* SpeedButton8 = przyciskNarzedzi(w, "SpeedButton8", 421, "Clear", QStyle::SP_DialogResetButton);
    // The quick-save toggle carries a fixed text and tag -1, and it stays hidden until something
    // outside this file shows it.
    QPushButton* Button4 = new QPushButton(QStringLiteral("Zapisz Szybki Start"), w);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setProperty("Tag", -1);
    Button4->hide();
    w->layout()->addWidget(Button4);
    static_cast<QHBoxLayout*>(w->layout())->addStretch(1);
    // The buttons whose state the page reads or changes later.
    m_reczne = spdbtnReczneRozmieszenie;
    m_automatyczne = spdbtnAutoRozmieszenie;
    m_naJednym = spdbtnWszystkieNaJednym;
    m_zZerem = SpeedButton10;
    m_bezZera = SpeedButton11;
    m_pauza = SpeedButton14;
    m_szybki = Button4;

    // Button groups are exclusive by default, so exactly one layout button stays checked.
    // PonowRozmieszczenie reads that state to repeat the mode.
    auto* grupa1 = new QButtonGroup(w);
    for (QToolButton* b : {m_reczne, m_automatyczne, m_naJednym}) {
        b->setCheckable(true);
        grupa1->addButton(b);
    }
    m_reczne->setChecked(true);
    auto* grupa2 = new QButtonGroup(w);
    for (QToolButton* b : {m_zZerem, m_bezZera}) {
        b->setCheckable(true);
        grupa2->addButton(b);
    }
    m_zZerem->setChecked(true);

    // "+" forwards Qt::Key_Down and "-" forwards Qt::Key_Up to the plot. Both zero-axis buttons
    // call the same toggle.
    const std::pair<QToolButton*, std::function<void()>> akcje[] = {
        {SpeedButton7, [this] { m_okno.otworzNagranie(); }},
        {SpeedButton9, [this] { m_okno.zapiszNagranie(); }},
        {SpeedButton2, [this] { EksportujCsv(); }},
        {SpeedButton12, [this] { m_oscyloskop->KeyDown(Qt::Key_Down); }},
        {SpeedButton13, [this] { m_oscyloskop->KeyDown(Qt::Key_Up); }},
        {m_reczne, [this] { RozmiescRecznie(); }},
        {m_automatyczne, [this] { RozmiescAutomatycznie(); }},
        {m_naJednym, [this] { RozmiescNaJednym(); }},
        {m_zZerem, [this] { PrzelaczOsZerowa(); }},
        {m_bezZera, [this] { PrzelaczOsZerowa(); }},
        {SpeedButton4, [this] { PokazUstawieniaKanalow(); }},
        {SpeedButton5, [this] { EksportujObraz(); }},
        {m_pauza, [this] { Pauza(); }},
        {SpeedButton8, [this] { Wyczysc(); }},
    };
    for (const auto& [b, f] : akcje)
        connect(b, &QToolButton::clicked, this, f);
    connect(m_szybki, &QPushButton::clicked, this, [this] { SzybkiZapisPrzelacz(); });
}

// Only sets the buttons and the stored mode without arranging the channels. For example, 1 checks
// the automatic button, while a value outside 0..2 leaves the mode unchanged.
void StronaOscyloskopu::UstawStart(bool osZerowa, int rozmieszczenie)
{
    m_oscyloskop->SetShowZeroAxis(osZerowa);
    m_zZerem->setChecked(osZerowa);
    m_bezZera->setChecked(!osZerowa);
    if (rozmieszczenie >= 0 && rozmieszczenie <= 2) {
        m_rozmieszczenie = rozmieszczenie;
        QToolButton* przyciski[] = {m_reczne, m_automatyczne, m_naJednym};
        przyciski[m_rozmieszczenie]->setChecked(true);
    }
}

// ---------------------------------------------------------------------------------------------
// Channels

void StronaOscyloskopu::UstawKanaly(int typListy)
{
    // Only list type 0 is handled; any other type shows a message and leaves the channels as they
    // were.
    if (typListy != 0) {
        // A fixed text of the program, not a language text.
        Prompts::instance().information(m_strona->window(), QString(),
                                        QStringLiteral("Nie rozpoznana lista parametrów"));
        return;
    }
    {
        // Each identification sets every channel; the plot is drawn once they all stand.
        TScope::ChannelBatch razem(*m_oscyloskop);
        m_oscyloskop->ClearChannels();
        // The two bar channels are added first, key -2 and then -1, with a fixed format of "0".
        for (int klucz : {-2, -1})
            m_oscyloskop->AddChannel(klucz, QString(), QString(), klucz, OffsetPaskow, KolorPaskow, 1.0, 1.0, true,
                                     QStringLiteral("0"), 0);
        for (const ScopeChannelRow& w : ScopeChannelTable::Rows(m_okno.cechySterownika())) {
            // Negative keys in the table are skipped because the bar channels already exist.
            if (w.key < 0)
                continue;
            UstawKanal(w.key, w.kind, w.offset, m_okno.parametr(w.key).Scale, w.addend);
        }
    }
    // The capture period and frame length come from the live-frame definition.
    const auto [okres, dlugosc] = m_okno.ramkaBiezaca();
    m_oscyloskop->StartCapture(okres, dlugosc);
}

// Called after an identification: the channels are rebuilt, and then the current layout mode is
// applied to them again.
void StronaOscyloskopu::UstawKanalyPoIdentyfikacji(int typListy, bool kalibracja)
{
    UstawKanaly(typListy);
    PonowRozmieszczenie();
    // Clearing the flag makes ZapamietajSkale record the new channels' state rather than keep the
    // state it remembered before.
    if (kalibracja) {
        m_widokKalibracji.zapamietany = false;
        ZapamietajSkale();
    }
}

void StronaOscyloskopu::UstawKanal(int n, int rodzaj, int offset, double wspolczynnik, int dodatek)
{
    const TParametrBiezacy parametr = m_okno.parametr(n);
    UstawieniaKanalu u = DomyslneUstawieniaKanalu(n);
    // Without the settings key the table defaults apply and the display's look is not touched.
    // With the key, each of the four properties is read as an int, using the default as the
    // fallback, so a default gain of 1.0 reads as 1.
    if (m_ustawienia.keyExists()) {
        u.kolor = m_ustawienia.readIntStoringDefault(settingnames::channel(n, Wlasciwosc::Kolor), u.kolor);
        u.widoczny =
            m_ustawienia.readIntStoringDefault(settingnames::channel(n, Wlasciwosc::Widoczny), u.widoczny ? 1 : 0) != 0;
        u.wzmocnienie = m_ustawienia.readIntStoringDefault(settingnames::channel(n, Wlasciwosc::Wzmocnienie),
                                                           static_cast<int>(u.wzmocnienie));
        u.pozycja = m_ustawienia.readIntStoringDefault(settingnames::channel(n, Wlasciwosc::Pozycja), u.pozycja);
        m_okno.wygladWyswietlacza(n, u.kolor, u.widoczny);
    }
    m_oscyloskop->AddChannel(n, m_okno.jezyk()->NazwaParametruKrotka(n), parametr.Unit.Text, rodzaj, offset, u.kolor,
                             wspolczynnik, u.wzmocnienie, u.widoczny, parametr.Format, dodatek);
    // AddChannel takes no position, so this call applies the position along with the other three
    // properties.
    m_oscyloskop->SetChannel(n, u.kolor, u.pozycja, u.wzmocnienie, u.widoczny ? 1 : 0);
}

void StronaOscyloskopu::ZapiszRejestrW(int parametr, int wlasciwosc, double wartosc)
{
    m_ustawienia.writeChannelValue(parametr, wlasciwosc, wartosc);
}

void StronaOscyloskopu::ZapiszUstawieniaKanalu(int parametr, double wzmocnienie, bool widoczny, int kolor, int pozycja)
{
    ZapiszRejestrW(parametr, Wlasciwosc::Wzmocnienie, wzmocnienie);
    ZapiszRejestrW(parametr, Wlasciwosc::Widoczny, widoczny ? 1 : 0);
    ZapiszRejestrW(parametr, Wlasciwosc::Kolor, kolor);
    ZapiszRejestrW(parametr, Wlasciwosc::Pozycja, pozycja);
}

int StronaOscyloskopu::OdczytajPozycjeKanalu(int parametr) const
{
    return m_ustawienia.channelPosition(parametr);
}

void StronaOscyloskopu::ZdarzenieKanalu(int kod, int n, int wartosc)
{
    // In SetChannel, -1 stands for each property that this event leaves unchanged.
    switch (kod) {
    case ZdarzenieKontrolki::KlikZnacznika:
        PokazUstawieniaKanalu(n);
        break;
    case ZdarzenieKontrolki::KolorKanalu:
        m_okno.wygladWyswietlacza(n, wartosc, std::nullopt);
        ZapiszRejestrW(n, Wlasciwosc::Kolor, wartosc);
        m_oscyloskop->SetChannel(n, wartosc, -1.0, -1.0, -1);
        break;
    case ZdarzenieKontrolki::KanalWidoczny:
    case ZdarzenieKontrolki::KanalNiewidoczny: {
        const bool widoczny = kod == ZdarzenieKontrolki::KanalWidoczny;
        m_okno.wygladWyswietlacza(n, std::nullopt, widoczny);
        ZapiszRejestrW(n, Wlasciwosc::Widoczny, widoczny ? 1 : 0);
        m_oscyloskop->SetChannel(n, -1, -1.0, -1.0, widoczny ? 1 : 0);
        break;
    }
    case ZdarzenieKontrolki::PozycjaKanalu:
        ZapiszRejestrW(n, Wlasciwosc::Pozycja, wartosc);
        m_oscyloskop->SetChannel(n, -1, wartosc, -1.0, -1);
        break;
    case ZdarzenieKontrolki::WzmocnienieKanalu:
        ZapiszRejestrW(n, Wlasciwosc::Wzmocnienie, wartosc);
        m_oscyloskop->SetChannel(n, -1, -1.0, wartosc, -1);
        break;
    // Every positive-key channel takes its defaults, which are applied and stored. The displays
    // then take the default colour with the visibility the plot now holds, and the switch to the
    // automatic layout also writes the layout setting.
    case ZdarzenieKontrolki::DomyslneKanalu: {
        for (const wykres& k : m_oscyloskop->Model().Channels()) {
            if (k.key < 0)
                continue;
            const UstawieniaKanalu u = DomyslneUstawieniaKanalu(k.key);
            m_oscyloskop->SetChannel(k.key, u.kolor, u.pozycja, u.wzmocnienie, u.widoczny ? 1 : 0);
            ZapiszUstawieniaKanalu(k.key, u.wzmocnienie, u.widoczny, u.kolor, u.pozycja);
        }
        m_okno.wygladWyswietlaczy([this](int id) {
            return std::pair{DomyslneUstawieniaKanalu(id).kolor, m_oscyloskop->GetChannel(id).visible};
        });
        m_automatyczne->setChecked(true);
        RozmiescAutomatycznie();
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Toolbar

void StronaOscyloskopu::PokazUstawieniaKanalu(int n)
{
    TFrmUstawieniaWykresu* okno = m_oknoKanalu;
    TModulJezyka* jezyk = m_okno.jezyk();
    // The window is translated on every opening, so it follows a language change. The last
    // argument tells it whether the layout is manual.
    jezyk->Tlumacz(okno);
    // A parameter without a channel shows an empty record: colour 0, not visible, gain 0.
    okno->Wypelnij(n, jezyk->NazwaParametru(n), m_oscyloskop->GetChannel(n), m_rozmieszczenie == 0);
    okno->show();
    okno->raise();
    okno->activateWindow();
}

void StronaOscyloskopu::PokazUstawieniaKanalow()
{
    TFrmUstawieniaWykresow* okno = m_oknoKanalow;
    // An open window is only activated and is not filled again.
    if (okno->isVisible()) {
        okno->activateWindow();
        return;
    }
    okno->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    okno->pytanie = m_okno.komunikat(Tekst::PrzywrocWykresy);
    okno->tytulPytania = m_okno.komunikat(Tekst::Tytul);
    // The rows' labels are component texts too.
    m_okno.jezyk()->Tlumacz(okno);
    // Bar channels get no row.
    std::vector<wykres> kanaly;
    for (const wykres& k : m_oscyloskop->Model().Channels())
        if (k.key >= 0)
            kanaly.push_back(k);
    const bool reczne = m_rozmieszczenie == 0;
    for (int i = 0; i < TFrmUstawieniaWykresow::LiczbaWierszy; ++i) {
        TFrmUstawieniaWykresu2* w = okno->Wiersz(i);
        // Rows are filled from the last one backwards.
        const std::size_t j = static_cast<std::size_t>(TFrmUstawieniaWykresow::LiczbaWierszy - 1 - i);
        if (j >= kanaly.size()) {
            w->hide();
            continue;
        }
        const wykres& k = kanaly[j];
        w->Wypelnij(k.key, k.name, k, reczne);
        w->show();
    }
    okno->show();
}

void StronaOscyloskopu::Wyczysc()
{
    // The live data is cleared only after the user confirms.
    if (Prompts::instance().question(m_strona->window(), m_okno.komunikat(Tekst::Tytul),
                                     m_okno.komunikat(Tekst::WyczyscWykresy)))
        m_oscyloskop->ClearLive();
}

void StronaOscyloskopu::PrzelaczOsZerowa()
{
    // The toggle works from the model's state, not from the button pressed, so clicking the
    // already-checked button also flips the axis.
    const bool pokaz = !m_oscyloskop->Model().ShowZeroAxis();
    m_oscyloskop->SetShowZeroAxis(pokaz);
    m_zZerem->setChecked(pokaz);
    m_bezZera->setChecked(!pokaz);
    m_ustawienia.writeInt(KluczUstawien::OsZerowa, pokaz ? 1 : 0);
    m_oscyloskop->Redraw();
}

void StronaOscyloskopu::Pauza()
{
    // Pausing does nothing while no controller is connected.
    if (!m_okno.polaczony())
        return;
    UstawPauze(!m_oscyloskop->Model().Paused());
    PokazPauze();
}

void StronaOscyloskopu::PlikZrodlem()
{
    // A file as the data source always leaves the plot running.
    if (m_oscyloskop->Model().Paused())
        UstawPauze(false);
    PokazPauze();
}

void StronaOscyloskopu::PokazPauze()
{
    const bool pauza = m_oscyloskop->Model().Paused();
    // The tag follows the state so a later language refresh picks the matching text.
    m_pauza->setProperty("Tag", TagStop + (pauza ? 1 : 0));
    if (TModulJezyka* jezyk = m_okno.jezyk())
        m_pauza->setToolTip(jezyk->TekstKomponentu(TagStop + (pauza ? 1 : 0)));
    m_pauza->setIcon(m_strona->style()->standardIcon(pauza ? QStyle::SP_MediaPlay : QStyle::SP_MediaStop));
}

void StronaOscyloskopu::UstawPauze(bool pauza)
{
    ScopeModel& m = m_oscyloskop->Model();
    // Cursors are cleared either way. Resuming scrolls back to 0 and resets the divider counter to
    // the zoom.
    m.SetPaused(pauza);
    m.ClearCursors();
    if (pauza) {
        m_oscyloskop->Redraw();
    } else {
        m.SetScroll(0);
        m.SetDividerCounter(m.Zoom());
    }
}

void StronaOscyloskopu::RozmiescNaJednym()
{
    m_oscyloskop->ArrangeAllOnOne();
    // Mode numbers match the button order in UstawStart: 0 manual, 1 automatic, 2 one line.
    m_rozmieszczenie = 2;
    m_ustawienia.writeInt(KluczUstawien::UkladOscyloskopu, m_rozmieszczenie);
}

void StronaOscyloskopu::RozmiescAutomatycznie()
{
    m_oscyloskop->ArrangeAutomatic();
    m_rozmieszczenie = 1;
    m_ustawienia.writeInt(KluczUstawien::UkladOscyloskopu, m_rozmieszczenie);
}

void StronaOscyloskopu::RozmiescRecznie()
{
    for (const wykres& k : m_oscyloskop->Model().Channels()) {
        if (k.key < 0)
            continue;
        // A stored position of 0 leaves the channel's current position in place.
        const int pozycja = OdczytajPozycjeKanalu(k.key);
        if (pozycja != 0)
            m_oscyloskop->SetChannel(k.key, -1, pozycja, -1.0, -1);
    }
    m_oscyloskop->ArrangeManual();
    m_rozmieszczenie = 0;
    m_ustawienia.writeInt(KluczUstawien::UkladOscyloskopu, m_rozmieszczenie);
}

void StronaOscyloskopu::PonowRozmieszczenie()
{
    if (m_reczne->isChecked())
        RozmiescRecznie();
    else if (m_automatyczne->isChecked())
        RozmiescAutomatycznie();
    else if (m_naJednym->isChecked())
        RozmiescNaJednym();
}

// ---------------------------------------------------------------------------------------------
// The autocalibration view, live frames, focus

void StronaOscyloskopu::Pozycz(QWidget* panel)
{
    // The scale is remembered before the panel moves. Checking the parent first means a repeated
    // call does not add the panel twice.
    ZapamietajSkale();
    if (m_panel->parentWidget() != panel) {
        m_panel->setParent(panel);
        panel->layout()->addWidget(m_panel);
        m_panel->show();
    }
    m_narzedzia->hide();
}

void StronaOscyloskopu::Odbierz()
{
    // The panel goes back to the end of the page layout, below the toolbar, with stretch 1.
    PrzywrocSkale();
    if (m_panel->parentWidget() != m_strona) {
        m_panel->setParent(m_strona);
        static_cast<QBoxLayout*>(m_strona->layout())->addWidget(m_panel, 1);
        m_panel->show();
    }
    m_narzedzia->show();
}

bool StronaOscyloskopu::DopiszRamke(const std::uint8_t* dane, int dlugosc, bool rysuj)
{
    // True only on the frame where dropping begins. For example, 0 dropped before and 3 after
    // gives true, while 3 dropped before gives false.
    const bool pelny = m_oscyloskop->Model().DroppedFrames() > 0;
    m_oscyloskop->AppendFrame(dane, dlugosc, rysuj);
    return !pelny && m_oscyloskop->Model().DroppedFrames() > 0;
}

void StronaOscyloskopu::ZapamietajSkale()
{
    // The state is recorded once and kept until PrzywrocSkale or a recalibration clears the flag.
    if (m_widokKalibracji.zapamietany)
        return;
    m_widokKalibracji.widoczne.clear();
    ScopeModel& m = m_oscyloskop->Model();
    // Walks a copy, so the SetChannel calls do not act on the list being iterated. Visible
    // channels are hidden and remembered, then the calibration channels are shown at gain 1. For
    // example, key 7 with gain 2.6 stores 2 in slot 1.
    for (const wykres& k : std::vector<wykres>(m.Channels())) {
        if (k.visible) {
            m_widokKalibracji.widoczne.push_back(k.key);
            m.SetChannel(k.key, -1, -1.0, -1.0, 0);
        }
        if (std::find(KanalyKalibracji.begin(), KanalyKalibracji.end(), k.key) != KanalyKalibracji.end()) {
            const auto it =
                std::find(KanalyKalibracjiZeWzmocnieniem.begin(), KanalyKalibracjiZeWzmocnieniem.end(), k.key);
            if (it != KanalyKalibracjiZeWzmocnieniem.end())
                m_widokKalibracji.wzmocnienia[static_cast<std::size_t>(it - KanalyKalibracjiZeWzmocnieniem.begin())] =
                    static_cast<int>(std::trunc(k.gain));
            m.SetChannel(k.key, -1, -1.0, 1.0, 1);
        }
    }
    m_widokKalibracji.zapamietany = true;
}

// The order matters: gains come back first, then the calibration channels are hidden, then the
// remembered channels are shown, so a calibration channel that was visible before ends visible.
void StronaOscyloskopu::PrzywrocSkale()
{
    // With nothing remembered as visible the page's own channels stay as they are.
    if (m_widokKalibracji.zapamietany && !m_widokKalibracji.widoczne.empty()) {
        ScopeModel& m = m_oscyloskop->Model();
        for (const wykres& k : std::vector<wykres>(m.Channels())) {
            const auto it =
                std::find(KanalyKalibracjiZeWzmocnieniem.begin(), KanalyKalibracjiZeWzmocnieniem.end(), k.key);
            if (it != KanalyKalibracjiZeWzmocnieniem.end())
                m.SetChannel(k.key, -1, -1.0,
                             m_widokKalibracji
                                 .wzmocnienia[static_cast<std::size_t>(it - KanalyKalibracjiZeWzmocnieniem.begin())],
                             -1);
            if (std::find(KanalyKalibracji.begin(), KanalyKalibracji.end(), k.key) != KanalyKalibracji.end())
                m.SetChannel(k.key, -1, -1.0, -1.0, 0);
            if (std::find(m_widokKalibracji.widoczne.begin(), m_widokKalibracji.widoczne.end(), k.key)
                != m_widokKalibracji.widoczne.end())
                m.SetChannel(k.key, -1, -1.0, -1.0, 1);
        }
    }
    m_widokKalibracji.zapamietany = false;
}

void StronaOscyloskopu::Pokazana()
{
    // While disconnected no live frames arrive to draw the plot, so it is redrawn on showing.
    if (!m_okno.polaczony())
        m_oscyloskop->Redraw();
}

void StronaOscyloskopu::UstawFokus()
{
    // Restarting the single-shot timer pushes the focus back a full period on each call.
    m_fokus.start();
}

void StronaOscyloskopu::DajFokusOscyloskopowi()
{
    m_fokus.stop();
    // Focus is taken only if the plot is visible and enabled and the window reports the page as
    // showing.
    if (m_oscyloskop->isVisible() && m_oscyloskop->isEnabled() && m_okno.stronaWidoczna())
        m_oscyloskop->SetKeyFocus();
}

// ---------------------------------------------------------------------------------------------
// Exports

QStringList StronaOscyloskopu::WierszeCsv() const
{
    ScopeModel& m = m_oscyloskop->Model();
    // In file mode the rows come from the loaded bytes, for example 10000 / 40 = 250. A frame size
    // of 0 gives no rows and no export.
    const int liczba = m_okno.trybPliku() ? (m.FrameSize() > 0 ? m.LoadedBytes() / m.FrameSize() : 0) : m.Count();
    if (liczba < 1 || !m.Buffer())
        return {};
    QLocale jezyk = QLocale::system();
    // Group separators are left out so that a number such as 1234.5 stays one field.
    jezyk.setNumberOptions(QLocale::OmitGroupSeparator);
    TModulJezyka* modul = m_okno.jezyk();
    const QString naglowek = EksportCsv::Naglowek(modul->TekstDialogu(Tekst::TrybPracy),
                                                  [modul](int p) { return modul->NazwaParametru(p); });
    const std::size_t bajty = static_cast<std::size_t>(liczba) * static_cast<std::size_t>(m.FrameSize());
    // The byte count is clamped to the buffer's capacity.
    return EksportCsv::Wiersze(naglowek, {m.Buffer(), std::min<std::size_t>(bajty, ScopeModel::Pojemnosc)},
                               m.FrameSize(), liczba, jezyk);
}

void StronaOscyloskopu::EksportujCsv()
{
    const QStringList wiersze = WierszeCsv();
    if (wiersze.isEmpty())
        return;
    const QString plik = m_okno.plikDoZapisu(Folder::Oscyloskop, m_okno.domyslnaNazwa(),
                                             QStringLiteral("CSV (*.csv)|*.csv"), QStringLiteral("csv"));
    if (plik.isEmpty())
        return;
    // The folder is remembered even when the write that follows fails.
    m_okno.zapamietajFolder(Folder::Oscyloskop, plik);
    QFile f(plik);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(EksportCsv::Tekst(wiersze)) < 0)
        Prompts::instance().error(m_strona->window(), m_okno.komunikat(Tekst::Tytul),
                                  m_okno.komunikat(Tekst::BladZapisu));
}

void StronaOscyloskopu::EksportujObraz()
{
    // Slashes in the short date are replaced because they cannot appear in a file name.
    const QString nazwa = QStringLiteral("Scope_")
        + QLocale::system()
              .toString(QDate::currentDate(), QLocale::ShortFormat)
              .replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString plik =
        m_okno.plikDoZapisu(Folder::Obrazy, nazwa, QStringLiteral("Bitmap (*.bmp)|*.bmp"), QStringLiteral("bmp"));
    if (plik.isEmpty())
        return;
    if (!m_oscyloskop->SaveScreenshot(plik))
        Prompts::instance().error(m_strona->window(), m_okno.komunikat(Tekst::Tytul),
                                  m_okno.komunikat(Tekst::BladZapisu));
    m_okno.zapamietajFolder(Folder::Obrazy, plik);
}

void StronaOscyloskopu::SzybkiZapisPrzelacz()
{
    if (!m_szybkiZapis) {
        const QString plik = m_okno.plikDoZapisu(Folder::Oscyloskop, QString(),
                                                 QStringLiteral("Pliki dat (*.dat)|*.dat"), QStringLiteral("dat"));
        // Cancelling the file dialog leaves the recorder off.
        if (plik.isEmpty())
            return;
        m_szybki->setText(QStringLiteral("Zapisz Szybki STOP"));
        m_okno.oscyloskopSterownika(true);
        m_szybkiZapis = true;
        // Closes any earlier file. If the new file fails to open, recording is still marked on but
        // has no file, so blocks are dropped until it is stopped.
        m_plikSzybki.reset();
        auto f = std::make_unique<QFile>(plik);
        if (f->open(QIODevice::WriteOnly | QIODevice::Truncate))
            m_plikSzybki = std::move(f);
        else
            Prompts::instance().error(m_strona->window(), m_okno.komunikat(Tekst::Tytul),
                                      m_okno.komunikat(Tekst::BladZapisu));
    } else {
        m_plikSzybki.reset();
        m_szybki->setText(QStringLiteral("Zapisz Szybki START"));
        m_okno.oscyloskopSterownika(false);
        m_szybkiZapis = false;
    }
}

void StronaOscyloskopu::BlokSzybkiegoOscyloskopu(const std::uint8_t* dane, int dlugosc)
{
    if (!m_szybkiZapis || !m_plikSzybki || !dane)
        return;
    // Only whole blocks are written, so the file stays a multiple of the block size.
    if (dlugosc < static_cast<int>(RozmiarBlokuSzybkiego))
        return;
    // Each block is appended at the end and flushed. Only the first 2048 bytes of a longer buffer
    // are written.
    m_plikSzybki->seek(m_plikSzybki->size());
    m_plikSzybki->write(reinterpret_cast<const char*>(dane), RozmiarBlokuSzybkiego);
    m_plikSzybki->flush();
}
