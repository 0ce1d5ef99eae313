#include "PanelBoczny.h"
#include "AdresyNastaw.h"
#include "KomendySilnika.h"

#include "LTCzasWtrysku.h"
#include "LTVisualParamControl.h"
#include "LTVisualStatusControl.h"
#include "ObrazRamkiBiezacej.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"
#include "TekstyStanu.h"
#include "UkladPaneli.h"
#include "WygladKontrolek.h"
#include "ZdarzeniaOkna.h"
#include "Zegar.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace {

// A mask of 2^n - 1 stays inside an int.
constexpr int NajwiecejCylindrow = 30;

using namespace StanSwiatla;

constexpr int TrybBenzyna = 0;
constexpr int TrybOczekiwanie = 1;
constexpr int TrybPrzelaczanie = 2;
constexpr int TrybGaz = 3;

constexpr int OkresSygnaluBledow = 1000;

// The gas-level label's component text.
constexpr int TagPoziomGazu = 153;
constexpr int SrednicaLampki = 12;
const QColor KolorLampki(0xC0, 0xC0, 0xC0);

// The live displays in their fixed order: style 0, then style 1.
struct OpisParametru
{
    int styl;
    int id;
};
constexpr OpisParametru kParametry[] = {
    {0, 1}, {0, 2},  {0, 3},  {0, 4},  {0, 5},  {0, 6},  {0, 7},  {0, 8},
    {0, 9}, {0, 11}, {0, 19}, {0, 12}, {1, 14}, {1, 16}, {1, 17}, {1, 18},
};

// Injector rows: petrol time 20 + j on the left, gas time 28 + j on the right.
constexpr int LiczbaWierszyWtrysku = 8;
constexpr int PierwszyCzasBenzyny = 20;
constexpr int PierwszyCzasGazu = 28;
// Where a row that comes back is put: below the others.
constexpr int PozycjaPonizej = 400;
// Displays appended at the end of the layout are placed this low.
constexpr int GoraNaKoncu = 1000;

// The central-unit picture and its click area, in picture pixels (edges included).
constexpr int SzerokoscCentralki = 104;
constexpr int WysokoscCentralki = 84;
constexpr QRect kObszarCentralki{63, 40, 34, 34};

constexpr int ZapasWysokosci = 20;
constexpr int ZapasEtykiety = 5;

// Moves a row below the other rows of its panel.
void przeniesNaKoniec(QWidget* wiersz)
{
    if (auto* box = qobject_cast<QBoxLayout*>(wiersz->parentWidget() ? wiersz->parentWidget()->layout() : nullptr)) {
        box->removeWidget(wiersz);
        box->addWidget(wiersz);
    }
    wiersz->move(wiersz->x(), PozycjaPonizej);
}

// The central-unit picture: five level bars and the state lamp.
QPixmap ObrazCentralki(int poziom, int ikona)
{
    QPixmap p(SzerokoscCentralki, WysokoscCentralki);
    p.fill(QColor(0xD8, 0xD8, 0xD8));
    QPainter g(&p);
    g.setPen(Qt::black);
    g.drawRect(0, 0, SzerokoscCentralki - 1, WysokoscCentralki - 1);
    for (int i = 0; i < 5; ++i) {
        const QRect pasek(10 + i * 18, 30 - i * 4, 14, 10 + i * 4);
        g.fillRect(pasek, i < poziom ? QColor(0, 160, 0) : QColor(0xA0, 0xA0, 0xA0));
        g.drawRect(pasek);
    }
    g.setBrush(ikona == 1 ? QColor(0, 200, 0) : QColor(0x60, 0x60, 0x60));
    g.drawEllipse(QRect(14, 48, 24, 24));
    return p;
}

QPixmap ObrazLampki()
{
    QPixmap p(SrednicaLampki + 2, SrednicaLampki + 2);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::black);
    g.setBrush(KolorLampki);
    g.drawEllipse(1, 1, SrednicaLampki, SrednicaLampki);
    return p;
}

}  // namespace

PanelBoczny::PanelBoczny(QWidget* rodzic, Zegar& zegar, Okno okno) : QObject(rodzic), m_okno(std::move(okno))
{
    // Operating mode and ignition (added with the generated controls), the central unit with
    // the connection display, the live displays, the injector rows, the gas-level lamp's strip.
    m_panel = UtworzPanel(rodzic, "pnlBocznyGlowny");
    m_panel->setFixedWidth(Szerokosc);
    m_panelPolaczenia = UtworzPanel(m_panel, "pnlCentralkaStanPolaczenia");
    m_centralka = new QLabel(m_panelPolaczenia);
    m_centralka->setObjectName(QStringLiteral("imgCentralka"));
    // The picture sits centred, where its click area is measured. The label keeps one size,
    // the side panel's width, and fills its own background: the lamp's blinking repaints the
    // label alone, with no new layout of the window and nothing beneath it painted again.
    m_centralka->setFixedSize(Szerokosc, WysokoscCentralki);
    m_centralka->setAlignment(Qt::AlignCenter);
    m_centralka->setAutoFillBackground(true);
    m_centralka->setMouseTracking(true);
    m_centralka->installEventFilter(this);
    m_centralka->hide();
    m_panelPolaczenia->layout()->addWidget(m_centralka);
    m_panel->layout()->addWidget(m_panelPolaczenia);
    m_panelParametrow = UtworzPanel(m_panel, "scrbxParametryBiezace");
    m_panel->layout()->addWidget(m_panelParametrow);
    m_naglowekWtryskow = UtworzPanel(m_panel, "pnlCzasWtryskuNaglowek");
    m_naglowekWtryskow->setFixedHeight(18);
    m_panel->layout()->addWidget(m_naglowekWtryskow);
    m_panelWtryskow = UtworzPanel(m_panel, "pnlCzasWtryskuKontrolki");
    m_panel->layout()->addWidget(m_panelWtryskow);
    static_cast<QVBoxLayout*>(m_panel->layout())->addStretch(1);
    m_panelLampy = UtworzPanel(m_panel, "Panel1");
    m_panelLampy->setFixedHeight(20);
    m_panel->layout()->addWidget(m_panelLampy);

    m_tmrFlgBledow.setInterval(OkresSygnaluBledow);
    connect(&m_tmrFlgBledow, &QTimer::timeout, this, [this] { tmrFlgBledowTimer(); });
    zegar.Przejmij(m_tmrFlgBledow);
}

PanelBoczny::~PanelBoczny() = default;

void PanelBoczny::UtworzKontrolki(TSilnikAplikacji& silnik, TModulJezyka& jezyk)
{
    m_silnik = &silnik;
    m_jezyk = &jezyk;
    // A file opened into the engine brings its model: the displays follow it. A controller's
    // identification reaches the panel through the window, which shows these displays only
    // for a controller it can serve. The engine may outlive the panel.
    silnik.ObserwujStan([panel = QPointer<PanelBoczny>(this)](StanAplikacji::Zmiana zmiana) {
        if (panel && zmiana == StanAplikacji::Zmiana::Identyfikacja && panel->m_silnik->Stan().ZPliku())
            panel->PokazWyswietlaczeModelu();
    });
    m_ltstatPolaczenie =
        UtworzKontrolkeStatusu(0, m_panelPolaczenia, Qt::AlignBottom, QStringLiteral("ltstatPolaczenie"));
    m_ltstatTrybPracy = UtworzKontrolkeStatusu(1, m_panel, Qt::AlignTop, QStringLiteral("ltstatTrybPracy"));
    m_ltstatStacyjka = UtworzKontrolkeStatusu(2, m_panel, Qt::AlignTop, QStringLiteral("ltstatStacyjka"));

    for (const auto& p : kParametry) {
        LTVisualParamControl* d = UtworzKontrolkeParametru(p.styl, p.id, m_panelParametrow);
        if (p.id == 19)
            m_parametr19 = d;
        else if (p.id == 12)
            m_parametr12 = d;
        else if (p.id == 8)
            m_parametr8 = d;
    }

    for (int j = 0; j < LiczbaWierszyWtrysku; ++j)
        UtworzCzasWtrysku(PierwszyCzasBenzyny + j, PierwszyCzasGazu + j);

    // The gas-level lamp and its label at the foot of the panel open the gas-level
    // indicator's window.
    m_lampka = new QLabel(m_panelLampy);
    m_lampka->setObjectName(QStringLiteral("Led1"));
    m_lampka->setPixmap(ObrazLampki());
    m_podpisLampki = new QLabel(jezyk.TekstKomponentu(TagPoziomGazu), m_panelLampy);
    m_podpisLampki->setObjectName(QStringLiteral("z"));
    m_podpisLampki->setProperty(TModulJezyka::WlasciwoscTag, TagPoziomGazu);
    // The label carries the text number; the translation gives it its text and hint.
    for (QLabel* l : {m_lampka, m_podpisLampki}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    delete m_panelLampy->layout();
    auto* rzad = new QHBoxLayout(m_panelLampy);
    rzad->setContentsMargins(2, 0, 2, 0);
    rzad->addWidget(m_lampka);
    rzad->addWidget(m_podpisLampki, 1);
}

void PanelBoczny::UsunKontrolki()
{
    m_statusy.Zwolnij();
    m_parametry.Zwolnij();
    m_wtryski.Zwolnij();
    m_ltstatPolaczenie = m_ltstatTrybPracy = m_ltstatStacyjka = nullptr;
    m_parametr19 = m_parametr12 = m_parametr8 = nullptr;
    m_tmrFlgBledow.stop();
}

LTVisualStatusControl* PanelBoczny::UtworzKontrolkeStatusu(int rodzaj, QWidget* rodzic, Qt::Alignment wyrownanie,
                                                           const QString& nazwa)
{
    auto* s = new LTVisualStatusControl(rodzic);
    s->setObjectName(nazwa);
    switch (rodzaj) {
    case 0:
        s->setFixedHeight(22);
        break;
    case 1:
        s->setFixedHeight(21);
        s->setCursor(Qt::PointingHandCursor);
        s->setContentsMargins(1, 0, 0, 1);
        s->OnClick = [this] { m_okno.naBenzyne(); };
        break;
    case 2: {
        s->setFixedHeight(18);
        QFont f = s->font();
        f.setPointSize(8);
        s->setFont(f);
        s->setContentsMargins(1, 1, 0, 1);
        break;
    }
    default:
        break;
    }
    // Never lower than its caption in the light's font.
    s->setFixedHeight(std::max(s->height(), s->WysokoscNapisu()));
    // Top-aligned displays stack in creation order above the panel's other parts.
    const int naGorze = static_cast<int>(std::count_if(m_statusy.begin(), m_statusy.end(),
                                                       [rodzic](QWidget* w) { return w->parentWidget() == rodzic; }));
    DodajDoPanelu(rodzic, s, wyrownanie.testFlag(Qt::AlignTop), naGorze);
    m_statusy.Dodaj(std::unique_ptr<LTVisualStatusControl>(s));
    return s;
}

LTVisualParamControl* PanelBoczny::UtworzKontrolkeParametru(int styl, int id, QWidget* rodzic)
{
    auto* d = new LTVisualParamControl(rodzic, styl);
    d->setObjectName(QStringLiteral("LTParametrBiezacy") + QString::number(id));
    const TParametrBiezacy p = m_silnik->OdczytajParametrBiezacy(id);
    d->UstawParametr(p);
    d->SetName(m_jezyk->NazwaParametru(id));
    d->SetValue(0.0);
    d->setVisible(p.Shown);
    d->LayoutNoMarker2();
    d->OnKomunikat = m_okno.zdarzenie;
    DodajDoPanelu(rodzic, d);
    m_parametry.Dodaj(std::unique_ptr<LTVisualParamControl>(d));
    return d;
}

LTCzasWtrysku* PanelBoczny::UtworzCzasWtrysku(int idLewy, int idPrawy)
{
    auto* w = new LTCzasWtrysku(m_panelWtryskow);
    w->setObjectName(QStringLiteral("LTCzasWtrysku") + QString::number(idPrawy));
    w->UstawParametry(m_silnik->OdczytajParametrBiezacy(idLewy), m_silnik->OdczytajParametrBiezacy(idPrawy));
    w->Lewy()->setObjectName(QStringLiteral("LTParametrBiezacy") + QString::number(idLewy));
    w->Prawy()->setObjectName(QStringLiteral("LTParametrBiezacy") + QString::number(idPrawy));
    w->Lewy()->LayoutNoMarker();
    w->Prawy()->LayoutNoMarker();
    w->OnKomunikat = m_okno.zdarzenie;
    DodajDoPanelu(m_panelWtryskow, w);
    m_wtryski.Dodaj(std::unique_ptr<LTCzasWtrysku>(w));
    return w;
}

LTVisualParamControl* PanelBoczny::WyswietlaczParametru(int id) const
{
    const QString nazwa = QStringLiteral("LTParametrBiezacy") + QString::number(id);
    for (LTVisualParamControl* p : m_parametry)
        if (p->objectName() == nazwa)
            return p;
    for (LTCzasWtrysku* w : m_wtryski)
        for (LTVisualParamControl* p : {w->Lewy(), w->Prawy()})
            if (p->objectName() == nazwa)
                return p;
    return nullptr;
}

QString PanelBoczny::TekstParametru(int id) const
{
    const TParametrBiezacy p = m_silnik->OdczytajParametrBiezacy(id);
    // The side panel's own text, so a gauge and the panel never differ.
    return WygladKontrolek::TekstWartosci(p, p.Value, true, false, 0);
}

// --- connection state ---

void PanelBoczny::PokazStatus(LTVisualStatusControl* kontrolka, int stan, const QString& tekst)
{
    // The state number is the light's colour index: every state has its own colour.
    if (kontrolka)
        kontrolka->UstawKolor(stan, tekst);
}

void PanelBoczny::PokazStan(LTVisualStatusControl* kontrolka, int stan)
{
    // Live frames repeat their states ten times a second. A language change puts the new text
    // on the state shown, so a state already shown keeps its text.
    if (kontrolka && !(kontrolka->Pokazany() && kontrolka->Indeks() == stan))
        PokazStatus(kontrolka, stan, m_jezyk->TekstStatusu(stan));
}

void PanelBoczny::PokazStanPolaczenia(int stan)
{
    PokazStatus(m_ltstatPolaczenie, stan, m_jezyk->TekstStatusu(stan));
}

bool PanelBoczny::PokazSwiatloPolaczenia()
{
    if (m_centralka->isHidden())
        return false;
    m_centralka->hide();
    if (!m_statusy.empty())
        m_statusy.front()->show();
    return true;
}

bool PanelBoczny::PokazLaczenie(int krok, int krokow)
{
    const QString tekst = m_jezyk->TekstStatusu(StanLaczenie);
    PokazStatus(m_ltstatPolaczenie, StanLaczenie, tekst);
    m_ltstatPolaczenie->UstawKolor(m_ltstatPolaczenie->Indeks(),
                                   tekst + QStringLiteral(" (") + QString::number(krok) + QLatin1Char('/')
                                       + QString::number(krokow) + QLatin1Char(')'));
    return PokazSwiatloPolaczenia();
}

bool PanelBoczny::PokazDaneBiezace()
{
    PokazStan(m_ltstatPolaczenie, StanDaneBiezace);
    if (m_ltstatPolaczenie->isHidden())
        return false;
    m_ltstatPolaczenie->hide();
    m_centralka->show();
    return true;
}

void PanelBoczny::PokazBootloader()
{
    PokazStanPolaczenia(StanBootloader);
    RysujCentralke();
}

void PanelBoczny::Rozlaczono(bool zPliku)
{
    PokazStanPolaczenia(StanRozlaczony);
    WartosciSpoczynkowe();
    if (zPliku)
        PokazStanPolaczenia(StanPlik);
}

void PanelBoczny::WartosciSpoczynkowe()
{
    static const ObrazRamkiBiezacej bezRamki;
    const ObrazRamkiBiezacej& r = m_silnik ? m_silnik->Stan().RamkaBiezaca() : bezRamki;
    UstawStanCentralki(0, 0, {r.stacyjka, r.flagaPaliwa, r.flaga2});
    PokazStatus(m_ltstatTrybPracy, StanTrybu + TrybBenzyna, m_jezyk->TekstStatusu(StanTrybu + TrybBenzyna));
    PokazStatus(m_ltstatStacyjka, StanStacyjkaWylaczona, m_jezyk->TekstStatusu(StanStacyjkaWylaczona));
    for (LTVisualParamControl* p : m_parametry)
        p->SetValue(0.0);
    for (LTCzasWtrysku* w : m_wtryski)
        w->UstawWartosci(r.wyroznienie, 0.0, 0.0);
}

// --- live frames ---

void PanelBoczny::PokazStany(int tryb, bool stacyjka)
{
    PokazStan(m_ltstatTrybPracy, StanTrybu + tryb);
    PokazStan(m_ltstatStacyjka, stacyjka ? StanStacyjkaWlaczona : StanStacyjkaWylaczona);
}

void PanelBoczny::PokazParametry(const ObrazRamkiBiezacej& ramka)
{
    for (LTVisualParamControl* p : m_parametry) {
        if (p->Styl() == 2)
            continue;
        // A parameter the frame does not carry shows 0.
        const ObrazRamkiBiezacej::Wartosc w = ramka.Parametr(p->Parametr().Id);
        if (w.ustawTryb)
            p->SetVoltageMode(w.napiecie);
        p->SetValue(w.jest ? w.wartosc : 0.0);
    }
}

void PanelBoczny::PokazCzasy(const ObrazRamkiBiezacej& ramka)
{
    // Hidden rows take no bytes.
    std::size_t k = 0;
    for (LTCzasWtrysku* w : m_wtryski) {
        if (w->isHidden())
            continue;
        const ObrazRamkiBiezacej::ParaWtrysku para = ramka.Wtrysk(k++);
        w->UstawWartosci(ramka.wyroznienie, para.lewa, para.prawa);
    }
}

void PanelBoczny::RysujCentralke()
{
    m_centralka->setPixmap(ObrazCentralki(0, 1));
}

void PanelBoczny::UstawStanCentralki(int bajtPaliwa, int tryb, FlagiCentralki flagi)
{
    int poziom = TekstyStanu::PoziomPaliwa(bajtPaliwa);
    if (m_okno.poziomGazu)
        m_okno.poziomGazu(poziom);
    if (!flagi.stacyjka)
        poziom = 0;
    bool rysuj = false;
    if (poziom != m_poziomCentralki) {
        m_poziomCentralki = poziom;
        m_ikonaCentralki = -1;
        rysuj = true;
    }
    int ikona = 0;
    switch (tryb) {
    case TrybBenzyna:
        ikona = 0;
        m_licznikGazu = 0;
        break;
    case TrybOczekiwanie:
        m_licznikOczekiwania = (m_licznikOczekiwania + 1) % 100;
        ikona = m_licznikOczekiwania % 4 == 0 ? 1 : 0;
        break;
    case TrybPrzelaczanie:
        ikona = m_licznikGazu == 1 ? 0 : 1;
        break;
    case TrybGaz:
        ikona = 1;
        m_licznikGazu = 1;
        break;
    default:
        break;
    }
    if (flagi.paliwo && tryb == TrybBenzyna && flagi.stacyjka && !flagi.flaga2) {
        m_licznikPaliwa = (m_licznikPaliwa + 1) % 99;
        ikona = m_licznikPaliwa % 3 == 0 ? 1 : 0;
    }
    if (flagi.flaga2) {
        m_licznikFlagi2 = (m_licznikFlagi2 + 1) % 90;
        ikona = m_licznikFlagi2 % 15 == 0 ? 1 : 0;
    }
    if (ikona != m_ikonaCentralki) {
        m_ikonaCentralki = ikona;
        rysuj = true;
    }
    if (rysuj) {
        QPixmap& obraz = m_obrazyCentralki[static_cast<std::size_t>(m_poziomCentralki * 2 + m_ikonaCentralki)];
        if (obraz.isNull())
            obraz = ObrazCentralki(m_poziomCentralki, m_ikonaCentralki);
        m_centralka->setPixmap(obraz);
    }
}

bool PanelBoczny::WObszarzeCentralki(QPoint pozycja, QSize rozmiarKontrolki)
{
    const int lewo = (rozmiarKontrolki.width() - SzerokoscCentralki) / 2;
    const int gora = (rozmiarKontrolki.height() - WysokoscCentralki) / 2;
    const QPoint wObrazie(std::abs(pozycja.x() - lewo), std::abs(pozycja.y() - gora));
    return kObszarCentralki.contains(wObrazie);
}

void PanelBoczny::WskazCentralke(QPoint pozycja)
{
    m_okno.czyscPodpowiedz();
    m_centralkaAktywna = WObszarzeCentralki(pozycja, m_centralka->size());
    m_centralka->setCursor(m_centralkaAktywna && !m_okno.kalibracjaTrwa() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PanelBoczny::KliknijCentralke()
{
    if (!m_centralkaAktywna)
        return;
    m_okno.naBenzyne();
}

bool PanelBoczny::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (obiekt == m_centralka) {
        if (zdarzenie->type() == QEvent::MouseMove)
            WskazCentralke(static_cast<QMouseEvent*>(zdarzenie)->position().toPoint());
        else if (zdarzenie->type() == QEvent::MouseButtonPress)
            KliknijCentralke();
    }
    if ((obiekt == m_lampka || obiekt == m_podpisLampki) && zdarzenie->type() == QEvent::MouseButtonRelease)
        m_okno.pokazWpg();
    return QObject::eventFilter(obiekt, zdarzenie);
}

void PanelBoczny::PokazBladBiezacy(bool flaga)
{
    m_bladBiezacy = flaga;
    if (m_bladBiezacy) {
        if (!m_tmrFlgBledow.isActive())
            m_tmrFlgBledow.start();
    } else {
        m_tmrFlgBledow.stop();
    }
}

void PanelBoczny::tmrFlgBledowTimer()
{
    if (!m_bladBiezacy) {
        m_tmrFlgBledow.stop();
        return;
    }
    if (m_sygnalBledow)
        QApplication::beep();
}

void PanelBoczny::PokazOdczyt(int klucz, double wartosc, int stanPaliwa, int stacyjka)
{
    const QString nazwa = QStringLiteral("LTParametrBiezacy") + QString::number(klucz);
    for (LTVisualParamControl* d : m_parametry)
        if (d->Parametr().Id == klucz) {
            d->SetValue(wartosc);
            break;
        }
    for (LTCzasWtrysku* w : m_wtryski) {
        LTVisualParamControl* d = w->Lewy()->objectName() == nazwa ? w->Lewy()
            : w->Prawy()->objectName() == nazwa                    ? w->Prawy()
                                                                   : nullptr;
        if (d) {
            d->SetValue(wartosc);
            break;
        }
    }
    const int stan = stacyjka == 1 ? StanStacyjkaWlaczona : StanStacyjkaWylaczona;
    if (m_ltstatStacyjka)
        m_ltstatStacyjka->UstawKolor(stan, m_jezyk->TekstStatusu(stan));
    if (m_ltstatTrybPracy && stanPaliwa >= 0 && stanPaliwa <= 3)
        m_ltstatTrybPracy->UstawKolor(StanTrybu + stanPaliwa, m_jezyk->TekstStatusu(StanTrybu + stanPaliwa));
}

// --- the displays and the injector rows ---

void PanelBoczny::PokazWyswietlaczeModelu()
{
    if (m_parametr19)
        m_parametr19->setVisible(m_silnik->CzyModelZGrupy1());
    if (m_parametr12)
        m_parametr12->setVisible(m_silnik->CzyModelZGrupy3());
    if (m_parametr8)
        m_parametr8->setVisible(m_silnik->CzyModelZGrupy2());
}

void PanelBoczny::PokazDodatkoweParametry(bool pokaz)
{
    for (LTVisualParamControl* p : m_parametry) {
        if (p->Parametr().Source != static_cast<std::int32_t>(ZrodloParametru::RamkaUkryty))
            continue;
        if (pokaz) {
            p->move(p->x(), GoraNaKoncu);
            p->show();
        } else {
            p->hide();
        }
    }
}

void PanelBoczny::UstawSzerokieWyswietlacze(bool szerokie)
{
    for (LTVisualParamControl* p : m_parametry) {
        if (szerokie)
            p->LayoutWide();
        else
            p->LayoutNoMarker2();
    }
    for (LTCzasWtrysku* w : m_wtryski) {
        for (LTVisualParamControl* p : {w->Lewy(), w->Prawy()}) {
            if (szerokie)
                p->LayoutCentred();
            else
                p->LayoutNoMarker();
        }
    }
}

void PanelBoczny::UstawLiczbeWtryskiwaczy(int liczba)
{
    for (int i = 0; i < static_cast<int>(m_wtryski.size()); ++i) {
        LTCzasWtrysku* w = m_wtryski[static_cast<std::size_t>(i)];
        if (i >= liczba) {
            // An ordinary change: a switch that was on reports it.
            if (w->Przelacznik()->isChecked())
                w->Przelacznik()->click();
            // No cylinder stands behind the row any more, and a live frame brings no times
            // for it: shown, it would keep its last times.
            w->hide();
            continue;
        }
        if (w->isHidden()) {
            przeniesNaKoniec(w);
            w->show();
        }
        const bool trwa = w->Aktualizacja();
        w->UstawAktualizacje(true);
        w->UstawPrzelacznik(false);
        w->UstawAktualizacje(trwa);
    }
}

void PanelBoczny::PokazCzasyWtrysku(int liczba)
{
    for (int i = 0; i < static_cast<int>(m_wtryski.size()); ++i) {
        LTCzasWtrysku* w = m_wtryski[static_cast<std::size_t>(i)];
        const bool trwa = w->Aktualizacja();
        w->UstawAktualizacje(true);
        if (i >= liczba) {
            w->hide();
        } else if (w->isHidden()) {
            przeniesNaKoniec(w);
            w->show();
        }
        w->UstawAktualizacje(trwa);
    }
}

void PanelBoczny::UstawPrzelaczniki(int maska)
{
    for (std::size_t i = 0; i < m_wtryski.size(); ++i)
        m_wtryski[i]->UstawPrzelacznik((maska & (1 << i)) != 0);
}

void PanelBoczny::UstawPrzelacznikiIBlokady(int maska, int zablokowane)
{
    for (std::size_t i = 0; i < m_wtryski.size(); ++i) {
        LTCzasWtrysku* w = m_wtryski[i];
        w->UstawPrzelacznik((maska & (1 << i)) != 0);
        w->Zablokuj((zablokowane & (1 << i)) != 0);
    }
}

void PanelBoczny::WlaczPierwsze(int liczba)
{
    for (int i = 0; i < liczba && i < static_cast<int>(m_wtryski.size()); ++i)
        m_wtryski[static_cast<std::size_t>(i)]->UstawPrzelacznik(true);
}

void PanelBoczny::WlaczWszystkieWtryskiwacze()
{
    const int n = std::clamp(m_okno.liczbaCylindrow ? m_okno.liczbaCylindrow() : 0, 0, NajwiecejCylindrow);
    m_okno.wyslij(KomendaSilnika::Wtryskiwacze, (1 << n) - 1);
    WlaczPierwsze(n);
}

void PanelBoczny::UstawCzasyWtrysku(bool wlaczone)
{
    for (LTCzasWtrysku* w : m_wtryski) {
        const bool stary = w->Aktualizacja();
        w->UstawAktualizacje(true);
        w->Przelacznik()->setEnabled(wlaczone);
        w->UstawAktualizacje(stary);
    }
}

void PanelBoczny::ZablokujWtryskiwacz(int parametr, bool zablokowany)
{
    for (LTCzasWtrysku* w : m_wtryski)
        if (w->Prawy()->Parametr().Id == parametr)
            w->Zablokuj(zablokowany);
}

void PanelBoczny::PrzelaczWtryskiwacz(const std::uint8_t* data, int length)
{
    if (!data || length < LTCzasWtrysku::DlugoscRekordu)
        return;
    const int wiersz = data[LTCzasWtrysku::BajtWtryskiwacza];
    const bool stan = data[LTCzasWtrysku::BajtWlaczony] != 0;
    std::vector<bool> stany;
    for (LTCzasWtrysku* w : m_wtryski)
        stany.push_back(w->Przelacznik()->isChecked());
    const int m = m_silnik->OdczytajNastawe(AdresNastawy::TrybPrzelaczaniaWtryskiwaczy).Value;
    stany = ZdarzeniaOkna::PrzelaczWtryskiwacze(std::move(stany), m, wiersz, stan);
    for (std::size_t i = 0; i < m_wtryski.size(); ++i)
        m_wtryski[i]->UstawPrzelacznik(stany[i]);
    m_okno.wyslij(KomendaSilnika::Wtryskiwacze, ZdarzeniaOkna::MaskaWtryskiwaczy(stany));
}

// --- layout ---

PanelBoczny::Uklad PanelBoczny::DopasujUklad(const std::function<int(int rozmiar)>& szerokoscNazw, int najszersza)
{
    najszersza = std::max(najszersza, Szerokosc);
    const int dostepna = m_panel->height() - m_naglowekWtryskow->height() - m_ltstatStacyjka->height()
        - m_ltstatTrybPracy->height() - m_panelLampy->height() - ZapasWysokosci;
    const int wyswietlaczy = static_cast<int>(
        std::count_if(m_parametry.begin(), m_parametry.end(), [](QWidget* w) { return !w->isHidden(); }));
    const int wierszy =
        static_cast<int>(std::count_if(m_wtryski.begin(), m_wtryski.end(), [](QWidget* w) { return !w->isHidden(); }));

    Proba wynik{NajwiekszaCzcionka, 0, 0, Szerokosc, false};
    if (!m_parametry.empty()) {
        LTVisualParamControl* wzor = m_parametry.front();
        // What the panel takes around its displays, whatever its width.
        const int obrzeze = m_panel->width() - wzor->width();
        // The panel width at which a column of this share holds a text this wide.
        const auto szerokoscDla = [&](int tekst, int udzial) {
            return udzial > 0 ? ((tekst + 1) * 100 + udzial - 1) / udzial + obrzeze : najszersza + 1;
        };
        const auto sprobuj = [&](int rozmiar, int granica) {
            wzor->SetFontSize(rozmiar);
            QFont czcionka = wzor->font();
            czcionka.setPointSize(rozmiar);
            const QFontMetrics miara(czcionka);
            QFont pogrubiona = czcionka;
            pogrubiona.setBold(true);
            const QFontMetrics miaraWartosci(pogrubiona);
            // The widest name of the displays shown now: the module's longest name keeps the
            // names of displays that a controller's model hid after the translation, and a
            // column sized by those would differ from the one the same language gives later.
            // The name label's own margin takes from the column too.
            const auto* etykietaNazwy = wzor->findChild<QLabel*>(QStringLiteral("nazwa"));
            const auto* etykietaWartosci = wzor->findChild<QLabel*>(QStringLiteral("wartosc"));
            int nazwa = 0;
            int wartosc = 0;
            for (const LTVisualParamControl* p : m_parametry)
                if (!p->isHidden()) {
                    nazwa = std::max(nazwa, miara.size(Qt::TextSingleLine, p->Nazwa()).width());
                    wartosc = std::max(wartosc, miaraWartosci.horizontalAdvance(p->TekstWartosci()));
                }
            if (etykietaNazwy)
                nazwa += etykietaNazwy->contentsMargins().left() + etykietaNazwy->contentsMargins().right();
            if (etykietaWartosci)
                wartosc += etykietaWartosci->contentsMargins().left() + etykietaWartosci->contentsMargins().right();
            Proba p;
            p.rozmiar = rozmiar;
            // The name longest in letters need not be the widest; the labels must hold the
            // widest.
            p.etykieta =
                std::max(miara.horizontalAdvance(m_jezyk->NajdluzszaNazwa()), szerokoscNazw(rozmiar)) + ZapasEtykiety;
            p.pole = miara.horizontalAdvance(m_jezyk->NajdluzszaOpcja());
            const WygladKontrolek::Kolumny kolumny = wzor->KolumnyUkladu();
            const int dlaNazw = szerokoscDla(nazwa, kolumny[1]);
            p.szerokosc = std::clamp(std::max(dlaNazw, szerokoscDla(wartosc, kolumny[2])), Szerokosc, granica);
            p.miesci = dostepna > wzor->height() * (wyswietlaczy + wierszy) && dlaNazw <= granica;
            return p;
        };
        // The smallest size ends the search when nothing fits.
        for (int rozmiar = NajwiekszaCzcionka;; --rozmiar) {
            wynik = sprobuj(rozmiar, Szerokosc);
            if (wynik.miesci || rozmiar <= NajmniejszaCzcionka)
                break;
        }
        wynik.szerokosc = Szerokosc;
        // A wordier language's names shrink the font below reading size in the panel's own
        // width; a window wider than the program's own lends the panel what its names and
        // values ask for at the largest size up to reading size that then fits.
        if (wynik.rozmiar < CzytelnaCzcionka && najszersza > Szerokosc)
            for (int rozmiar = CzytelnaCzcionka; rozmiar > wynik.rozmiar; --rozmiar)
                if (const Proba p = sprobuj(rozmiar, najszersza); p.miesci) {
                    wynik = p;
                    break;
                }
        wzor->SetFontSize(wynik.rozmiar);
        m_panelParametrow->setFixedHeight(wzor->height() * wyswietlaczy);
    }
    const int rozmiar = wynik.rozmiar;
    UstawSzerokosc(wynik.szerokosc);
    for (LTVisualParamControl* d : m_parametry)
        d->SetFontSize(rozmiar);
    for (LTCzasWtrysku* w : m_wtryski)
        w->UstawRozmiarCzcionki(rozmiar);
    m_ltstatPolaczenie->setFixedWidth(std::max(1, m_ltstatStacyjka->width()));
    m_uklad = {rozmiar, wynik.etykieta, wynik.pole};
    return m_uklad;
}

void PanelBoczny::UstawSzerokosc(int szerokosc)
{
    if (m_panel->width() == szerokosc && m_centralka->width() == szerokosc)
        return;
    m_panel->setFixedWidth(szerokosc);
    // The picture stays centred in the panel, where its click area is measured.
    m_centralka->setFixedWidth(szerokosc);
    // The lights and the pages beside the panel take their new widths now, so what is measured
    // next sees them.
    if (QWidget* okno = m_panel->parentWidget(); okno && okno->layout())
        okno->layout()->activate();
    m_panel->layout()->activate();
}
