#include "StronaFirmware.h"

#include "IdentyfikacjaSterownika.h"
#include "KomunikatyLacza.h"
#include "Prompts.h"
#include "SterownikInformacje.h"
#include "TFrmAktualizacjaOprogramowania.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

namespace Tekst {
constexpr int Tytul = 0;
constexpr int BrakPolaczenia = 3;
constexpr int WgracOprogramowanie = 20;
constexpr int AktualizacjaZakonczona = 39;
constexpr int AktualizacjaPrzerwana = 40;
constexpr int AktualizacjaNieukonczona = 70;
}  // namespace Tekst

namespace Dialog {
constexpr int BootloaderCzeka = 18;
constexpr int BootloaderPracuje = 19;
constexpr int BootloaderBlad = 20;
constexpr int TytulOkna = 17;
}  // namespace Dialog

constexpr int CzekanieNaBenzyne = 1;  // section 14

// Tags of the page's captions.
constexpr int TagInformacje = 723;
constexpr int TagPostep = 724;
constexpr int TagObrazy = 725;
constexpr int TagWgraj = 721;

constexpr int OkresCzekania = 100;
constexpr int OpoznieniePrzycisku = 1000;

// Windows colour values of the program-state cell.
constexpr QColor Zielony(0, 255, 0);
constexpr QColor Czerwony(255, 0, 0);

QTableWidgetItem* komorka(const QString& tekst)
{
    auto* k = new QTableWidgetItem(tekst);
    k->setTextAlignment(Qt::AlignCenter);
    k->setFlags(k->flags() & ~Qt::ItemIsEditable);
    return k;
}

}  // namespace

StronaFirmware::StronaFirmware(QWidget* glowne, QWidget* panel, Okno okno)
    : QObject(glowne), m_glowne(glowne), m_okno(std::move(okno))
{
    m_tmrCzekanie.setInterval(OkresCzekania);
    m_tmrPrzycisk.setInterval(OpoznieniePrzycisku);
    connect(&m_tmrCzekanie, &QTimer::timeout, this, [this] { TykCzekania(); });
    connect(&m_tmrPrzycisk, &QTimer::timeout, this, [this] { PrzyciskGotowy(); });
    m_okno.zegar->Przejmij(m_tmrCzekanie);
    m_okno.zegar->Przejmij(m_tmrPrzycisk);

    m_okienko = new TFrmAktualizacjaOprogramowania(glowne);
    m_okienko->PrzyjmijPanel(panel);
    Zbuduj(panel);
    // The window stays open while an upload runs.
    m_okienko->CzyMoznaZamknac = [this] { return !m_wysylanie; };
}

StronaFirmware::~StronaFirmware()
{
    m_tmrCzekanie.stop();
    m_tmrPrzycisk.stop();
    // The window holds the page's widgets.
    delete m_okienko.data();
}

void StronaFirmware::Zbuduj(QWidget* panel)
{
    auto* rozklad = panel->layout() ? panel->layout() : new QVBoxLayout(panel);

    m_sterownik = new QTableWidget(1, 3, panel);
    m_sterownik->setObjectName(QStringLiteral("advsgridInformacjeSterownik"));
    m_sterownik->setProperty("Tag", TagInformacje);
    m_sterownik->setHorizontalHeaderLabels(
        {QStringLiteral("Controller"), QStringLiteral("Program status"), QStringLiteral("Actual firmware")});
    m_sterownik->verticalHeader()->hide();
    m_sterownik->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sterownik->setMaximumHeight(60);
    rozklad->addWidget(m_sterownik);

    m_obrazy = new QTableWidget(1, 3, panel);
    m_obrazy->setObjectName(QStringLiteral("advSgridDostepneAkutalizacje"));
    m_obrazy->setProperty("Tag", TagObrazy);
    m_obrazy->setHorizontalHeaderLabels(
        {QStringLiteral("Controller"), QStringLiteral("Release date"), QStringLiteral("Version")});
    m_obrazy->verticalHeader()->hide();
    m_obrazy->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_obrazy->setSelectionMode(QAbstractItemView::SingleSelection);
    m_obrazy->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rozklad->addWidget(m_obrazy);
    // Each grid shares its width out among its columns whenever its width changes.
    m_sterownik->installEventFilter(this);
    m_obrazy->installEventFilter(this);

    // Stays until an upload completes: the controller's program may be incomplete meanwhile.
    m_nieukonczona = new QLabel(panel);
    m_nieukonczona->setObjectName(QStringLiteral("lblAktualizacjaNieukonczona"));
    m_nieukonczona->setProperty("Tag", -1);
    m_nieukonczona->setWordWrap(true);
    m_nieukonczona->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-weight: bold;"));
    m_nieukonczona->hide();
    rozklad->addWidget(m_nieukonczona);

    m_ramkaPostepu = new QGroupBox(m_okno.tekstKomponentu(TagPostep), panel);
    m_ramkaPostepu->setObjectName(QStringLiteral("GroupBox7"));
    m_ramkaPostepu->setProperty("Tag", TagPostep);
    auto* postep = new QVBoxLayout(m_ramkaPostepu);
    m_postep = new QProgressBar(m_ramkaPostepu);
    m_postep->setObjectName(QStringLiteral("pbarPostepAktualizacji"));
    m_postep->setRange(0, 100);
    m_postep->setValue(0);
    postep->addWidget(m_postep);
    rozklad->addWidget(m_ramkaPostepu);

    m_wgraj = new QPushButton(m_okno.tekstKomponentu(TagWgraj), panel);
    m_wgraj->setObjectName(QStringLiteral("btnWgrajAktualizacje"));
    m_wgraj->setProperty("Tag", TagWgraj);
    rozklad->addWidget(m_wgraj);

    connect(m_wgraj, &QPushButton::clicked, this, [this] { Wgraj(); });
    // The button follows the user's choice of an image once its hold after opening is over.
    connect(m_obrazy->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!WybranyWiersz())
            m_wgraj->setEnabled(false);
        else if (!m_tmrPrzycisk.isActive() && !Zajety())
            m_wgraj->setEnabled(true);
    });
}

bool StronaFirmware::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (zdarzenie->type() == QEvent::Resize) {
        if (obiekt == m_sterownik)
            m_sterownik->horizontalHeader()->setDefaultSectionSize(std::max(1, m_sterownik->width() / 3 - 3));
        else if (obiekt == m_obrazy)
            m_obrazy->horizontalHeader()->setDefaultSectionSize(std::max(1, (m_obrazy->width() - 22) / 3));
    }
    return QObject::eventFilter(obiekt, zdarzenie);
}

void StronaFirmware::Odswiez(bool pokaz)
{
    const SterownikInformacje& info = m_okno.informacje();

    // The controller row.
    QString stan = QStringLiteral("OK");
    QString wersja;
    QColor kolor = Zielony;
    if (m_okno.wBootloaderze()) {
        switch (info.BajtBootloadera) {
        case 0:
        case 255:
            stan = m_okno.tekstDialogu(Dialog::BootloaderCzeka);
            break;
        case 1:
            stan = m_okno.tekstDialogu(Dialog::BootloaderPracuje);
            break;
        case 2:
            stan = m_okno.tekstDialogu(Dialog::BootloaderBlad);
            break;
        default:
            stan = QStringLiteral("??");
            break;
        }
        wersja = QStringLiteral("??");
        if (info.BajtBootloadera != 0 && info.BajtBootloadera != 255)
            kolor = Czerwony;
    } else {
        wersja = IdentyfikacjaSterownika::TekstWersji(info.WersjaPierwsza, info.LiczbaCylindrow, info.WersjaCzwarta,
                                                      info.GeneracjaProtokolu);
    }
    m_sterownik->setItem(0, 0, komorka(IdentyfikacjaSterownika::NazwaModelu(info.SeriaModelu, info.IndeksModelu)));
    auto* komorkaStanu = komorka(stan);
    komorkaStanu->setBackground(kolor);
    m_sterownik->setItem(0, 1, komorkaStanu);
    m_sterownik->setItem(0, 2, komorka(wersja));
    DopasujSiatki();

    // The notice follows the language.
    if (!m_nieukonczona->isHidden())
        m_nieukonczona->setText(m_okno.komunikat(Tekst::AktualizacjaNieukonczona));

    // An upload asked for or in progress keeps the list it started from.
    if (Zajety()) {
        if (pokaz)
            PokazOkno();
        return;
    }

    // The images on disk; the program's working folder is left as it is.
    const WyborObrazow wybor = WybierzObrazy(CzytajObrazy(foldery.isEmpty() ? FolderyOprogramowania() : foldery), info);

    // The image grid, latest first.
    m_obrazy->setEnabled(true);
    m_obrazy->clearContents();
    m_obrazy->clearSelection();
    m_wiersze = wybor.obrazy;
    m_obrazy->setSelectionMode(m_wiersze.empty() ? QAbstractItemView::NoSelection : QAbstractItemView::SingleSelection);
    m_obrazy->setRowCount(std::max<int>(1, static_cast<int>(m_wiersze.size())));
    for (int i = 0; i < static_cast<int>(m_wiersze.size()); ++i) {
        const auto& o = m_wiersze[static_cast<std::size_t>(i)];
        m_obrazy->setItem(i, 0, komorka(IdentyfikacjaSterownika::NazwaModelu(o.Bajt20, o.IndeksModelu)));
        m_obrazy->setItem(i, 1, komorka(o.DataWydania + QLatin1Char(' ') + o.CzasWydania));
        m_obrazy->setItem(i, 2, komorka(IdentyfikacjaSterownika::TekstWersji(o.Bajt18, o.Bajt19, o.Bajt17, o.Wersja)));
    }
    if (wybor.zaznaczony >= 0)
        m_obrazy->selectRow(wybor.zaznaczony);
    DopasujSiatki();

    // Without a chosen image there is nothing to upload.
    if (!WybranyWiersz())
        m_wgraj->setEnabled(false);

    // The window, with the upload button held back a moment so a stray click does not start it.
    if (pokaz || wybor.nowszyIstnieje)
        PokazOkno();
}

void StronaFirmware::PokazOkno()
{
    m_wgraj->setEnabled(false);
    m_okienko->setWindowTitle(m_okno.tekstDialogu(Dialog::TytulOkna));
    if (!m_okienko->isVisible()) {
        // A hidden window's layout keeps the sizes of its last showing: the grids may
        // have grown since.
        m_obrazy->parentWidget()->updateGeometry();
        m_okienko->layout()->invalidate();
        m_okienko->adjustSize();
        m_okienko->move(m_glowne->geometry().center() - m_okienko->rect().center());
        m_okienko->show();
    }
    m_tmrPrzycisk.start();
}

void StronaFirmware::PrzyciskGotowy()
{
    m_tmrPrzycisk.stop();
    PrzyciskPoZajeciu();
}

bool StronaFirmware::Zajety() const
{
    return m_wysylanie || m_tmrCzekanie.isActive();
}

void StronaFirmware::PrzyciskPoZajeciu()
{
    if (!Zajety() && !m_tmrPrzycisk.isActive() && WybranyWiersz())
        m_wgraj->setEnabled(true);
}

void StronaFirmware::PokazNieukonczona(bool pokaz)
{
    if (pokaz)
        m_nieukonczona->setText(m_okno.komunikat(Tekst::AktualizacjaNieukonczona));
    m_nieukonczona->setVisible(pokaz);
}

std::optional<std::size_t> StronaFirmware::WybranyWiersz() const
{
    const auto zaznaczone = m_obrazy->selectionModel()->selectedRows();
    if (zaznaczone.isEmpty())
        return std::nullopt;
    const int w = zaznaczone.front().row();
    if (w < 0 || w >= static_cast<int>(m_wiersze.size()))
        return std::nullopt;
    return static_cast<std::size_t>(w);
}

void StronaFirmware::RamkaBiezaca()
{
    // Only with an image chosen: a click without one would send the car to petrol for nothing.
    // Not while an upload is asked for: the wait for petrol comes with live data.
    if (!m_wgraj->isEnabled() && !m_tmrPrzycisk.isActive() && !Zajety() && WybranyWiersz()) {
        m_wgraj->setEnabled(true);
        m_wgraj->setText(m_okno.tekstKomponentu(TagWgraj));
    }
}

void StronaFirmware::ZamknijOkno()
{
    if (m_okienko && m_okienko->isVisible())
        m_okienko->close();
}

void StronaFirmware::DopasujSiatki()
{
    // The grids share their width equally among their columns (the resize filter above), so
    // each grid is kept wide enough for three columns of its widest header or cell text.
    const auto najszerszy = [](const QTableWidget* siatka) {
        const QFontMetrics naglowek(siatka->horizontalHeader()->font());
        const QFontMetrics komorki(siatka->font());
        const int margines = 2 * siatka->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, siatka);
        // A cell's text keeps the focus frame's margin and a pixel on either side, and the grid
        // line takes a pixel of the column, or the text wraps.
        const int marginesKomorki =
            2 * (siatka->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, siatka) + 1)
            + (siatka->showGrid() ? 1 : 0);
        int w = 0;
        for (int k = 0; k < siatka->columnCount(); ++k) {
            if (const QTableWidgetItem* h = siatka->horizontalHeaderItem(k))
                w = std::max(w, naglowek.horizontalAdvance(h->text()) + margines);
            for (int r = 0; r < siatka->rowCount(); ++r)
                if (const QTableWidgetItem* c = siatka->item(r, k))
                    w = std::max(w, komorki.horizontalAdvance(c->text()) + std::max(margines, marginesKomorki));
        }
        return w;
    };
    const int ramka = 2 * m_sterownik->frameWidth();
    m_sterownik->setMinimumWidth(3 * (najszerszy(m_sterownik) + 3) + ramka);
    m_obrazy->setMinimumWidth(3 * najszerszy(m_obrazy) + 22 + ramka);

    // The open window keeps a minimum width of its own (its caption's), so its layout no longer
    // widens it when the grids grow: it is widened here. A hidden one is sized when shown.
    if (m_okienko->isVisible()) {
        m_obrazy->parentWidget()->updateGeometry();
        m_okienko->layout()->invalidate();
        m_okienko->layout()->activate();
        const int potrzebna = m_okienko->minimumSizeHint().width();
        if (m_okienko->minimumWidth() < potrzebna)
            m_okienko->setMinimumWidth(potrzebna);
        if (m_okienko->width() < potrzebna)
            m_okienko->resize(potrzebna, m_okienko->height());
    }
}

void StronaFirmware::Wgraj()
{
    // The console reaches this without the button: a second start would send the controller
    // into its boot loader again and begin the pages anew.
    if (Zajety())
        return;
    if (!m_okno.polaczony()) {
        Prompts::instance().warning(m_okienko, m_okno.komunikat(Tekst::Tytul), m_okno.komunikat(Tekst::BrakPolaczenia));
        return;
    }
    // The console reaches this without the button: with no image chosen nothing is asked and
    // the car is not sent to petrol for an upload that cannot start.
    if (!WybranyWiersz())
        return;
    if (!Prompts::instance().question(m_okienko, m_okno.komunikat(Tekst::Tytul),
                                      m_okno.komunikat(Tekst::WgracOprogramowanie)))
        return;
    // The box let the event loop run: the choice may have gone, or an upload begun.
    const std::optional<std::size_t> w = WybranyWiersz();
    if (!w || Zajety())
        return;
    m_potwierdzony = m_wiersze[*w].Sciezka;
    m_wgraj->setEnabled(false);
    if (!GotowyDoAktualizacji())
        m_okno.naBenzyne();
    m_tmrCzekanie.start();
}

bool StronaFirmware::GotowyDoAktualizacji() const
{
    // A controller waiting in its boot loader sends no live data and drives no gas injector,
    // so the car is on petrol already.
    return m_okno.naBenzynie() || m_okno.wBootloaderze();
}

void StronaFirmware::TykCzekania()
{
    // Without the controller the car never reports petrol: the upload is not begun.
    if (!m_okno.polaczony()) {
        m_tmrCzekanie.stop();
        m_postep->setValue(0);
        m_okno.czyscKomunikat();
        PrzyciskPoZajeciu();
        return;
    }
    if (!GotowyDoAktualizacji()) {
        const int nastepna = m_postep->value() + 1;
        m_postep->setValue(nastepna > m_postep->maximum() ? 0 : nastepna);
        m_okno.panelKomunikatow(m_okno.tekst14(CzekanieNaBenzyne));
        return;
    }
    m_postep->setValue(0);
    m_okno.czyscKomunikat();
    m_tmrCzekanie.stop();
    WgrajWybrany();
}

void StronaFirmware::WgrajWybrany()
{
    m_okno.zapiszZmiane();
    m_wysylanie = true;
    m_obrazy->setEnabled(false);
    // A refused image ends with message 112 from the event loop, which frees the page again.
    m_okno.wgraj(m_potwierdzony);
}

void StronaFirmware::Postep(int code, int number)
{
    switch (code) {
    case KomunikatLacza::StartAktualizacji:
        m_postep->setMaximum(number);
        break;
    case KomunikatLacza::StronaPotwierdzona:
        m_postep->setValue(number);
        break;
    case KomunikatLacza::KoniecAktualizacji:
        m_postep->setValue(0);
        // Every end frees the page, so no window waits for an upload that is over.
        m_wysylanie = false;
        m_obrazy->setEnabled(true);
        PrzyciskPoZajeciu();
        if (number == KoniecAktualizacji::Wyslana) {
            PokazNieukonczona(false);
            m_okienko->close();
            PokazKoniec(number);
        } else if (number == KoniecAktualizacji::BrakPotwierdzenia || number == KoniecAktualizacji::Przerwana) {
            // The upload stopped short: the controller's program may be incomplete, and only a
            // whole upload puts that right.
            PokazNieukonczona(true);
            PokazKoniec(number);
        }
        // An image that could not be read asks nothing: nothing was written, and the window
        // stays with its list, free to close or to try again.
        break;
    default:
        break;
    }
}

void StronaFirmware::PokazKoniec(int numer)
{
    // The end comes inside the link's tick: a box opened there would hold the link until it
    // is answered, and the controller would wait in its boot loader for the way out.
    QMetaObject::invokeMethod(
        this,
        [this, numer] {
            if (numer == KoniecAktualizacji::Wyslana) {
                Prompts::instance().information(m_glowne, m_okno.komunikat(Tekst::Tytul),
                                                m_okno.komunikat(Tekst::AktualizacjaZakonczona));
            } else if (numer == KoniecAktualizacji::Przerwana) {
                // The controller is gone: there is nothing to try again with until it is back.
                Prompts::instance().warning(m_okienko, m_okno.komunikat(Tekst::Tytul),
                                            m_okno.komunikat(Tekst::AktualizacjaNieukonczona));
            } else if (Prompts::instance().question(m_okienko, m_okno.komunikat(Tekst::Tytul),
                                                    m_okno.komunikat(Tekst::AktualizacjaPrzerwana))) {
                Wgraj();
            } else {
                m_okienko->close();
            }
        },
        Qt::QueuedConnection);
}
