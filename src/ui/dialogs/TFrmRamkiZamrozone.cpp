/*
 * Shows freeze-frame records in a grid. Row 0 holds headers, row 1 the working time, rows 2 to 9
 * live values with units and rows from 10 two injection times per cylinder; column 0 holds names
 * and each further column one record. PrzygotujTabele sizes the grid, PokazRamke fills one column
 * and keeps its error code, and WypelnijNaglowki writes names from the language module. Three
 * table views on the grid's own model are laid over its top row, first column and corner and move
 * with it, so the names stay in sight. Choosing a record column shows its error name above.
 */
#include "TFrmRamkiZamrozone.h"

#include "TModulJezyka.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int WierszCzasu = 1;
constexpr int PierwszyWierszWtryskow = 10;
// The last injection row for eight cylinders: 10 + 2 × 8 − 1 = 25.
constexpr int OstatniWiersz = 25;

// Rows 2 to 9: the live parameter named in column 0 and the unit of the value.
struct WierszWartosci
{
    int wiersz;
    int parametr;
    int jednostka;
};

// WypelnijNaglowki names rows 2 to 9 from these parameter numbers; PokazRamke writes the same
// rows' values directly.
constexpr WierszWartosci kWiersze[] = {
    {2, 1, 0}, {3, 3, 1}, {4, 4, 1}, {5, 7, 4}, {6, 8, 4}, {7, 5, 3}, {8, 6, 3}, {9, 2, 2},
};

constexpr int JednostkaCzasuWtrysku = 6;
constexpr int TekstCzasuPracy = 461;

QString Liczba(double v)
{
    // Up to 15 significant digits without trailing zeros: 1.5 gives "1.5" and 0.25 gives "0.25".
    return QString::number(v, 'g', 15);
}

}  // namespace

TFrmRamkiZamrozone::TFrmRamkiZamrozone(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmRamkiZamrozone"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(717, 591);
    setMinimumWidth(380);
    auto* rozklad = new QVBoxLayout(this);
    rozklad->setContentsMargins(0, 0, 0, 0);
    pnlBlad = new QLabel(this);
    pnlBlad->setObjectName(QStringLiteral("pnlBlad"));
    QFont f = pnlBlad->font();
    f.setBold(true);
    pnlBlad->setFont(f);
    pnlBlad->setAlignment(Qt::AlignCenter);
    rozklad->addWidget(pnlBlad);
    // One cell to start with; PrzygotujTabele sets the real row and column counts.
    advsgridRamki = new QTableWidget(1, 1, this);
    advsgridRamki->setObjectName(QStringLiteral("advsgridRamki"));
    advsgridRamki->horizontalHeader()->hide();
    advsgridRamki->verticalHeader()->hide();
    advsgridRamki->setEditTriggers(QAbstractItemView::NoEditTriggers);
    advsgridRamki->setSelectionMode(QAbstractItemView::SingleSelection);
    advsgridRamki->setProperty("Tag", -1);  // not translated by Tag
    // Pixel scrolling keeps the fixed row and column in step with the cells they stand for.
    advsgridRamki->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    advsgridRamki->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    rozklad->addWidget(advsgridRamki, 1);
    // Each view shares the grid's model, so it shows the very same items, and it is parented to
    // the grid, so it can lie over the grid's cells.
    const auto staly = [this] {
        auto* v = new QTableView(advsgridRamki);
        v->setModel(advsgridRamki->model());
        v->horizontalHeader()->hide();
        v->verticalHeader()->hide();
        v->setFrameShape(QFrame::NoFrame);
        v->setFocusPolicy(Qt::NoFocus);
        v->setSelectionMode(QAbstractItemView::NoSelection);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        // Fixed cells look like the window, not like the cells that scroll.
        QPalette p = v->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        v->setPalette(p);
        return v;
    };
    m_wierszStaly = staly();
    m_kolumnaStala = staly();
    m_naroznik = staly();
    // Stacking order: the corner on top, then the name column, then the header row, so the
    // top-left cell is always drawn by the corner view.
    m_kolumnaStala->raise();
    m_naroznik->raise();
    // The header row follows only horizontal scrolling and the name column only vertical
    // scrolling; the corner never scrolls.
    connect(advsgridRamki->horizontalScrollBar(), &QScrollBar::valueChanged, m_wierszStaly->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(advsgridRamki->verticalScrollBar(), &QScrollBar::valueChanged, m_kolumnaStala->verticalScrollBar(),
            &QScrollBar::setValue);
    // Widths and heights are copied to the three views so their cells stay aligned with the
    // grid's, and the views are then placed again.
    connect(advsgridRamki->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int k, int, int szerokosc) {
        for (QTableView* v : {m_wierszStaly, m_kolumnaStala, m_naroznik})
            v->setColumnWidth(k, szerokosc);
        UlozStale();
    });
    connect(advsgridRamki->verticalHeader(), &QHeaderView::sectionResized, this, [this](int w, int, int wysokosc) {
        for (QTableView* v : {m_wierszStaly, m_kolumnaStala, m_naroznik})
            v->setRowHeight(w, wysokosc);
        UlozStale();
    });
    // The viewport's own resize: by then the grid has laid out its scroll bars around it.
    advsgridRamki->viewport()->installEventFilter(this);
    connect(advsgridRamki, &QTableWidget::currentCellChanged, this,
            [this](int wiersz, int kolumna, int staryWiersz, int staraKolumna) {
                // If the old column was 0 or there was no old cell, nothing is restored and no
                // error name is shown. The blocker stops setCurrentCell from calling this handler
                // again.
                if (kolumna == 0) {
                    // Column 0 holds the names: the selection stays where it was.
                    const QSignalBlocker blokada(advsgridRamki);
                    if (staraKolumna > 0)
                        advsgridRamki->setCurrentCell(staryWiersz, staraKolumna);
                    return;
                }
                // The grid gives row then column; advsgridRamkiSelectCell takes column then row.
                advsgridRamkiSelectCell(kolumna, wiersz);
            });
}

void TFrmRamkiZamrozone::UstawTeksty(const TModulJezyka* jezyk, std::function<QString(int)> nazwaBledu)
{
    // The language module is not owned here; the window only keeps the pointer.
    m_jezyk = jezyk;
    m_nazwaBledu = std::move(nazwaBledu);
}

QString TFrmRamkiZamrozone::Jednostka(int numer) const
{
    // Without a language module, the unit is an empty string.
    return m_jezyk ? m_jezyk->NazwaJednostki(numer) : QString();
}

void TFrmRamkiZamrozone::PrzygotujTabele(int cylindrow, int ramek)
{
    // Error codes of earlier records would otherwise show for the new columns.
    m_bledyKolumn.clear();
    m_cylindrow = cylindrow;
    m_ramek = ramek;
    // Two rows per cylinder for every count from 4 to 8, so a 5- or 7-cylinder controller
    // shows its times too.
    if (cylindrow >= 4 && cylindrow <= 8)
        advsgridRamki->setRowCount(PierwszyWierszWtryskow + 2 * cylindrow);
    // One name column plus one column per record: 5 records give 6 columns.
    advsgridRamki->setColumnCount(ramek + 1);
    advsgridRamki->setColumnWidth(0, SzerokoscNazw);
    for (int k = 1; k <= ramek; ++k)
        advsgridRamki->setColumnWidth(k, SzerokoscKolumny);
    advsgridRamki->setRowHeight(0, WysokoscNaglowka);
    WypelnijNaglowki();
    // Every cell except row 0 gets an item and centring, so PokazRamke's values and
    // WypelnijNaglowki's names are centred.
    for (int k = 0; k < advsgridRamki->columnCount(); ++k) {
        for (int w = 1; w < advsgridRamki->rowCount(); ++w) {
            QTableWidgetItem* c = advsgridRamki->item(w, k);
            if (!c) {
                c = new QTableWidgetItem;
                advsgridRamki->setItem(w, k, c);
            }
            c->setTextAlignment(Qt::AlignCenter);
        }
    }
    UlozStale();
}

void TFrmRamkiZamrozone::PokazRamke(int kolumna, const TRamkaZamrozona& r)
{
    // The code is stored even when the column lies outside the grid.
    m_bledyKolumn[kolumna] = r.KodBledu;
    const auto ustaw = [this, kolumna](int wiersz, const QString& tekst) {
        // Cells outside the grid are skipped silently. With 4 cylinders there are 18 rows, so the
        // writes for cylinders 5 to 8 (rows 18 to 25) are dropped.
        if (wiersz >= advsgridRamki->rowCount() || kolumna >= advsgridRamki->columnCount())
            return;
        QTableWidgetItem* c = advsgridRamki->item(wiersz, kolumna);
        if (!c) {
            c = new QTableWidgetItem;
            c->setTextAlignment(Qt::AlignCenter);
            advsgridRamki->setItem(wiersz, kolumna, c);
        }
        c->setText(tekst);
    };
    // Hours padded to four digits, minutes and seconds to two: 12 h 5 min 3 s gives "0012-05-03".
    ustaw(WierszCzasu,
          QStringLiteral("%1-%2-%3")
              .arg(r.Godziny, 4, 10, QLatin1Char('0'))
              .arg(r.Minuty, 2, 10, QLatin1Char('0'))
              .arg(r.Sekundy, 2, 10, QLatin1Char('0')));
    const QString spacja = QStringLiteral(" ");
    // Speed, temperatures and load are printed as whole values; pressure and lambda values go
    // through Liczba.
    ustaw(2, QString::number(r.Obroty) + spacja + Jednostka(0));
    ustaw(3, Liczba(r.Map) + spacja + Jednostka(1));
    ustaw(4, Liczba(r.CisnienieGazu) + spacja + Jednostka(1));
    ustaw(5, Liczba(r.Lambda1) + spacja + Jednostka(4));
    ustaw(6, Liczba(r.Lambda2) + spacja + Jednostka(4));
    ustaw(7, QString::number(r.TemperaturaReduktora) + spacja + Jednostka(3));
    ustaw(8, QString::number(r.TemperaturaGazu) + spacja + Jednostka(3));
    ustaw(9, QString::number(r.Obciazenie) + spacja + Jednostka(2));
    // Cylinder k's two values go to rows 10 + 2k and 11 + 2k from Wtryski[2k] and Wtryski[2k + 1],
    // with two decimals: 3.456 gives "3.46". The second condition holds for every k below 8.
    for (int k = 0; k < 8 && PierwszyWierszWtryskow + 2 * k + 1 <= OstatniWiersz; ++k) {
        ustaw(PierwszyWierszWtryskow + 2 * k,
              QString::number(r.Wtryski[static_cast<std::size_t>(2 * k)], 'f', 2) + spacja
                  + Jednostka(JednostkaCzasuWtrysku));
        ustaw(PierwszyWierszWtryskow + 2 * k + 1,
              QString::number(r.Wtryski[static_cast<std::size_t>(2 * k + 1)], 'f', 2) + spacja
                  + Jednostka(JednostkaCzasuWtrysku));
    }
}

void TFrmRamkiZamrozone::WypelnijNaglowki()
{
    // No alignment is set here; the items made in PrzygotujTabele are already centred.
    const auto ustaw = [this](int wiersz, int kolumna, const QString& tekst) {
        if (wiersz >= advsgridRamki->rowCount() || kolumna >= advsgridRamki->columnCount())
            return;
        QTableWidgetItem* c = advsgridRamki->item(wiersz, kolumna);
        if (!c) {
            c = new QTableWidgetItem;
            advsgridRamki->setItem(wiersz, kolumna, c);
        }
        c->setText(tekst);
    };
    // Without a language module, the old names stay.
    if (m_jezyk) {
        ustaw(0, 0, m_jezyk->TekstDialogu(50));
        for (int k = 1; k < advsgridRamki->columnCount(); ++k)
            ustaw(0, k, m_jezyk->TekstDialogu(51) + QStringLiteral(": ") + QString::number(k));
        ustaw(WierszCzasu, 0, m_jezyk->TekstKomponentu(TekstCzasuPracy));
        for (const WierszWartosci& w : kWiersze)
            ustaw(w.wiersz, 0, m_jezyk->NazwaParametru(w.parametr));
        for (int k = 0; k < 8; ++k) {
            // Cylinder 1's rows 10 and 11 are named by parameters 20 and 28, cylinder 2's by
            // parameters 21 and 29.
            ustaw(PierwszyWierszWtryskow + 2 * k, 0, m_jezyk->NazwaParametru(20 + k));
            ustaw(PierwszyWierszWtryskow + 2 * k + 1, 0, m_jezyk->NazwaParametru(28 + k));
        }
    }
    // Refreshes the error label, whose text may depend on the language too.
    ShowColumnError();
}

void TFrmRamkiZamrozone::ShowColumnError()
{
    // With no current column, or a column without a record, the label keeps its last text.
    const auto it = m_bledyKolumn.find(advsgridRamki->currentColumn());
    if (it == m_bledyKolumn.end() || !m_nazwaBledu)
        return;
    pnlBlad->setText(m_nazwaBledu(it->second));
}

void TFrmRamkiZamrozone::FormShow()
{
    // Selecting the first record's cell emits currentCellChanged, which shows that record's error.
    if (advsgridRamki->rowCount() > 1 && advsgridRamki->columnCount() > 1)
        advsgridRamki->setCurrentCell(1, 1);
    for (int k = 0; k < advsgridRamki->columnCount(); ++k) {
        if (QTableWidgetItem* c = advsgridRamki->item(0, k)) {
            // Bolds the header items again on each show, in case WypelnijNaglowki created new
            // items since the last one.
            QFont f = c->font();
            f.setBold(true);
            c->setFont(f);
        }
    }
    ShowColumnError();
}

void TFrmRamkiZamrozone::advsgridRamkiSelectCell(int kolumna, int wiersz)
{
    (void)wiersz;
    // Column 0 holds names, and a negative column means no cell.
    if (kolumna <= 0)
        return;
    const auto it = m_bledyKolumn.find(kolumna);
    if (it != m_bledyKolumn.end() && m_nazwaBledu)
        pnlBlad->setText(m_nazwaBledu(it->second));
}

void TFrmRamkiZamrozone::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    FormShow();
}

void TFrmRamkiZamrozone::UlozStale()
{
    const QRect v = advsgridRamki->viewport()->geometry();
    // Each size is capped at the viewport, so no fixed view reaches past the visible area.
    const int nazwy = std::min(advsgridRamki->columnWidth(0), v.width());
    const int naglowek = std::min(advsgridRamki->rowHeight(0), v.height());
    // No longer than the grid's cells, so the empty room beyond them stays the grid's.
    const int kolumny = std::min(advsgridRamki->horizontalHeader()->length(), v.width());
    const int wiersze = std::min(advsgridRamki->verticalHeader()->length(), v.height());
    m_wierszStaly->setGeometry(v.x(), v.y(), kolumny, naglowek);
    m_kolumnaStala->setGeometry(v.x(), v.y(), nazwy, wiersze);
    m_naroznik->setGeometry(v.x(), v.y(), nazwy, naglowek);
    // Repeats the grid's scroll positions, since the connections pass on only changes made after
    // the views were placed.
    m_wierszStaly->horizontalScrollBar()->setValue(advsgridRamki->horizontalScrollBar()->value());
    m_kolumnaStala->verticalScrollBar()->setValue(advsgridRamki->verticalScrollBar()->value());
}

bool TFrmRamkiZamrozone::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // Resizing the viewport moves its edges, so the fixed views are placed again.
    if (obiekt == advsgridRamki->viewport() && zdarzenie->type() == QEvent::Resize)
        UlozStale();
    return QDialog::eventFilter(obiekt, zdarzenie);
}

void TFrmRamkiZamrozone::changeEvent(QEvent* zdarzenie)
{
    QDialog::changeEvent(zdarzenie);
    // Headers are re-filled only when a language module has been given.
    if (zdarzenie->type() == QEvent::LanguageChange && m_jezyk)
        WypelnijNaglowki();
}
