// The oscilloscope page: channels and their stored appearance, the toolbar, the channel
// windows' events, the cursor read-out of a browsed recording and the exports.
#include "TFrmGui.h"

#include "EksportCsv.h"
#include "IkonaStylu.h"
#include "LTCarInfoControl.h"
#include "LTCzasWtrysku.h"
#include "LTVisualParamControl.h"
#include "LTVisualStatusControl.h"
#include "ProgramSettingValues.h"
#include "ProgramSettings.h"
#include "Prompts.h"
#include "ScopeChannelTable.h"
#include "TModulJezyka.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"

#include "TFrmUstawieniaWykresow.h"
#include "TFrmUstawieniaWykresu.h"
#include "TFrmUstawieniaWykresu2.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QStyle>
#include <QToolButton>

#include <cmath>
#include <optional>

namespace {

// Registry properties of a channel ("W%03d%02d").
namespace Wlasciwosc {
constexpr int Widoczny = 1;
constexpr int Pozycja = 2;
constexpr int Kolor = 3;
constexpr int Wzmocnienie = 4;
}  // namespace Wlasciwosc

namespace Zdarzenie {
constexpr int OknoKanalu = 40;
constexpr int Kolor = 41;
constexpr int Widoczny = 42;
constexpr int Niewidoczny = 43;
constexpr int Pozycja = 44;
constexpr int Wzmocnienie = 72;
constexpr int Domyslne = 73;
}  // namespace Zdarzenie

namespace Tekst {
constexpr int Tytul = 0;
constexpr int PrzywrocWykresy = 12;
constexpr int WyczyscWykresy = 14;
constexpr int TrybPracy = 40;  // dialog text: the CSV's first column
}  // namespace Tekst

constexpr int TagStop = 416;  // + paused: 416 "Stop plots", 417 "Run plots"

// Status-light states of the read-out: ignition 7 off / 8 on, fuel state 3 + state.
constexpr int StanStacyjkaWylaczona = 7;
constexpr int StanStacyjkaWlaczona = 8;
constexpr int StanPaliwaPierwszy = 3;

constexpr int KolorPaskow = 0xFFFF;
constexpr int OffsetPaskow = 8;
constexpr std::size_t RozmiarBlokuSzybkiego = 2048;

// Channels the autocalibration page shows, with the gains it remembers.
constexpr std::array<int, 4> KanalyKalibracjiZeWzmocnieniem = {1, 7, 8, 20};
constexpr std::array<int, 6> KanalyKalibracji = {1, 7, 8, 20, -1, -2};

struct DomyslnyKanal {
    int od;
    int doN;
    TFrmGui::UstawieniaKanalu ustawienia;
};

// The first row holding a parameter wins; any other number is visible, position 0, black.
constexpr DomyslnyKanal kDomyslne[] = {
    {1, 1, {true, 85, 0, 1.0}},         {2, 2, {true, 80, 0x804000, 1.0}}, {3, 3, {true, 70, 0x408000, 1.0}},
    {4, 4, {true, 60, 0x0000FF, 1.0}},  {5, 5, {true, 50, 0x000080, 1.0}}, {6, 6, {true, 40, 0x004F00, 1.0}},
    {7, 7, {true, 30, 0x800080, 1.0}},  {8, 8, {true, 20, 0xFF00FF, 1.0}}, {9, 9, {false, 0, 0x6EE657, 1.0}},
    {11, 11, {false, 0, 0xC08080, 1.0}}, {12, 12, {false, 0, 0, 1.0}},     {19, 19, {false, 0, 0xFFFF00, 1.0}},
    {20, 20, {true, 10, 0x0000FF, 1.0}}, {21, 27, {false, 0, 0, 1.0}},     {28, 28, {true, 0, 0xFF0000, 1.0}},
    {29, 35, {false, 0, 0, 1.0}},       {36, 44, {false, 0, 0xFF0000, 1.0}},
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
    if (obraz) {
        b->setIcon(IkonaStylu(*obraz, rodzic->style()));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    rodzic->layout()->addWidget(b);
    return b;
}

}  // namespace

TFrmGui::UstawieniaKanalu TFrmGui::DomyslneUstawieniaKanalu(int parametr)
{
    for (const DomyslnyKanal& d : kDomyslne)
        if (parametr >= d.od && parametr <= d.doN)
            return d.ustawienia;
    return {};
}

void TFrmGui::ZbudujNarzedziaOscyloskopu()
{
    auto* w = pnlNarzedziaOscyloskop;
    delete w->layout();
    w->setLayout(new QHBoxLayout);
    w->layout()->setContentsMargins(2, 2, 2, 2);
    // The row of buttons may be cut on a narrow window rather than widen the whole window.
    w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    SpeedButton7 = przyciskNarzedzi(w, "SpeedButton7", 420, "Open", QStyle::SP_DialogOpenButton);
    SpeedButton9 = przyciskNarzedzi(w, "SpeedButton9", 440, "Save", QStyle::SP_DialogSaveButton);
    SpeedButton2 = przyciskNarzedzi(w, "SpeedButton2", 471, "CSV", QStyle::SP_FileDialogDetailedView);
    SpeedButton12 = przyciskNarzedzi(w, "SpeedButton12", 425, "+");
    SpeedButton13 = przyciskNarzedzi(w, "SpeedButton13", 426, "-");
    spdbtnReczneRozmieszenie = przyciskNarzedzi(w, "spdbtnReczneRozmieszenie", 424, "Manual", QStyle::SP_FileDialogListView);
    spdbtnAutoRozmieszenie = przyciskNarzedzi(w, "spdbtnAutoRozmieszenie", 423, "Auto", QStyle::SP_BrowserReload);
    spdbtnWszystkieNaJednym = przyciskNarzedzi(w, "spdbtnWszystkieNaJednym", 422, "One line", QStyle::SP_TitleBarShadeButton);
    SpeedButton10 = przyciskNarzedzi(w, "SpeedButton10", 470, "Zero", QStyle::SP_DialogYesButton);
    SpeedButton11 = przyciskNarzedzi(w, "SpeedButton11", 470, "No zero", QStyle::SP_DialogNoButton);
    SpeedButton4 = przyciskNarzedzi(w, "SpeedButton4", 415, "Channels", QStyle::SP_FileDialogContentsView);
    SpeedButton5 = przyciskNarzedzi(w, "SpeedButton5", 418, "Picture", QStyle::SP_DesktopIcon);
    SpeedButton14 = przyciskNarzedzi(w, "SpeedButton14", TagStop, "Stop", QStyle::SP_MediaStop);
    SpeedButton8 = przyciskNarzedzi(w, "SpeedButton8", 421, "Clear", QStyle::SP_DialogResetButton);
    Button4 = new QPushButton(QStringLiteral("Zapisz Szybki Start"), w);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setProperty("Tag", -1);
    Button4->hide();
    w->layout()->addWidget(Button4);
    static_cast<QHBoxLayout*>(w->layout())->addStretch(1);

    auto* grupa1 = new QButtonGroup(w);
    for (QToolButton* b : {spdbtnReczneRozmieszenie, spdbtnAutoRozmieszenie, spdbtnWszystkieNaJednym}) {
        b->setCheckable(true);
        grupa1->addButton(b);
    }
    spdbtnReczneRozmieszenie->setChecked(true);
    auto* grupa2 = new QButtonGroup(w);
    for (QToolButton* b : {SpeedButton10, SpeedButton11}) {
        b->setCheckable(true);
        grupa2->addButton(b);
    }
    SpeedButton10->setChecked(true);

    const std::pair<QToolButton*, void (TFrmGui::*)()> akcje[] = {
        {SpeedButton7, &TFrmGui::SpeedButton7Click},
        {SpeedButton9, &TFrmGui::SpeedButton9Click},
        {SpeedButton2, &TFrmGui::SpeedButton2Click},
        {SpeedButton12, &TFrmGui::SpeedButton12Click},
        {SpeedButton13, &TFrmGui::SpeedButton13Click},
        {spdbtnReczneRozmieszenie, &TFrmGui::spdbtnReczneRozmieszenieClick},
        {spdbtnAutoRozmieszenie, &TFrmGui::spdbtnAutoRozmieszenieClick},
        {spdbtnWszystkieNaJednym, &TFrmGui::spdbtnWszystkieNaJednymClick},
        {SpeedButton10, &TFrmGui::SpeedButton10Click},
        {SpeedButton11, &TFrmGui::SpeedButton10Click},
        {SpeedButton4, &TFrmGui::SpeedButton4Click},
        {SpeedButton5, &TFrmGui::SpeedButton5Click},
        {SpeedButton14, &TFrmGui::SpeedButton14Click},
        {SpeedButton8, &TFrmGui::SpeedButton8Click},
    };
    for (const auto& [b, f] : akcje)
        connect(b, &QToolButton::clicked, this, [this, f = f] { (this->*f)(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });

    m_oscyloskop->OnCursorValue = [this](int k, bool e, double v, int p, int s) { PokazWartosciKursora(k, e, v, p, s); };
}

// ---------------------------------------------------------------------------------------------
// Channels

void TFrmGui::UstawKanalyOscyloskopu(int typListy)
{
    m_oscyloskop->SetListType(typListy);
    if (typListy != 0) {
        // A fixed text of the program, not a language text.
        Prompts::instance().information(this, QString(), QStringLiteral("Nie rozpoznana lista parametrów"));
        return;
    }
    m_oscyloskop->ClearChannels();
    for (int klucz : {-2, -1})
        m_oscyloskop->AddChannel(klucz, QString(), QString(), klucz, OffsetPaskow, KolorPaskow, 1.0, 1.0, true,
                                 QStringLiteral("0"), 0);
    const SterownikInformacje& info = m_silnik->Informacje;
    ScopeControllerTraits cechy;
    cechy.family = info.RodzinaSterownika;
    cechy.cylinders = info.LiczbaCylindrow;
    cechy.group1 = m_silnik->CzyModelZGrupy1();
    cechy.group2 = m_silnik->CzyModelZGrupy2();
    cechy.group3 = m_silnik->CzyModelZGrupy3();
    for (const ScopeChannelRow& w : ScopeChannelTable::Rows(cechy)) {
        if (w.key < 0)
            continue;
        UstawKanalOscyloskopu(w.key, w.kind, w.offset, m_silnik->OdczytajParametrBiezacy(w.key).Scale, w.addend);
    }
    m_oscyloskop->StartCapture(info.OkresRamkiBiezacej, info.DlugoscRamkiBiezacej);
}

void TFrmGui::UstawKanalyPoIdentyfikacji(int typListy)
{
    UstawKanalyOscyloskopu(typListy);
    PonowRozmieszczenie();
    if (advPageControl->currentWidget() == atbsKalibracja) {
        calibrationView.zapamietany = false;
        ZapamietajSkaleOscyloskopu();
    }
}

void TFrmGui::UstawKanalOscyloskopu(int n, int rodzaj, int offset, double wspolczynnik, int dodatek)
{
    const TParametrBiezacy parametr = m_silnik->OdczytajParametrBiezacy(n);
    UstawieniaKanalu u = DomyslneUstawieniaKanalu(n);
    if (m_ustawienia->keyExists()) {
        u.kolor = m_ustawienia->readIntStoringDefault(settingnames::channel(n, Wlasciwosc::Kolor), u.kolor);
        u.widoczny =
            m_ustawienia->readIntStoringDefault(settingnames::channel(n, Wlasciwosc::Widoczny), u.widoczny ? 1 : 0) != 0;
        u.wzmocnienie = m_ustawienia->readIntStoringDefault(settingnames::channel(n, Wlasciwosc::Wzmocnienie),
                                                           static_cast<int>(u.wzmocnienie));
        u.pozycja = m_ustawienia->readIntStoringDefault(settingnames::channel(n, Wlasciwosc::Pozycja), u.pozycja);
        if (LTVisualParamControl* d = WyswietlaczParametru(n)) {
            d->SetColour(static_cast<std::uint32_t>(u.kolor));
            d->SetScopeVisible(u.widoczny);
            d->PaintMarker();
        }
    }
    m_oscyloskop->AddChannel(n, m_jezyk->NazwaParametruKrotka(n), parametr.Unit.Text, rodzaj, offset, u.kolor,
                             wspolczynnik, u.wzmocnienie, u.widoczny, parametr.Format, dodatek);
    m_oscyloskop->SetChannel(n, u.kolor, u.pozycja, u.wzmocnienie, u.widoczny ? 1 : 0);
}

void TFrmGui::ZapiszRejestrW(int parametr, int wlasciwosc, double wartosc)
{
    m_ustawienia->writeChannelValue(parametr, wlasciwosc, wartosc);
}

void TFrmGui::ZapiszUstawieniaKanalu(int parametr, double wzmocnienie, bool widoczny, int kolor, int pozycja)
{
    ZapiszRejestrW(parametr, Wlasciwosc::Wzmocnienie, wzmocnienie);
    ZapiszRejestrW(parametr, Wlasciwosc::Widoczny, widoczny ? 1 : 0);
    ZapiszRejestrW(parametr, Wlasciwosc::Kolor, kolor);
    ZapiszRejestrW(parametr, Wlasciwosc::Pozycja, pozycja);
}

int TFrmGui::OdczytajPozycjeKanalu(int parametr)
{
    return m_ustawienia->channelPosition(parametr);
}

void TFrmGui::ZdarzenieKanalu(int kod, int n, int wartosc)
{
    LTVisualParamControl* wyswietlacz = WyswietlaczParametru(n);
    switch (kod) {
    case Zdarzenie::OknoKanalu:
        PokazUstawieniaKanalu(n);
        break;
    case Zdarzenie::Kolor:
        if (wyswietlacz)
            wyswietlacz->SetColour(static_cast<std::uint32_t>(wartosc));
        ZapiszRejestrW(n, Wlasciwosc::Kolor, wartosc);
        m_oscyloskop->SetChannel(n, wartosc, -1.0, -1.0, -1);
        break;
    case Zdarzenie::Widoczny:
    case Zdarzenie::Niewidoczny: {
        const bool widoczny = kod == Zdarzenie::Widoczny;
        if (wyswietlacz) {
            wyswietlacz->SetScopeVisible(widoczny);
            wyswietlacz->PaintMarker();
        }
        ZapiszRejestrW(n, Wlasciwosc::Widoczny, widoczny ? 1 : 0);
        m_oscyloskop->SetChannel(n, -1, -1.0, -1.0, widoczny ? 1 : 0);
        break;
    }
    case Zdarzenie::Pozycja:
        ZapiszRejestrW(n, Wlasciwosc::Pozycja, wartosc);
        m_oscyloskop->SetChannel(n, -1, wartosc, -1.0, -1);
        break;
    case Zdarzenie::Wzmocnienie:
        ZapiszRejestrW(n, Wlasciwosc::Wzmocnienie, wartosc);
        m_oscyloskop->SetChannel(n, -1, -1.0, wartosc, -1);
        break;
    case Zdarzenie::Domyslne: {
        for (const wykres& k : m_oscyloskop->Model().Channels()) {
            if (k.key < 0)
                continue;
            const UstawieniaKanalu u = DomyslneUstawieniaKanalu(k.key);
            m_oscyloskop->SetChannel(k.key, u.kolor, u.pozycja, u.wzmocnienie, u.widoczny ? 1 : 0);
            ZapiszUstawieniaKanalu(k.key, u.wzmocnienie, u.widoczny, u.kolor, u.pozycja);
        }
        auto domyslnyWyglad = [this](LTVisualParamControl* d) {
            const int id = d->Parametr().Id;
            d->SetColour(static_cast<std::uint32_t>(DomyslneUstawieniaKanalu(id).kolor));
            d->SetScopeVisible(m_oscyloskop->GetChannel(id).visible);
            d->PaintMarker();
        };
        for (LTVisualParamControl* d : m_parametry)
            domyslnyWyglad(d);
        for (LTCzasWtrysku* w : m_wtryski)
            for (LTVisualParamControl* d : {w->Lewy(), w->Prawy()})
                domyslnyWyglad(d);
        spdbtnAutoRozmieszenie->setChecked(true);
        spdbtnAutoRozmieszenieClick();
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Toolbar

void TFrmGui::PokazUstawieniaKanalu(int n)
{
    TFrmUstawieniaWykresu* okno = FrmUstawieniaWykresu;
    m_jezyk->Tlumacz(okno);
    okno->OnKomunikat = [this](int s, int c, int nr, int v, void* o, const std::uint8_t* d, int l) {
        ObsluzKomunikat(s, c, nr, v, o, d, l);
    };
    // A parameter without a channel shows an empty record: colour 0, not visible, gain 0.
    okno->Wypelnij(n, m_jezyk->NazwaParametru(n), m_oscyloskop->GetChannel(n), scopeArrangement == 0);
    okno->show();
    okno->raise();
    okno->activateWindow();
}

void TFrmGui::SpeedButton4Click()
{
    TFrmUstawieniaWykresow* okno = FrmUstawieniaWykresow;
    if (okno->isVisible()) {
        okno->activateWindow();
        return;
    }
    okno->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    okno->pytanie = TekstKomunikatu(Tekst::PrzywrocWykresy);
    okno->tytulPytania = TekstKomunikatu(Tekst::Tytul);
    // The rows' labels are component texts too.
    m_jezyk->Tlumacz(okno);
    std::vector<wykres> kanaly;
    for (const wykres& k : m_oscyloskop->Model().Channels())
        if (k.key >= 0)
            kanaly.push_back(k);
    const bool reczne = scopeArrangement == 0;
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

void TFrmGui::SpeedButton8Click()
{
    if (Prompts::instance().question(this, TekstKomunikatu(Tekst::Tytul), TekstKomunikatu(Tekst::WyczyscWykresy)))
        m_oscyloskop->ClearLive();
}

void TFrmGui::SpeedButton10Click()
{
    const bool pokaz = !m_oscyloskop->Model().ShowZeroAxis();
    m_oscyloskop->SetShowZeroAxis(pokaz);
    SpeedButton10->setChecked(pokaz);
    SpeedButton11->setChecked(!pokaz);
    m_ustawienia->writeInt(QStringLiteral("18"), pokaz ? 1 : 0);
    m_oscyloskop->Redraw();
}

void TFrmGui::SpeedButton12Click()
{
    m_oscyloskop->KeyDown(Qt::Key_Down);
}

void TFrmGui::SpeedButton13Click()
{
    m_oscyloskop->KeyDown(Qt::Key_Up);
}

void TFrmGui::SpeedButton14Click()
{
    if (!m_silnik->CzyPolaczony())
        return;
    const bool nowa = !m_oscyloskop->Model().Paused();
    UstawPauzeOscyloskopu(nowa);
    SpeedButton14->setProperty("Tag", TagStop + (nowa ? 1 : 0));
    SpeedButton14->setToolTip(m_jezyk->TekstKomponentu(TagStop + (nowa ? 1 : 0)));
    SpeedButton14->setIcon(style()->standardIcon(nowa ? QStyle::SP_MediaPlay : QStyle::SP_MediaStop));
}

void TFrmGui::UstawPauzeOscyloskopu(bool pauza)
{
    ScopeModel& m = m_oscyloskop->Model();
    m.SetPaused(pauza);
    m.ClearCursors();
    if (pauza) {
        m_oscyloskop->Redraw();
    } else {
        m.SetScroll(0);
        m.SetDividerCounter(m.Zoom());
    }
}

void TFrmGui::spdbtnWszystkieNaJednymClick()
{
    m_oscyloskop->ArrangeAllOnOne();
    scopeArrangement = 2;
    m_ustawienia->writeInt(QStringLiteral("17"), scopeArrangement);
}

void TFrmGui::spdbtnAutoRozmieszenieClick()
{
    m_oscyloskop->ArrangeAutomatic();
    scopeArrangement = 1;
    m_ustawienia->writeInt(QStringLiteral("17"), scopeArrangement);
}

void TFrmGui::spdbtnReczneRozmieszenieClick()
{
    for (const wykres& k : m_oscyloskop->Model().Channels()) {
        if (k.key < 0)
            continue;
        const int pozycja = OdczytajPozycjeKanalu(k.key);
        if (pozycja != 0)
            m_oscyloskop->SetChannel(k.key, -1, pozycja, -1.0, -1);
    }
    m_oscyloskop->ArrangeManual();
    scopeArrangement = 0;
    m_ustawienia->writeInt(QStringLiteral("17"), scopeArrangement);
}

void TFrmGui::PonowRozmieszczenie()
{
    if (spdbtnReczneRozmieszenie->isChecked())
        spdbtnReczneRozmieszenieClick();
    else if (spdbtnAutoRozmieszenie->isChecked())
        spdbtnAutoRozmieszenieClick();
    else if (spdbtnWszystkieNaJednym->isChecked())
        spdbtnWszystkieNaJednymClick();
}

// ---------------------------------------------------------------------------------------------
// Read-out, autocalibration view, focus

void TFrmGui::PokazWartosciKursora(int klucz, bool bladFlaga, double wartosc, int stanPaliwa, int stacyjka)
{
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
        m_ltstatTrybPracy->UstawKolor(StanPaliwaPierwszy + stanPaliwa, m_jezyk->TekstStatusu(StanPaliwaPierwszy + stanPaliwa));
}

void TFrmGui::ZapamietajSkaleOscyloskopu()
{
    if (calibrationView.zapamietany)
        return;
    calibrationView.widoczne.clear();
    ScopeModel& m = m_oscyloskop->Model();
    for (const wykres& k : std::vector<wykres>(m.Channels())) {
        if (k.visible) {
            calibrationView.widoczne.push_back(k.key);
            m.SetChannel(k.key, -1, -1.0, -1.0, 0);
        }
        if (std::find(KanalyKalibracji.begin(), KanalyKalibracji.end(), k.key) != KanalyKalibracji.end()) {
            const auto it = std::find(KanalyKalibracjiZeWzmocnieniem.begin(), KanalyKalibracjiZeWzmocnieniem.end(), k.key);
            if (it != KanalyKalibracjiZeWzmocnieniem.end())
                calibrationView.wzmocnienia[static_cast<std::size_t>(it - KanalyKalibracjiZeWzmocnieniem.begin())] =
                    static_cast<int>(std::trunc(k.gain));
            m.SetChannel(k.key, -1, -1.0, 1.0, 1);
        }
    }
    calibrationView.zapamietany = true;
}

void TFrmGui::PrzywrocSkaleOscyloskopu()
{
    // With nothing remembered as visible the page's own channels stay as they are.
    if (calibrationView.zapamietany && !calibrationView.widoczne.empty()) {
        ScopeModel& m = m_oscyloskop->Model();
        for (const wykres& k : std::vector<wykres>(m.Channels())) {
            const auto it = std::find(KanalyKalibracjiZeWzmocnieniem.begin(), KanalyKalibracjiZeWzmocnieniem.end(), k.key);
            if (it != KanalyKalibracjiZeWzmocnieniem.end())
                m.SetChannel(k.key, -1, -1.0,
                             calibrationView.wzmocnienia[static_cast<std::size_t>(it - KanalyKalibracjiZeWzmocnieniem.begin())],
                             -1);
            if (std::find(KanalyKalibracji.begin(), KanalyKalibracji.end(), k.key) != KanalyKalibracji.end())
                m.SetChannel(k.key, -1, -1.0, -1.0, 0);
            if (std::find(calibrationView.widoczne.begin(), calibrationView.widoczne.end(), k.key) !=
                calibrationView.widoczne.end())
                m.SetChannel(k.key, -1, -1.0, -1.0, 1);
        }
    }
    calibrationView.zapamietany = false;
}

void TFrmGui::atbsOscyloskopShow()
{
    if (!m_silnik->CzyPolaczony())
        m_oscyloskop->Redraw();
}

void TFrmGui::UstawFokusOscyloskopu()
{
    tmrFokusOscyloskopu.start();
}

void TFrmGui::tmrFokusOscyloskopuTimer()
{
    tmrFokusOscyloskopu.stop();
    if (m_oscyloskop->isVisible() && m_oscyloskop->isEnabled() && advPageControl->currentWidget() == atbsOscyloskop)
        m_oscyloskop->SetKeyFocus();
}

// ---------------------------------------------------------------------------------------------
// Exports

QStringList TFrmGui::WierszeCsv() const
{
    ScopeModel& m = m_oscyloskop->Model();
    const int liczba = offlineFileMode ? (m.FrameSize() > 0 ? m.LoadedBytes() / m.FrameSize() : 0) : m.Count();
    if (liczba < 1 || !m.Buffer())
        return {};
    QLocale jezyk = QLocale::system();
    jezyk.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString naglowek = EksportCsv::Naglowek(m_jezyk->TekstDialogu(Tekst::TrybPracy),
                                                  [this](int p) { return m_jezyk->NazwaParametru(p); });
    const std::size_t bajty = static_cast<std::size_t>(liczba) * static_cast<std::size_t>(m.FrameSize());
    return EksportCsv::Wiersze(naglowek, {m.Buffer(), std::min<std::size_t>(bajty, ScopeModel::Pojemnosc)},
                               m.FrameSize(), liczba, jezyk);
}

void TFrmGui::SpeedButton2Click()
{
    const QStringList wiersze = WierszeCsv();
    if (wiersze.isEmpty())
        return;
    QString marka, model;
    for (LTCarInfoControl* pole : m_informacjeAuta) {
        if (pole->Numer() == 2)
            marka = pole->GetText();
        else if (pole->Numer() == 3)
            model = pole->GetText();
    }
    const QString plik = dialogiPlikow.zapisz(this, scopeFolder, DomyslnaNazwaPliku(marka, model, QDateTime::currentDateTime()),
                                              QStringLiteral("CSV (*.csv)|*.csv"), QStringLiteral("csv"));
    if (plik.isEmpty())
        return;
    ZapamietajKatalog(scopeFolder, QStringLiteral("20"), plik);
    QFile f(plik);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(EksportCsv::Tekst(wiersze)) < 0)
        Prompts::instance().error(this, TekstKomunikatu(Tekst::Tytul), TekstKomunikatu(58));
}

void TFrmGui::SpeedButton5Click()
{
    const QString nazwa = QStringLiteral("Scope_") + QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat)
                                                          .replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString plik =
        dialogiPlikow.zapisz(this, pictureFolder, nazwa, QStringLiteral("Bitmap (*.bmp)|*.bmp"), QStringLiteral("bmp"));
    if (plik.isEmpty())
        return;
    if (!m_oscyloskop->SaveScreenshot(plik))
        Prompts::instance().error(this, TekstKomunikatu(Tekst::Tytul), TekstKomunikatu(58));
    pictureFolder = QDir::toNativeSeparators(QFileInfo(plik).absolutePath());
    m_ustawienia->writeText(QStringLiteral("21"), pictureFolder);
    UstawKatalogiDialogow();
}

void TFrmGui::Button4Click()
{
    TSterownik* sterownik = m_silnik->Sterownik();
    if (!fastScopeSwitch) {
        const QString plik = dialogiPlikow.zapisz(this, scopeFolder, QString(),
                                                  QStringLiteral("Pliki dat (*.dat)|*.dat"), QStringLiteral("dat"));
        if (plik.isEmpty())
            return;
        Button4->setText(QStringLiteral("Zapisz Szybki STOP"));
        fastScopeSwitch = true;
        sterownik->WlaczOscyloskopSterownika();
        fastRecordOn = true;
        fastRecordFile.reset();
        auto f = std::make_unique<QFile>(plik);
        if (f->open(QIODevice::WriteOnly | QIODevice::Truncate))
            fastRecordFile = std::move(f);
        else
            Prompts::instance().error(this, TekstKomunikatu(Tekst::Tytul), TekstKomunikatu(58));
    } else {
        fastRecordFile.reset();
        Button4->setText(QStringLiteral("Zapisz Szybki START"));
        fastScopeSwitch = false;
        sterownik->WylaczOscyloskopSterownika();
        fastRecordOn = false;
    }
}

void TFrmGui::ZapiszBlokSzybkiegoOscyloskopu(const std::uint8_t* dane, int dlugosc)
{
    if (!fastRecordOn || !fastRecordFile || !dane)
        return;
    // Only whole blocks are written, so the file stays a multiple of the block size.
    if (dlugosc < static_cast<int>(RozmiarBlokuSzybkiego))
        return;
    fastRecordFile->seek(fastRecordFile->size());
    fastRecordFile->write(reinterpret_cast<const char*>(dane), RozmiarBlokuSzybkiego);
    fastRecordFile->flush();
}
