// The firmware page: the controller's model and firmware, the images that fit it, and the
// start and the end of an upload.

#include "TFrmGui.h"

#include "IdentyfikacjaSterownika.h"
#include "Prompts.h"
#include "TFrmAktualizacjaOprogramowania.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"

#include <QGroupBox>
#include <QMetaObject>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int KomendaBenzyna = 59;
// The change history's kind of a firmware change.
constexpr int RodzajZmianyOprogramowania = 4;

namespace Tekst {
constexpr int Tytul = 0;
constexpr int BrakPolaczenia = 3;
constexpr int WgracOprogramowanie = 20;
constexpr int AktualizacjaZakonczona = 39;
constexpr int AktualizacjaPrzerwana = 40;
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

void TFrmGui::ZbudujStroneFirmware()
{
    auto* rozklad = pnlFirmWare->layout() ? pnlFirmWare->layout() : new QVBoxLayout(pnlFirmWare);

    advsgridInformacjeSterownik = new QTableWidget(1, 3, pnlFirmWare);
    advsgridInformacjeSterownik->setObjectName(QStringLiteral("advsgridInformacjeSterownik"));
    advsgridInformacjeSterownik->setProperty("Tag", TagInformacje);
    advsgridInformacjeSterownik->setHorizontalHeaderLabels(
        {QStringLiteral("Controller"), QStringLiteral("Program status"), QStringLiteral("Actual firmware")});
    advsgridInformacjeSterownik->verticalHeader()->hide();
    advsgridInformacjeSterownik->setEditTriggers(QAbstractItemView::NoEditTriggers);
    advsgridInformacjeSterownik->setMaximumHeight(60);
    rozklad->addWidget(advsgridInformacjeSterownik);

    advSgridDostepneAkutalizacje = new QTableWidget(1, 3, pnlFirmWare);
    advSgridDostepneAkutalizacje->setObjectName(QStringLiteral("advSgridDostepneAkutalizacje"));
    advSgridDostepneAkutalizacje->setProperty("Tag", TagObrazy);
    advSgridDostepneAkutalizacje->setHorizontalHeaderLabels(
        {QStringLiteral("Controller"), QStringLiteral("Release date"), QStringLiteral("Version")});
    advSgridDostepneAkutalizacje->verticalHeader()->hide();
    advSgridDostepneAkutalizacje->setSelectionBehavior(QAbstractItemView::SelectRows);
    advSgridDostepneAkutalizacje->setSelectionMode(QAbstractItemView::SingleSelection);
    advSgridDostepneAkutalizacje->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rozklad->addWidget(advSgridDostepneAkutalizacje);
    // Each grid shares its width out among its columns whenever its width changes.
    advsgridInformacjeSterownik->installEventFilter(this);
    advSgridDostepneAkutalizacje->installEventFilter(this);

    GroupBox7 = new QGroupBox(m_jezyk ? m_jezyk->TekstKomponentu(TagPostep) : QString(), pnlFirmWare);
    GroupBox7->setObjectName(QStringLiteral("GroupBox7"));
    GroupBox7->setProperty("Tag", TagPostep);
    auto* postep = new QVBoxLayout(GroupBox7);
    pbarPostepAktualizacji = new QProgressBar(GroupBox7);
    pbarPostepAktualizacji->setObjectName(QStringLiteral("pbarPostepAktualizacji"));
    pbarPostepAktualizacji->setRange(0, 100);
    pbarPostepAktualizacji->setValue(0);
    postep->addWidget(pbarPostepAktualizacji);
    rozklad->addWidget(GroupBox7);

    btnWgrajAktualizacje = new QPushButton(m_jezyk ? m_jezyk->TekstKomponentu(TagWgraj) : QString(), pnlFirmWare);
    btnWgrajAktualizacje->setObjectName(QStringLiteral("btnWgrajAktualizacje"));
    btnWgrajAktualizacje->setProperty("Tag", TagWgraj);
    rozklad->addWidget(btnWgrajAktualizacje);

    connect(btnWgrajAktualizacje, &QPushButton::clicked, this, [this] { btnWgrajAktualizacjeClick(); });
    connect(&tmrFirmware, &QTimer::timeout, this, [this] { tmrFirmwareTimer(); });
    connect(&tmrAktualizacjaPrzyciskONLINE, &QTimer::timeout, this, [this] { tmrAktualizacjaPrzyciskONLINETimer(); });

    // The window stays open while an upload runs.
    FrmAktualizacjaOprogramowania->CzyMoznaZamknac = [this] { return !uploadBusy; };
}

QString TFrmGui::NazwaModeluObrazu(const InformacjePlikOrvoImg& obraz) const
{
    return IdentyfikacjaSterownika::NazwaModelu(obraz.Bajt20, obraz.IndeksModelu);
}

QString TFrmGui::WersjaObrazu(const InformacjePlikOrvoImg& obraz) const
{
    return IdentyfikacjaSterownika::TekstWersji(obraz.Bajt18, obraz.Bajt19, obraz.Bajt17, obraz.Wersja);
}

void TFrmGui::OdswiezStroneFirmware(bool pokaz)
{
    const SterownikInformacje& info = m_silnik->Informacje;

    // The controller row.
    QString stan = QStringLiteral("OK");
    QString wersja;
    QColor kolor = Zielony;
    if (m_silnik->WBootloaderze) {
        switch (info.BajtBootloadera) {
        case 0:
        case 255: stan = m_jezyk->TekstDialogu(Dialog::BootloaderCzeka); break;
        case 1: stan = m_jezyk->TekstDialogu(Dialog::BootloaderPracuje); break;
        case 2: stan = m_jezyk->TekstDialogu(Dialog::BootloaderBlad); break;
        default: stan = QStringLiteral("??"); break;
        }
        wersja = QStringLiteral("??");
        if (info.BajtBootloadera != 0 && info.BajtBootloadera != 255)
            kolor = Czerwony;
    } else {
        wersja = IdentyfikacjaSterownika::TekstWersji(info.WersjaPierwsza, info.LiczbaCylindrow, info.WersjaCzwarta,
                                                      info.GeneracjaProtokolu);
    }
    advsgridInformacjeSterownik->setItem(0, 0, komorka(IdentyfikacjaSterownika::NazwaModelu(info.SeriaModelu, info.IndeksModelu)));
    auto* komorkaStanu = komorka(stan);
    komorkaStanu->setBackground(kolor);
    advsgridInformacjeSterownik->setItem(0, 1, komorkaStanu);
    advsgridInformacjeSterownik->setItem(0, 2, komorka(wersja));
    DopasujSiatkiFirmware();

    // An upload in progress keeps the list it started from.
    if (uploadBusy)
        return;

    // 3.-5. The images on disk; the program's working folder is left as it is.
    const WyborObrazow wybor =
        WybierzObrazy(CzytajObrazy(firmwareFolders.isEmpty() ? FolderyOprogramowania() : firmwareFolders), info);

    // The image grid, latest first.
    advSgridDostepneAkutalizacje->setEnabled(true);
    advSgridDostepneAkutalizacje->clearContents();
    advSgridDostepneAkutalizacje->clearSelection();
    firmwareRows = wybor.obrazy;
    advSgridDostepneAkutalizacje->setSelectionMode(firmwareRows.empty() ? QAbstractItemView::NoSelection
                                                                        : QAbstractItemView::SingleSelection);
    advSgridDostepneAkutalizacje->setRowCount(std::max<int>(1, static_cast<int>(firmwareRows.size())));
    for (int i = 0; i < static_cast<int>(firmwareRows.size()); ++i) {
        const auto& o = firmwareRows[static_cast<std::size_t>(i)];
        advSgridDostepneAkutalizacje->setItem(i, 0, komorka(NazwaModeluObrazu(o)));
        advSgridDostepneAkutalizacje->setItem(i, 1, komorka(o.DataWydania + QLatin1Char(' ') + o.CzasWydania));
        advSgridDostepneAkutalizacje->setItem(i, 2, komorka(WersjaObrazu(o)));
    }
    if (wybor.zaznaczony >= 0)
        advSgridDostepneAkutalizacje->selectRow(wybor.zaznaczony);
    DopasujSiatkiFirmware();

    // Without an image there is nothing to choose or upload.
    if (firmwareRows.empty())
        btnWgrajAktualizacje->setEnabled(false);

    // The window, with the upload button held back a moment so a stray click does not start it.
    if (pokaz || wybor.nowszyIstnieje) {
        btnWgrajAktualizacje->setEnabled(false);
        FrmAktualizacjaOprogramowania->setWindowTitle(m_jezyk->TekstDialogu(Dialog::TytulOkna));
        if (!FrmAktualizacjaOprogramowania->isVisible()) {
            FrmAktualizacjaOprogramowania->adjustSize();
            FrmAktualizacjaOprogramowania->move(geometry().center() - FrmAktualizacjaOprogramowania->rect().center());
            FrmAktualizacjaOprogramowania->show();
        }
        tmrAktualizacjaPrzyciskONLINE.start();
    }
}

void TFrmGui::tmrAktualizacjaPrzyciskONLINETimer()
{
    tmrAktualizacjaPrzyciskONLINE.stop();
    if (!firmwareRows.empty())
        btnWgrajAktualizacje->setEnabled(true);
}

void TFrmGui::Aktulizacjaoprogramowania1Click()
{
    if (!m_silnik->CzyPolaczony()) {
        PokazBrakPolaczenia();
        return;
    }
    OdswiezStroneFirmware(true);
}

void TFrmGui::DopasujSiatkiFirmware()
{
    // The grids share their width equally among their columns (the resize handlers below), so
    // each grid is kept wide enough for three columns of its widest header or cell text.
    const auto najszerszy = [](const QTableWidget* siatka) {
        const QFontMetrics naglowek(siatka->horizontalHeader()->font());
        const QFontMetrics komorki(siatka->font());
        const int margines = 2 * siatka->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, siatka);
        int w = 0;
        for (int k = 0; k < siatka->columnCount(); ++k) {
            if (const QTableWidgetItem* h = siatka->horizontalHeaderItem(k))
                w = std::max(w, naglowek.horizontalAdvance(h->text()) + margines);
            for (int r = 0; r < siatka->rowCount(); ++r)
                if (const QTableWidgetItem* c = siatka->item(r, k))
                    w = std::max(w, komorki.horizontalAdvance(c->text()) + margines);
        }
        return w;
    };
    const int ramka = 2 * advsgridInformacjeSterownik->frameWidth();
    advsgridInformacjeSterownik->setMinimumWidth(3 * (najszerszy(advsgridInformacjeSterownik) + 3) + ramka);
    advSgridDostepneAkutalizacje->setMinimumWidth(3 * najszerszy(advSgridDostepneAkutalizacje) + 22 + ramka);
}

void TFrmGui::advsgridInformacjeSterownikResize()
{
    advsgridInformacjeSterownik->horizontalHeader()->setDefaultSectionSize(
        std::max(1, advsgridInformacjeSterownik->width() / 3 - 3));
}

void TFrmGui::advSgridDostepneAkutalizacjeResize()
{
    advSgridDostepneAkutalizacje->horizontalHeader()->setDefaultSectionSize(
        std::max(1, (advSgridDostepneAkutalizacje->width() - 22) / 3));
}

void TFrmGui::btnWgrajAktualizacjeClick()
{
    if (!m_silnik->CzyPolaczony()) {
        Prompts::instance().warning(FrmAktualizacjaOprogramowania, m_jezyk->Komunikat(Tekst::Tytul),
                                    m_jezyk->Komunikat(Tekst::BrakPolaczenia));
        return;
    }
    if (!Prompts::instance().question(FrmAktualizacjaOprogramowania, m_jezyk->Komunikat(Tekst::Tytul),
                                      m_jezyk->Komunikat(Tekst::WgracOprogramowanie)))
        return;
    if (!GotowyDoAktualizacji())
        WyslijDoSilnika(KomendaBenzyna);
    tmrFirmware.start();
}

bool TFrmGui::GotowyDoAktualizacji() const
{
    // A controller waiting in its boot loader sends no live data and drives no gas injector,
    // so the car is on petrol already.
    return onPetrol || m_silnik->WBootloaderze;
}

void TFrmGui::tmrFirmwareTimer()
{
    if (!GotowyDoAktualizacji()) {
        const int nastepna = pbarPostepAktualizacji->value() + 1;
        pbarPostepAktualizacji->setValue(nastepna > pbarPostepAktualizacji->maximum() ? 0 : nastepna);
        pnlKomunikaty->setText(m_jezyk->Tekst14(CzekanieNaBenzyne));
        return;
    }
    pbarPostepAktualizacji->setValue(0);
    tmrCzyscKomunikatTimer();
    tmrFirmware.stop();
    WgrajWybranaAktualizacje();
}

void TFrmGui::WgrajWybranaAktualizacje()
{
    const int wiersz = advSgridDostepneAkutalizacje->currentRow();
    const auto zaznaczone = advSgridDostepneAkutalizacje->selectionModel()->selectedRows();
    const int w = zaznaczone.isEmpty() ? wiersz : zaznaczone.front().row();
    if (w < 0 || w >= static_cast<int>(firmwareRows.size()))
        return;  // no image chosen: nothing to upload
    ZapiszZmianeWHistorii(RodzajZmianyOprogramowania);
    uploadBusy = true;
    advSgridDostepneAkutalizacje->setEnabled(false);
    // A refused image ends with message 112 from the event loop, which clears uploadBusy again.
    m_silnik->Sterownik()->AktualizujOprogramowanie(firmwareRows[static_cast<std::size_t>(w)].Sciezka);
}

void TFrmGui::PostepAktualizacji(int code, int number)
{
    switch (code) {
    case 110:
        pbarPostepAktualizacji->setMaximum(number);
        break;
    case 111:
        pbarPostepAktualizacji->setValue(number);
        break;
    case 112:
        pbarPostepAktualizacji->setValue(0);
        // Every end frees the page, so no window waits for an upload that is over.
        uploadBusy = false;
        advSgridDostepneAkutalizacje->setEnabled(true);
        if (number == TSterownik::KoniecAktualizacji::Wyslana) {
            FrmAktualizacjaOprogramowania->close();
            PokazKoniecAktualizacji(number);
        } else if (number == TSterownik::KoniecAktualizacji::BrakPotwierdzenia) {
            PokazKoniecAktualizacji(number);
        }
        // Any other end (an image that could not be read, a connection restarted under the
        // upload) asks nothing: the window stays with its list, free to close or to try again.
        break;
    default:
        break;
    }
}

void TFrmGui::PokazKoniecAktualizacji(int numer)
{
    // The end comes inside the link's tick: a box opened there would hold the link until it
    // is answered, and the controller would wait in its boot loader for the way out.
    QMetaObject::invokeMethod(
        this,
        [this, numer] {
            if (numer == TSterownik::KoniecAktualizacji::Wyslana) {
                Prompts::instance().information(this, m_jezyk->Komunikat(Tekst::Tytul),
                                                m_jezyk->Komunikat(Tekst::AktualizacjaZakonczona));
            } else if (Prompts::instance().question(FrmAktualizacjaOprogramowania, m_jezyk->Komunikat(Tekst::Tytul),
                                                    m_jezyk->Komunikat(Tekst::AktualizacjaPrzerwana))) {
                btnWgrajAktualizacjeClick();
            } else {
                FrmAktualizacjaOprogramowania->close();
            }
        },
        Qt::QueuedConnection);
}
