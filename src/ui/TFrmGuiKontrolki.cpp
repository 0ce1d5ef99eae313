// The main window's generated controls: the side panel's displays, the injector rows, the
// setting editors and the car-information fields, their layout and the central-unit picture.

#include "TFrmGui.h"

#include "LTCarInfoControl.h"
#include "LTCzasWtrysku.h"
#include "LTKontrolkaNastawy1.h"
#include "LTVisualParamControl.h"
#include "LTVisualStatusControl.h"
#include "ListaRozwijana.h"
#include "WygladKontrolek.h"
#include "OknaProgramu.h"
#include "TFrmOpoznieniePrzelaczenia.h"
#include "TFrmSzybkiStart.h"
#include "TFrmUstawieniaAA.h"
#include "TFrmUstawieniaDzwieku.h"
#include "TFrmUstawieniaObrotow.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QTextEdit>
#include <QComboBox>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

namespace {

constexpr int KomendaBenzyna = 59;

// The side panel's live displays in their fixed order: style 0, then style 1.
struct OpisParametru
{
    int styl;
    int id;
};
constexpr OpisParametru kParametry[] = {
    {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}, {0, 11}, {0, 19}, {0, 12},
    {1, 14}, {1, 16}, {1, 17}, {1, 18},
};

// Injector rows: petrol time 20 + j on the left, gas time 28 + j on the right.
constexpr int LiczbaWierszyWtrysku = 8;
constexpr int PierwszyCzasBenzyny = 20;
constexpr int PierwszyCzasGazu = 28;
// Where a row that comes back is put: below the others.
constexpr int PozycjaPonizej = 400;

// The setting editors in creation order; the parent is a member of the window or the host
// panel of one of its windows.
enum class Rodzic {
    UstawieniaAuta,
    KonfiguracjaInstalacji,
    Adaptacja,
    PrzelaczenieGaz,
    OpoznieniePrzelaczenia,
    PrzelaczenieBenzyna,
    SrednicaDyszy,
    Kalibracja,
    UstawieniaDzwieku,
    UstawieniaObrotow,
    SzybkiStart,
    UstawieniaAA,
};
struct OpisNastawy
{
    Rodzic rodzic;
    int adres;
    int styl;
};
constexpr OpisNastawy kNastawy[] = {
    {Rodzic::UstawieniaAuta, 0, 0},   {Rodzic::UstawieniaAuta, 4, 4},   {Rodzic::UstawieniaAuta, 1, 1},
    {Rodzic::UstawieniaAuta, 5, 0},   {Rodzic::UstawieniaAuta, 2, 1},   {Rodzic::UstawieniaAuta, 6, 0},
    {Rodzic::UstawieniaAuta, 3, 5},   {Rodzic::UstawieniaAuta, 7, 1},
    {Rodzic::KonfiguracjaInstalacji, 8, 0},  {Rodzic::KonfiguracjaInstalacji, 12, 0},
    {Rodzic::KonfiguracjaInstalacji, 63, 0}, {Rodzic::KonfiguracjaInstalacji, 13, 0},
    {Rodzic::KonfiguracjaInstalacji, 9, 4},  {Rodzic::KonfiguracjaInstalacji, 15, 4},
    {Rodzic::Adaptacja, 184, 4},      {Rodzic::Adaptacja, 176, 1},
    {Rodzic::KonfiguracjaInstalacji, 39, 4},
    {Rodzic::PrzelaczenieGaz, 32, 1}, {Rodzic::PrzelaczenieGaz, 36, 1}, {Rodzic::PrzelaczenieGaz, 33, 1},
    {Rodzic::PrzelaczenieGaz, 125, 0}, {Rodzic::PrzelaczenieGaz, 37, 0}, {Rodzic::PrzelaczenieGaz, 34, 5},
    {Rodzic::PrzelaczenieGaz, 35, 1}, {Rodzic::PrzelaczenieGaz, 177, 4},
    {Rodzic::OpoznieniePrzelaczenia, 38, 1},
    {Rodzic::PrzelaczenieBenzyna, 40, 1}, {Rodzic::PrzelaczenieBenzyna, 44, 1},
    {Rodzic::PrzelaczenieBenzyna, 41, 1}, {Rodzic::PrzelaczenieBenzyna, 45, 1},
    {Rodzic::PrzelaczenieBenzyna, 42, 1}, {Rodzic::PrzelaczenieBenzyna, 46, 1},
    {Rodzic::PrzelaczenieBenzyna, 183, 1}, {Rodzic::PrzelaczenieBenzyna, 182, 1},
    {Rodzic::SrednicaDyszy, 11, 1},
    {Rodzic::Kalibracja, 48, 1},      {Rodzic::Kalibracja, 49, 1},
    {Rodzic::UstawieniaDzwieku, 180, 0},
    {Rodzic::UstawieniaObrotow, 181, 0},
    {Rodzic::SzybkiStart, 178, 1},
    {Rodzic::UstawieniaAA, 187, 1},
};

// Car-information fields: kind, style (0 list, 1 edit box) and the panel's index in pInfo
// (-1: pnlReduktor).
struct OpisInformacji
{
    int rodzaj;
    int styl;
    int panel;
};
constexpr OpisInformacji kInformacje[] = {
    {1, 1, 0}, {2, 0, 1}, {3, 0, 2}, {4, 1, 3}, {5, 1, 4}, {6, 1, 5}, {7, 1, 6}, {9, 1, 7}, {8, 1, -1},
};
constexpr int PoleModelu = 3;  // the car-information field of the models
constexpr int WierszyListy = 20;
constexpr int SzerokoscInformacji = 50;

// Editors with measures of their own in the layout: font size, label width, edit width.
struct StaleWymiary
{
    int adres;
    int czcionka;
    int etykieta;
    int pole;
};
constexpr StaleWymiary kStaleWymiary[] = {
    {180, 11, 100, 150}, {181, 11, 150, 50}, {38, 9, 150, 50}, {178, 9, 150, 50}, {187, 9, 150, 50},
};

// The central-unit picture and its click area, in picture pixels (edges included).
constexpr int SzerokoscCentralki = 104;
constexpr int WysokoscCentralki = 84;
constexpr QRect kObszarCentralki{63, 40, 34, 34};

constexpr int ZapasWysokosci = 20;
constexpr int ZapasEtykiety = 5;
// The calibration page's line of editors keeps at least one editor's height.
constexpr int WysokoscLiniiEdytorow = 30;

void dodaj(QWidget* rodzic, QWidget* kontrolka, bool naGorze = false, int pozycja = -1)
{
    if (!rodzic->layout())
        return;
    if (auto* box = qobject_cast<QBoxLayout*>(rodzic->layout())) {
        if (naGorze)
            box->insertWidget(std::max(0, pozycja), kontrolka);
        else
            box->addWidget(kontrolka);
    } else {
        rodzic->layout()->addWidget(kontrolka);
    }
}

// Moves a row below the other rows of its panel.
void przeniesNaKoniec(QWidget* wiersz)
{
    if (auto* box = qobject_cast<QBoxLayout*>(wiersz->parentWidget() ? wiersz->parentWidget()->layout() : nullptr)) {
        box->removeWidget(wiersz);
        box->addWidget(wiersz);
    }
    wiersz->move(wiersz->x(), PozycjaPonizej);
}

}  // namespace

void TFrmGui::UtworzKontrolki()
{
    m_ltstatPolaczenie = UtworzKontrolkeStatusu(0, pnlCentralkaStanPolaczenia, Qt::AlignBottom,
                                                QStringLiteral("ltstatPolaczenie"));
    m_ltstatTrybPracy = UtworzKontrolkeStatusu(1, pnlBocznyGlowny, Qt::AlignTop, QStringLiteral("ltstatTrybPracy"));
    m_ltstatStacyjka = UtworzKontrolkeStatusu(2, pnlBocznyGlowny, Qt::AlignTop, QStringLiteral("ltstatStacyjka"));

    for (const auto& p : kParametry) {
        LTVisualParamControl* d = UtworzKontrolkeParametru(p.styl, p.id, scrbxParametryBiezace);
        if (p.id == 19)
            m_parametr19 = d;
        else if (p.id == 12)
            m_parametr12 = d;
        else if (p.id == 8)
            m_parametr8 = d;
    }

    for (int j = 0; j < LiczbaWierszyWtrysku; ++j)
        UtworzCzasWtrysku(PierwszyCzasBenzyny + j, PierwszyCzasGazu + j);

    auto rodzic = [this](Rodzic r) -> QWidget* {
        switch (r) {
        case Rodzic::UstawieniaAuta: return grdpnlUstawieniaAuta;
        case Rodzic::KonfiguracjaInstalacji: return grdpnlKonfiguracjaInstalacji;
        case Rodzic::Adaptacja: return pnlAdaptacja;
        case Rodzic::PrzelaczenieGaz: return grdpnlPrzelaczenieGaz;
        case Rodzic::OpoznieniePrzelaczenia: return m_okna->OpoznieniePrzelaczenia()->Panel1;
        case Rodzic::PrzelaczenieBenzyna: return grdpnlPrzelaczenieBenzyna;
        case Rodzic::SrednicaDyszy: return pnlSrednicaDyszy;
        case Rodzic::Kalibracja: return grdpnlKalibracja;
        case Rodzic::UstawieniaDzwieku: return m_okna->UstawieniaDzwieku()->GridPanel1;
        case Rodzic::UstawieniaObrotow: return m_okna->UstawieniaObrotow()->GridPanel1;
        case Rodzic::SzybkiStart: return m_okna->SzybkiStart()->Panel1;
        case Rodzic::UstawieniaAA: return m_okna->UstawieniaAA()->Panel1;
        }
        return nullptr;
    };
    for (const auto& n : kNastawy)
        UtworzKontrolkeNastawy(n.styl, n.adres, rodzic(n.rodzic));

    for (const auto& i : kInformacje) {
        LTCarInfoControl* c = UtworzInformacjeAuta(
            i.styl, i.rodzaj, i.panel < 0 ? pnlReduktor : pInfo[static_cast<std::size_t>(i.panel)], SzerokoscInformacji);
        // A chosen model must not count as a chosen make: that would refill the model list and
        // take the user's choice away.
        if (i.rodzaj == PoleModelu)
            c->UstawZdarzeniaListy(false);
    }
}

LTVisualStatusControl* TFrmGui::UtworzKontrolkeStatusu(int rodzaj, QWidget* rodzic, Qt::Alignment wyrownanie,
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
        s->OnClick = [this] { PrzelaczNaBenzyne(); };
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
    // Top-aligned displays stack in creation order above the panel's other parts.
    const int naGorze = static_cast<int>(std::count_if(m_statusy.begin(), m_statusy.end(),
                                                       [rodzic](QWidget* w) { return w->parentWidget() == rodzic; }));
    dodaj(rodzic, s, wyrownanie.testFlag(Qt::AlignTop), naGorze);
    m_statusy.push_back(s);
    return s;
}

LTVisualParamControl* TFrmGui::UtworzKontrolkeParametru(int styl, int id, QWidget* rodzic)
{
    auto* d = new LTVisualParamControl(rodzic, styl);
    d->setObjectName(QStringLiteral("LTParametrBiezacy") + QString::number(id));
    const TParametrBiezacy p = m_silnik->OdczytajParametrBiezacy(id);
    d->UstawParametr(p);
    d->SetName(m_jezyk->NazwaParametru(id));
    d->SetValue(0.0);
    d->setVisible(p.Shown);
    d->LayoutNoMarker2();
    d->OnKomunikat = [this](int s, int c, int n, int v, void* o, const std::uint8_t* dd, int l) {
        ObsluzKomunikat(s, c, n, v, o, dd, l);
    };
    dodaj(rodzic, d);
    m_parametry.push_back(d);
    return d;
}

LTCzasWtrysku* TFrmGui::UtworzCzasWtrysku(int idLewy, int idPrawy)
{
    auto* w = new LTCzasWtrysku(pnlCzasWtryskuKontrolki);
    w->setObjectName(QStringLiteral("LTCzasWtrysku") + QString::number(idPrawy));
    w->UstawParametry(m_silnik->OdczytajParametrBiezacy(idLewy), m_silnik->OdczytajParametrBiezacy(idPrawy));
    w->Lewy()->setObjectName(QStringLiteral("LTParametrBiezacy") + QString::number(idLewy));
    w->Prawy()->setObjectName(QStringLiteral("LTParametrBiezacy") + QString::number(idPrawy));
    w->Lewy()->LayoutNoMarker();
    w->Prawy()->LayoutNoMarker();
    w->OnKomunikat = [this](int s, int c, int n, int v, void* o, const std::uint8_t* d, int l) {
        ObsluzKomunikat(s, c, n, v, o, d, l);
    };
    dodaj(pnlCzasWtryskuKontrolki, w);
    m_wtryski.push_back(w);
    return w;
}

LTKontrolkaNastawy1* TFrmGui::UtworzKontrolkeNastawy(int styl, int adres, QWidget* rodzic)
{
    auto* e = new LTKontrolkaNastawy1(rodzic);
    e->UstawZegar(m_zegar);
    TNastawa n = m_silnik->OdczytajNastawe(adres);
    n.Address = adres;  // a setting missing from the table still names its editor
    e->UstawNastawe(styl, n);
    e->setObjectName(LTKontrolkaNastawy1::PrefiksNazwy + QString::number(adres));
    e->OnKomunikat = [this](int s, int c, int nr, int v, void* o, const std::uint8_t* d, int l) {
        ObsluzKomunikat(s, c, nr, v, o, d, l);
    };
    dodaj(rodzic, e);
    m_nastawy.push_back(e);
    return e;
}

LTCarInfoControl* TFrmGui::UtworzInformacjeAuta(int styl, int rodzaj, QWidget* rodzic, int szerokosc)
{
    (void)szerokosc;  // the field fills its panel; widths come from the layout
    auto* c = new LTCarInfoControl(rodzic);
    c->Setup(styl, rodzaj);
    if (styl == LTCarInfoControl::Lista)
        ListaRozwijana::UstawWiersze(c->ListaRozwijana(), WierszyListy);
    c->OnKomunikat = [this](int s, int k, int n, int v, void* o, const std::uint8_t* d, int l) {
        ObsluzKomunikat(s, k, n, v, o, d, l);
    };
    dodaj(rodzic, c);
    m_informacjeAuta.push_back(c);
    return c;
}

void TFrmGui::PolaczEdytoryObrotow()
{
    LTKontrolkaNastawy1* przelaczenie = Edytor(36);
    LTKontrolkaNastawy1* minimum = Edytor(44);
    if (!przelaczenie || !minimum)
        return;
    przelaczenie->UstawPartnera(minimum);
    minimum->UstawPartnera(przelaczenie);
    przelaczenie->Nastawa().Min = minimum->Nastawa().Value;
    minimum->Nastawa().Max = przelaczenie->Nastawa().Value;
}

LTKontrolkaNastawy1* TFrmGui::Edytor(int adres) const
{
    for (LTKontrolkaNastawy1* e : m_nastawy)
        if (e->Numer() == adres)
            return e;
    return nullptr;
}

LTVisualParamControl* TFrmGui::WyswietlaczParametru(int id) const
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

void TFrmGui::UstawWidocznoscNastawAdaptacji()
{
    LTKontrolkaNastawy1* e184 = Edytor(184);
    LTKontrolkaNastawy1* e176 = Edytor(176);
    if (!e184 || !e176)
        return;
    if (m_silnik->OdczytajNastawe(63).Value != 0) {
        e184->show();
        e176->hide();
    } else {
        e184->hide();
        e176->setVisible(m_silnik->OdczytajNastawe(176).Flags != 0);
    }
}

void TFrmGui::UstawLiczbeWtryskiwaczy(int liczba)
{
    for (int i = 0; i < static_cast<int>(m_wtryski.size()); ++i) {
        LTCzasWtrysku* w = m_wtryski[static_cast<std::size_t>(i)];
        if (i >= liczba) {
            // An ordinary change: a switch that was on reports it.
            if (w->Przelacznik()->isChecked())
                w->Przelacznik()->click();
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

void TFrmGui::PokazCzasyWtrysku(int liczba)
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

QString TFrmGui::TekstParametru(int id) const
{
    const TParametrBiezacy p = m_silnik->OdczytajParametrBiezacy(id);
    // The side panel's own text, so a gauge and the panel never differ.
    return WygladKontrolek::TekstWartosci(p, p.Value, true, false, 0);
}

void TFrmGui::PrzelaczNaBenzyne()
{
    if (!m_silnik->CzyPolaczony()) {
        PokazBrakPolaczenia();
        return;
    }
    if (!KalibracjaTrwa())
        WyslijDoSilnika(KomendaBenzyna);
}

bool TFrmGui::WObszarzeCentralki(QPoint pozycja, QSize rozmiarKontrolki)
{
    const int lewo = (rozmiarKontrolki.width() - SzerokoscCentralki) / 2;
    const int gora = (rozmiarKontrolki.height() - WysokoscCentralki) / 2;
    const QPoint wObrazie(std::abs(pozycja.x() - lewo), std::abs(pozycja.y() - gora));
    return kObszarCentralki.contains(wObrazie);
}

void TFrmGui::imgCentralkaMouseMove(QPoint pozycja)
{
    rchEdtHint->clear();
    centralUnitHot = WObszarzeCentralki(pozycja, imgCentralka->size());
    imgCentralka->setCursor(centralUnitHot && !KalibracjaTrwa() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TFrmGui::imgCentralkaMouseDown()
{
    if (!centralUnitHot)
        return;
    PrzelaczNaBenzyne();
}

bool TFrmGui::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // The layout timer's measure of the nozzle diameter's panel is taken again once the fields
    // have their width: a page that was never shown has no laid-out width yet.
    if (obiekt == grdpnlParametryG1 && zdarzenie->type() == QEvent::Resize)
        pnlSrednicaDyszy->setFixedWidth(std::max(1, grdpnlParametryG1->width() / 2));
    if (obiekt == imgCentralka) {
        if (zdarzenie->type() == QEvent::MouseMove)
            imgCentralkaMouseMove(static_cast<QMouseEvent*>(zdarzenie)->position().toPoint());
        else if (zdarzenie->type() == QEvent::MouseButtonPress)
            imgCentralkaMouseDown();
    }
    return QMainWindow::eventFilter(obiekt, zdarzenie);
}

void TFrmGui::tmrResizeTimer()
{
    if (m_ukladTrwa)
        return;
    m_ukladTrwa = true;
    tmrResize.stop();
    setUpdatesEnabled(false);

    pnlSrednicaDyszy->setFixedWidth(std::max(1, grdpnlParametryG1->width() / 2));
    m_ltstatPolaczenie->setFixedWidth(std::max(1, m_ltstatStacyjka->width()));
    grdpnlKalibracja->setFixedHeight(std::max(WysokoscLiniiEdytorow, grdpnlUstawieniaAuta->height() / 4));

    const int dostepna = pnlBocznyGlowny->height() - pnlCzasWtryskuNaglowek->height() - m_ltstatStacyjka->height() -
                         m_ltstatTrybPracy->height() - Panel1->height() - ZapasWysokosci;
    const int wyswietlaczy = static_cast<int>(
        std::count_if(m_parametry.begin(), m_parametry.end(), [](QWidget* w) { return !w->isHidden(); }));
    const int wierszy = static_cast<int>(
        std::count_if(m_wtryski.begin(), m_wtryski.end(), [](QWidget* w) { return !w->isHidden(); }));

    int rozmiar = NajwiekszaCzcionka;
    int etykieta = 0;
    int pole = 0;
    if (!m_parametry.empty()) {
        LTVisualParamControl* wzor = m_parametry.front();
        for (rozmiar = NajwiekszaCzcionka;; --rozmiar) {
            wzor->SetFontSize(rozmiar);
            QFont czcionka = wzor->font();
            czcionka.setPointSize(rozmiar);
            const QFontMetrics miara(czcionka);
            const int nazwa = miara.horizontalAdvance(m_jezyk->NajdluzszaNazwaParametru);
            // The name longest in letters need not be the widest; the labels must hold the
            // widest.
            etykieta = miara.horizontalAdvance(m_jezyk->NajdluzszaNazwa());
            for (const LTKontrolkaNastawy1* e : m_nastawy)
                etykieta = std::max(etykieta, e->SzerokoscNazwy(rozmiar));
            etykieta += ZapasEtykiety;
            pole = miara.horizontalAdvance(m_jezyk->NajdluzszaOpcja());
            const int kolumnaNazwy = wzor->width() * wzor->KolumnyUkladu()[1] / 100;
            const bool miesci = dostepna > wzor->height() * (wyswietlaczy + wierszy) && nazwa < kolumnaNazwy;
            // The smallest size ends the search when nothing fits.
            if (miesci || rozmiar <= NajmniejszaCzcionka)
                break;
        }
        scrbxParametryBiezace->setFixedHeight(wzor->height() * wyswietlaczy);
    }
    for (LTVisualParamControl* d : m_parametry)
        d->SetFontSize(rozmiar);
    for (LTCzasWtrysku* w : m_wtryski)
        w->UstawRozmiarCzcionki(rozmiar);
    for (LTCarInfoControl* c : m_informacjeAuta)
        c->SetLayout(rozmiar, etykieta, pole);
    for (LTKontrolkaNastawy1* e : m_nastawy) {
        const auto stale = std::find_if(std::begin(kStaleWymiary), std::end(kStaleWymiary),
                                        [e](const StaleWymiary& s) { return s.adres == e->Numer(); });
        if (stale != std::end(kStaleWymiary))
            e->UstawRozmiar(stale->czcionka, stale->etykieta, stale->pole);
        else
            e->UstawRozmiar(rozmiar, etykieta, pole);
    }
    layoutFontSize = rozmiar;
    layoutLabelWidth = etykieta;
    layoutEditWidth = pole;
    advgridOBD->setColumnWidth(1, std::max(0, advgridOBD->width() - advgridOBD->columnWidth(0) -
                                                   advgridOBD->columnWidth(2) - advgridOBD->columnWidth(3) - 25));
    setUpdatesEnabled(true);
    m_ukladTrwa = false;
}
