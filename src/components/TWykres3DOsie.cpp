// The map chart's axes and grids: the axes of the flat views, the headers of the map tables,
// the correction grid with its cell painter, the correction curves' axes and the mixture scale.

#include "TWykres3D.h"

#include "AdresyNastaw.h"

#include "ArytmetykaWykresu.h"
#include "TWykres3DRysowanie.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <functional>

using namespace GeometriaWykresu;
using namespace RysowanieWykresu;
using ArytmetykaWykresu::Obetnij;
using Rzecz = ArytmetykaWykresu::Rzecz;

namespace {

// Cells of the correction grid painted as the chart paints its tables: fixed cells in the button
// face, a data cell in the colour of its value, the selection of the focused grid framed in
// magenta, black text in the font of the chart's table grid, never cut short by an ellipsis.
class MalarzKomorek : public QStyledItemDelegate
{
public:
    // The grid is passed as the delegate's QObject parent, so the grid deletes it. The size
    // callback is called again on every paint, so fonts follow layout changes without rebuilding
    // the delegate.
    MalarzKomorek(QTableWidget* siatka, std::function<int()> wielkosc)
        : QStyledItemDelegate(siatka), m_siatka(siatka), m_wielkosc(std::move(wielkosc))
    { }

    // Row 0 and column 0 are the fixed cells. Text is drawn at a point rather than in a rectangle
    // with alignment, so Qt never elides it.
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        const QRect r = o.rect;
        const bool staly = i.row() == 0 || i.column() == 0;
        const QVariant tlo = i.data(Qt::BackgroundRole);
        // A data cell without a BackgroundRole brush, such as one not yet filled by
        // wypelnijSiatke, falls back to the button face like the fixed cells.
        const QColor wypelnienie = staly || !tlo.isValid() ? m_siatka->palette().color(QPalette::Button)
                                                           : tlo.value<QBrush>().color();
        p->save();
        // The clip keeps the magenta frame and any text that still overflows after shrinking
        // inside this cell.
        p->setClipRect(r);
        // The frame is the 2 px magenta ring left uncovered when the inner rectangle is filled
        // again. It appears only on data cells and only while the grid has focus.
        if (!staly && m_siatka->hasFocus() && o.state.testFlag(QStyle::State_Selected)) {
            p->fillRect(r, QColor(255, 0, 255));
            p->fillRect(r.adjusted(2, 2, -2, -2), wypelnienie);
        } else {
            p->fillRect(r, wypelnienie);
        }
        // Font size min(row height, column width) / 2, text from min / 3 - 4 below the cell's top.
        const int m = m_wielkosc();
        const QString tekst = i.data().toString();
        QFont f = o.font;
        // The value is kept at 1 or more because the size callback can return 0 when no layout
        // sizes are set yet.
        f.setPointSize(std::max(1, m / 2));
        // Labels wider than their cells ("ms/rpm", "6300") get a smaller font, the same for every
        // fixed cell, so each shows whole.
        const QString najszerszy = i.row() == 0 && i.column() == 0 ? tekst
                                                                   : najszerszaEtykieta(f, i.row() == 0, staly, tekst);
        // The starting size is remembered so that the placement below can tell whether the loop
        // shrank the font.
        const int rozmiar = f.pointSize();
        // The loop compares against width - 2 because the text starts 1 px in from the left.
        // Example: "6300" measuring 34 px in a 30 px cell loses one point per pass until it fits
        // or reaches 1 pt.
        while (f.pointSize() > 1 && QFontMetrics(f).horizontalAdvance(najszerszy) > r.width() - 2)
            f.setPointSize(f.pointSize() - 1);
        p->setFont(f);
        p->setPen(Qt::black);
        const QFontMetrics miara = p->fontMetrics();
        // Unshrunk text keeps the chart's own offset from the cell's top. Shrunk text is centred
        // vertically using the smaller font's height instead.
        const int gora = f.pointSize() == rozmiar ? r.top() - 4 + m / 3 : r.top() + (r.height() - miara.height()) / 2;
        // drawText takes a baseline, so the ascent is added to the intended top.
        p->drawText(QPoint(r.left() + 1, gora + miara.ascent()), tekst);
        p->restore();
    }

private:
    // The widest label of the header row (wiersz) or the header column, or the cell's own text.
    QString najszerszaEtykieta(const QFont& f, bool wiersz, bool staly, const QString& tekst) const
    {
        // Data cells are sized by their own text only.
        if (!staly)
            return tekst;
        const QFontMetrics miara(f);
        QString najszerszy;
        const int n = wiersz ? m_siatka->columnCount() : m_siatka->rowCount();
        // The loop starts at 1 to skip the corner cell, and missing items are skipped. With no
        // items the result is an empty string, which measures 0 px wide.
        for (int k = 1; k < n; ++k)
            if (const QTableWidgetItem* it = wiersz ? m_siatka->item(0, k) : m_siatka->item(k, 0))
                if (miara.horizontalAdvance(it->text()) > miara.horizontalAdvance(najszerszy))
                    najszerszy = it->text();
        return najszerszy;
    }

    QTableWidget* m_siatka;
    std::function<int()> m_wielkosc;
};

// The correction grid with the live operating point drawn over its cells.
class SiatkaZKursorem : public QTableWidget
{
public:
    // The callback paints the operating point over the cells.
    SiatkaZKursorem(QWidget* rodzic, std::function<void(QPainter&)> kursor)
        : QTableWidget(rodzic), m_kursor(std::move(kursor))
    { }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // The base paint runs first so the cursor lands on top of the cells. Reversing the order
        // would hide it.
        QTableWidget::paintEvent(e);
        // QTableWidget paints into its viewport, so the cursor uses viewport coordinates, which
        // scroll with the cells.
        QPainter p(viewport());
        m_kursor(p);
    }

private:
    std::function<void(QPainter&)> m_kursor;
};

}  // namespace

void TWykres3D::rysujOsiePlaskie(QPainter& p)
{
    const auto& u = uklad_;
    const int widok = model_.AktualnyWidok();
    const bool szeroki = zakresX_ == 255;
    pioro(p, Szary);
    p.setBrush(Blekit);
    // prostokat excludes its right and bottom edges, so the +2 and +1 let the filled box cover the
    // axis lines at lewy + szerokosc and dol.
    p.drawRect(prostokat(u.lewy, u.dol - u.wysokosc - 1, u.lewy + u.szerokosc + 2, u.dol + 1));
    pioro(p, Srebrny, 1, Qt::DotLine);
    // These are dotted lines at 1/5 to 4/5 of the height. Integer division can leave them a pixel
    // apart from an even spacing.
    for (int j = 1; j <= 4; ++j)
        p.drawLine(u.lewy, u.dol - j * u.wysokosc / 5, u.lewy + u.szerokosc, u.dol - j * u.wysokosc / 5);
    // When zakresX_ is 255 there are five vertical lines at j·0.1957 of the width, passed through
    // Obetnij. With a 500 px width they fall about 98 px apart. Otherwise there are four lines at
    // fifths.
    for (int j = 1; j <= (szeroki ? 5 : 4); ++j) {
        const int x = szeroki ? u.lewy + Obetnij(j * u.szerokosc * static_cast<Rzecz>(0.1957))
                              : u.lewy + j * u.szerokosc / 5;
        p.drawLine(x, u.dol - u.wysokosc, x, u.dol);
    }
    // A solid line at 2/5 of the height is drawn in view 0, or in any view while Algorytm is 0.
    if (widok == 0 || nastawa(AdresNastawy::Algorytm) == 0) {
        pioro(p, Srebrny);
        p.drawLine(u.lewy, u.dol - 2 * u.wysokosc / 5, u.lewy + u.szerokosc, u.dol - 2 * u.wysokosc / 5);
    }
    pioro(p, Szary);
    p.setBrush(Qt::white);
    // The pen is switched back and forth for each marker: a grey 6 px tick below the axis, then a
    // black label shifted 4 px left.
    for (const auto& z : ZnacznikiCzasu(u.lewy, u.szerokosc, zakresX_, szeroki)) {
        p.drawLine(z.pozycja, u.dol, z.pozycja, u.dol + 6);
        p.setPen(Qt::black);
        tekst(p, z.pozycja - 4, u.dol + 6, z.etykieta);
        pioro(p, Szary);
    }
    const auto& t = model_.Teksty();
    p.setPen(Qt::black);
    // t[2] is right-aligned to the axis end plus 8 px, 20 px below the axis.
    tekst(p, u.lewy + u.szerokosc - p.fontMetrics().horizontalAdvance(t[2]) + 8, u.dol + 20, t[2]);
    // Each label gets a 6 px tick left of the axis. The text ends at that tick and is raised 6 px
    // so it is centred on it.
    const auto lewaEtykieta = [&](int y, const QString& s) {
        pioro(p, Szary);
        p.drawLine(u.lewy, y, u.lewy - 6, y);
        p.setPen(Qt::black);
        tekst(p, u.lewy - 6 - p.fontMetrics().horizontalAdvance(s), y - 6, s);
    };
    QString tytul;
    if (widok == 0 || widok == 4) {
        // Labels sit at 20, 40 and 60 % of the height with values pr/5 - 8, giving -4, 0 and +4.
        // Only the top one gets an explicit "+".
        for (int pr = 20; pr <= 60; pr += 20)
            lewaEtykieta(u.dol - pr * u.wysokosc / 100,
                         (pr == 60 ? QStringLiteral("+") : QString()) + QString::number(pr / 5 - 8));
        tytul = t[16] + QStringLiteral("-") + t[17] + QStringLiteral("[ms]");
    } else {
        double f = 1.0;
        // f scales the 0 to 100 labels only in view 1 with bit 2 of OpcjeMapy set. Example:
        // TypSilnika 1 gives f = 0.02, so the top label reads 2.
        if (widok == 1 && (nastawa(AdresNastawy::OpcjeMapy) & 2))
            f = nastawa(AdresNastawy::TypSilnika) == 1 ? 0.02 : 0.01;
        for (int pr = 0; pr <= 100; pr += 10)
            lewaEtykieta(u.dol - pr * u.wysokosc / 100, Ogolny(static_cast<double>(pr * static_cast<Rzecz>(f))));
        // The title's choice between t[3] and t[1] tests the same bit in every view except view 3,
        // while f changes only in view 1.
        tytul = widok == 3 ? t[4] : ((nastawa(AdresNastawy::OpcjeMapy) & 2) ? t[3] : t[1]);
    }
    p.setPen(Qt::black);
    tekst(p, u.lewy - 22, u.dol - u.wysokosc - 20, tytul);
    // With Algorytm 0, labels 0 to 2.5 in steps of 0.5 (m·0.1) go right of the plot. Each gets a
    // tick at the left edge at the same height.
    if (nastawa(AdresNastawy::Algorytm) == 0) {
        for (int m = 0; m <= 25; m += 5) {
            const int y = u.dol - m * u.wysokosc / 25;
            pioro(p, Szary);
            p.drawLine(u.lewy, y, u.lewy - 6, y);
            p.setPen(Qt::black);
            tekst(p, u.lewy + u.szerokosc + 8, y - 6, Format01(m * 0.1));
        }
        tekst(p, u.lewy + u.szerokosc - p.fontMetrics().horizontalAdvance(t[5]) + 8, u.dol - u.wysokosc - 20, t[5]);
    } else if (nastawa(AdresNastawy::Algorytm) == 1) {
        rysujSkaleMieszanki(p);
    }
    const bool mnoznikTabeli = widok == 4 && zazn(MapaModel::PrzMnoznik);
    // The two centred captions appear only when the plot is at least 151 px wide, in view 0 or in
    // view 4 with the multiplier button on.
    if (u.szerokosc >= 151 && (widok == 0 || mnoznikTabeli)) {
        p.setBrush(Blekit);
        p.setPen(Qt::black);
        const int srodek = u.lewy + u.szerokosc / 2;
        tekst(p, srodek - p.fontMetrics().horizontalAdvance(t[6]) / 2, u.dol - 6 * u.wysokosc / 10 + 1, t[6]);
        tekst(p, srodek - p.fontMetrics().horizontalAdvance(t[7]) / 2, u.dol - 2 * u.wysokosc / 10 - 13, t[7]);
    }
    // The legend pairs "----" strokes coloured from the first petrol and first gas colours. The
    // second entry starts 8 px after the first entry's measured width.
    if (u.szerokosc >= 151) {
        const QString a = QStringLiteral("----") + t[16];
        p.setPen(kolorW(model_.KolorBenzyny()[0]));
        tekst(p, u.lewy, u.dol + 20, a);
        p.setPen(kolorW(model_.KolorGazu()[0]));
        tekst(p, u.lewy + p.fontMetrics().horizontalAdvance(a) + 8, u.dol + 20, QStringLiteral("----") + t[17]);
    }
}

void TWykres3D::rysujNaglowkiTabeli(QPainter& p)
{
    const auto& u = uklad_;
    pioro(p, Szary);
    p.setBrush(Qt::white);
    // The white backdrop spans Kolumny + 1 columns and Wiersze + 1 rows, so the header row and
    // column fit alongside the data cells.
    p.drawRect(prostokat(u.siatkaLewy, u.siatkaDol + 1, u.siatkaLewy + u.szerokoscKolumny * (Kolumny + 1) + 1,
                         u.siatkaDol - u.wysokoscWiersza * (Wiersze + 1)));
    const auto& t = model_.Teksty();
    const QString a = t[static_cast<std::size_t>(model_.Przyciski()[7].tekst)];
    const QString b = t[static_cast<std::size_t>(model_.Przyciski()[8].tekst)];
    QString rog;
    // With buttons 7 and 8 both on, the corner shows their first letters joined by "-". With one
    // on, it shows that button's first three letters. With neither, it is empty.
    if (zazn(7) && zazn(8))
        rog = a.left(1) + QStringLiteral("-") + b.left(1);
    else if (zazn(7))
        rog = a.left(3);
    else if (zazn(8))
        rog = b.left(3);
    // Header cells are addressed with -1 for the row or column outside the data range.
    rysujKomorke(p, -1, -1, rog, 0);
    for (int c = 0; c < Kolumny; ++c)
        rysujKomorke(p, c, -1, QString::number(((c + PodstawaKolumn + 1) * KrokKolumn) * 10), 0);
    // The row scale's top value P is 2 or 1 when bit 2 of OpcjeMapy is set, otherwise 100.
    // Example: P = 100 and Wiersze = 10 give labels 10, 20, … 100.
    const double P = (nastawa(AdresNastawy::OpcjeMapy) & 2) ? (nastawa(AdresNastawy::TypSilnika) == 1 ? 2.0 : 1.0)
                                                            : 100.0;
    for (int r = 0; r < Wiersze; ++r)
        rysujKomorke(p, -1, r, Ogolny(static_cast<double>((r + 1) * static_cast<Rzecz>(P) / Wiersze)), 0);
}

void TWykres3D::ustawSiatke()
{
    // The grid is created once, as a sibling in the chart's parent. Without a parent nothing can
    // be created, and the method returns quietly.
    if (!siatka_) {
        if (!parentWidget())
            return;
        siatka_ = new SiatkaZKursorem(parentWidget(), [this](QPainter& p) { rysujKursorSiatki(p); });
        // The delegate prefers the table sizes from the layout and falls back to the grid's own
        // sizes while those are 0 or less.
        siatka_->setItemDelegate(new MalarzKomorek(siatka_, [this] {
            const int m = std::min(uklad_.wysokoscWiersza, uklad_.szerokoscKolumny);
            return m > 0 ? m : std::min(uklad_.gridWysokoscWiersza, uklad_.gridSzerokoscKolumny);
        }));
        siatka_->setFrameStyle(QFrame::NoFrame);
        siatka_->horizontalHeader()->hide();
        siatka_->verticalHeader()->hide();
        siatka_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The chart sees the grid's events before the grid does.
        siatka_->installEventFilter(this);
    }
    const auto& u = uklad_;
    // The grid is hidden while rows, sizes and geometry change, then shown once at the end.
    siatka_->hide();
    siatka_->setColumnCount(Kolumny + 1);
    siatka_->setRowCount(Wiersze + 1);
    // Sections are 1 px smaller than the layout cell, never below 1. The minimum section size is
    // lowered to 1 so these small sizes are allowed.
    siatka_->horizontalHeader()->setDefaultSectionSize(std::max(u.gridSzerokoscKolumny - 1, 1));
    siatka_->verticalHeader()->setDefaultSectionSize(std::max(u.gridWysokoscWiersza - 1, 1));
    siatka_->verticalHeader()->setMinimumSectionSize(1);
    siatka_->horizontalHeader()->setMinimumSectionSize(1);
    // The grid lives in the parent's coordinates, so the chart's own position is added to the
    // layout offsets.
    siatka_->setGeometry(u.gridLewy + x(), u.gridGora + y(), u.gridSzerokoscKolumny * (Kolumny + 1) + 4,
                         u.gridWysokoscWiersza * (Wiersze + 1) + 4);
    QFont f = siatka_->font();
    // Tall cells (row × 3 ≥ column) size the font from the column width, others from the row
    // height. Example: column 50 and row 20 give 60 ≥ 50, so 50·0.12 + 4 = 10 pt.
    f.setPointSize(std::max(1,
                            u.gridWysokoscWiersza * 3 >= u.gridSzerokoscKolumny
                                ? Obetnij(u.gridSzerokoscKolumny * static_cast<Rzecz>(0.12) + 4)
                                : Obetnij(u.gridWysokoscWiersza * static_cast<Rzecz>(0.29) + 4)));
    siatka_->setFont(f);
    // The lambda takes (column, row), the reverse of item(). A missing item is created, so
    // repeated calls reuse items instead of replacing them.
    const auto ustaw = [this](int c, int r, const QString& s) {
        auto* it = siatka_->item(r, c);
        if (!it) {
            it = new QTableWidgetItem;
            siatka_->setItem(r, c, it);
        }
        it->setText(s);
    };
    const bool procent = nastawa(AdresNastawy::Algorytm) != 0;
    ustaw(0, 0, procent ? QStringLiteral("%/rpm") : QStringLiteral("ms/rpm"));
    for (int r = 0; r < Wiersze; ++r)
        ustaw(0, Wiersze - r,
              procent ? QString::number((r * 100 + 100) / Wiersze)
                      : Format01(static_cast<double>((r + 1) * 20.0L / Wiersze)));
    for (int c = 0; c < Kolumny; ++c)
        ustaw(c + 1, 0, QString::number(((c + PodstawaKolumn + 1) * KrokKolumn) * 10));
    siatka_->show();
}

void TWykres3D::UstawTabliceSterownika(int kolumny, int wiersze)
{
    // The grid is refilled right after the model changes, so unkept cells are greyed out and
    // locked at once.
    model_.UstawTabliceSterownika(kolumny, wiersze);
    wypelnijSiatke();
}

void TWykres3D::wypelnijSiatke()
{
    // Before ustawSiatke has created the grid there is nothing to fill.
    if (!siatka_)
        return;
    auto& obraz = model_.Obraz();
    for (int c = 0; c < Kolumny; ++c)
        for (int r = 0; r < Wiersze; ++r) {
            // Data rows count upward from the bottom, and columns start after the header column,
            // matching the header labels set in ustawSiatke.
            auto* it = siatka_->item(Wiersze - r, c + 1);
            if (!it) {
                it = new QTableWidgetItem;
                siatka_->setItem(Wiersze - r, c + 1, it);
            }
            // A cell the controller does not keep has no value to show and takes no edit.
            if (!model_.KomorkaSterownika(c, r)) {
                it->setFlags(Qt::NoItemFlags);
                it->setText(QString());
                it->setBackground(Srebrny);
                continue;
            }
            const int v = obraz.Komorka(ObrazWykresu::Siatka::KorekcjaObrotow, c, r);
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // The grid shows the offset from 100. Example: a stored 112 reads 12, a stored 95
            // reads -5.
            it->setText(QString::number(v - 100));
            it->setBackground(QColor::fromRgb(KolorKomorkiKorekty(v)));
        }
}

void TWykres3D::rysujOsieKorekty(QPainter& p)
{
    // The curves take the grid's place in this view, so the grid is hidden first.
    if (siatka_)
        siatka_->hide();
    const auto& u = uklad_;
    pioro(p, Szary);
    p.setBrush(Blekit);
    p.drawRect(prostokat(u.lewy, u.dol - u.wysokosc - 1, u.lewy + u.szerokosc + 2, u.dol + 1));
    for (int j = 1; j <= 9; ++j) {
        pioro(p, Srebrny, 1, Qt::DotLine);
        p.drawLine(u.lewy, u.dol - j * u.wysokosc / 10, u.lewy + u.szerokosc, u.dol - j * u.wysokosc / 10);
    }
    pioro(p, Srebrny);
    // The solid middle line marks 0 % on the -50 to +50 scale drawn below.
    p.drawLine(u.lewy, u.dol - u.wysokosc / 2, u.lewy + u.szerokosc, u.dol - u.wysokosc / 2);
    int y = 0;
    for (int j = 0; j <= 10; ++j) {
        y = u.dol - j * u.wysokosc / 10;
        pioro(p, Srebrny);
        p.drawLine(u.lewy, y, u.lewy - 6, y);
        p.setPen(Qt::black);
        tekst(p, u.lewy - 20, y - 6, QString::number(j * 10 - 50));
    }
    // y ends at the top tick, so the unit sits 12 px above the +50 label.
    tekst(p, u.lewy - 20, y - 18, QStringLiteral("[%]"));
    const int gora = u.dol - u.wysokosc;
    if (zazn(MapaModel::PrzCisnienieGazu)) {
        int x = 0;
        for (int off = 0; off <= 250; off += 25) {
            // Ticks 0 to 250 are spread over 256 steps, so the last one stops just short of the
            // right edge. Labels read off·0.01, from 0 to 2.5, and the title is centred on the
            // last tick.
            x = u.lewy + off * u.szerokosc / 256;
            pioro(p, Srebrny, 1, Qt::DotLine);
            if (off > 0)
                p.drawLine(x, gora, x, u.dol);
            pioro(p, Srebrny);
            p.drawLine(x, u.dol, x, u.dol + 6);
            p.setPen(Qt::black);
            tekst(p, x - 4, u.dol + 6, Ogolny(static_cast<double>(off * static_cast<Rzecz>(0.01))));
        }
        const QString t = model_.Teksty()[3];
        tekst(p, x - p.fontMetrics().horizontalAdvance(t) / 2, u.dol + 18, t);
    } else {
        int x = 0;
        for (int off = 0; off <= 130; off += 10) {
            // This branch covers 0 to 130 over the full width, with labels off - 30 from -30 to
            // 100 °C. The dotted grid skips both edges, where the box already has lines.
            x = off * u.szerokosc / 130 + u.lewy;
            pioro(p, Srebrny, 1, Qt::DotLine);
            if (off > 0 && off < 130)
                p.drawLine(x, gora, x, u.dol);
            pioro(p, Srebrny);
            p.drawLine(x, u.dol, x, u.dol + 6);
            p.setPen(Qt::black);
            tekst(p, x - 4, u.dol + 6, QString::number(off - 30));
        }
        tekst(p, x - 4, u.dol + 18, QStringLiteral("[°C]"));
    }
}

void TWykres3D::rysujSkaleMieszanki(QPainter& p)
{
    // This sets the scale state that RysujStatyczne clears before each redraw, so the flag is set
    // only when the scale was drawn.
    skalaObecna_ = true;
    const auto& u = uklad_;
    const int sx = u.skalaX;
    // A scale area 201 px or taller gets a raised button-face panel 66 px wide. The scale is then
    // inset 30 px from the bottom and shortened by 50 px.
    const bool panel = u.skalaWysOdn >= 201;
    if (!panel) {
        p.setBrush(Qt::white);
        skalaDol_ = u.skalaDolOdn;
        skalaWys_ = u.skalaWysOdn;
    } else {
        const QColor twarz = palette().color(QPalette::Button);
        const int gora = u.skalaDolOdn - u.skalaWysOdn;
        pioro(p, Szary);
        p.setBrush(twarz);
        p.drawRoundedRect(prostokat(sx - 33, u.skalaDolOdn, sx + 33, gora), 2.5, 2.5);
        pioro(p, twarz.lighter(104), 3);
        p.drawLine(sx - 31, gora + 3, sx + 30, gora + 3);
        p.drawLine(sx - 31, gora + 3, sx - 31, u.skalaDolOdn - 3);
        pioro(p, twarz.darker(104), 3);
        p.drawLine(sx - 30, u.skalaDolOdn - 3, sx + 30, u.skalaDolOdn - 3);
        p.drawLine(sx + 30, gora + 3, sx + 30, u.skalaDolOdn - 3);
        skalaDol_ = u.skalaDolOdn - 30;
        skalaWys_ = u.skalaWysOdn - 50;
    }
    pioro(p, Granat);
    // There are 21 minor ticks 20 px wide. The loop below overdraws every fifth one with a 30 px
    // major tick labelled 0 to 2.0 on both sides.
    for (int i = 0; i <= 20; ++i) {
        const int y = skalaDol_ - skalaWys_ * i / 20;
        p.drawLine(sx - 10, y, sx + 10, y);
    }
    int y = 0;
    for (int m = 0; m <= 20; m += 5) {
        y = skalaDol_ - m * skalaWys_ / 20;
        pioro(p, Granat);
        p.drawLine(sx - 15, y, sx + 15, y);
        tekst(p, sx - 31, y - 6, Format01(m * 0.1));
        tekst(p, sx + 16, y - 6, Format01(m * 0.1));
    }
    // y ends at the top tick. Inside the panel the title goes 25 px higher to clear the frame.
    if (panel)
        y -= 25;
    const QString t = model_.Teksty()[8];
    p.setPen(Qt::black);
    // The title is right-aligned 4 px from the static picture's right edge.
    tekst(p, statyczny_.width() - p.fontMetrics().horizontalAdvance(t) - 4, y - 15, t);
    p.setBrush(Szary);
    p.drawRect(prostokat(sx - 3, skalaDol_ - skalaWys_, sx + 3, skalaDol_ + 1));
    p.setBrush(Limonka);
    // The green band marks 40 % to 60 % of the scale's height over the grey bar.
    p.drawRect(prostokat(sx - 3, skalaDol_ - 6 * skalaWys_ / 10, sx + 3, skalaDol_ - 4 * skalaWys_ / 10));
}
