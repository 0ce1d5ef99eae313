/*
 * Finds text that a window's widgets cannot show whole. It measures each visible widget of the
 * window with the widget's font and compares that with the room the widget's style gives it. Each
 * checker below handles one widget type and appends one message per finding to a shared list,
 * built by opis. Exceptions are matched by name before any measuring. The window's own caption is
 * checked first, in the application font made bold.
 */
#include "Czytelnosc.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>
#include <climits>

namespace Czytelnosc {

namespace {

/// A text as its widget shows it: mnemonic marks gone, "&&" one ampersand.
QString bezSkrotow(QString t)
{
    // "&&" is parked as \x01 so that the remove strips only the single mnemonic marks. For example
    // "Save && &Quit" becomes "Save \x01 &Quit", then "Save \x01 Quit", then "Save & Quit".
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

// Names the widget, or its class when it has no name, and gives its parent's name in parentheses.
// An unnamed parent leaves them empty. For example a label "a" in "pasek" needing 40 of 30 gives:
// a (pasek): "ok" needs 40 px, has 30.
QString opis(const QWidget* w, const QString& tekst, int potrzeba, int jest, const char* wymiar = "px")
{
    return QStringLiteral("%1 (%2): \"%3\" needs %4 %5, has %6")
        .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName(),
             w->parentWidget() ? w->parentWidget()->objectName() : QString(), tekst)
        .arg(potrzeba)
        .arg(QString::fromLatin1(wymiar))
        .arg(jest);
}

bool wyjatek(const QWidget* w, const QStringList& wyjatki)
{
    // A widget without a name goes by its class.
    const QString nazwa = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                    : w->objectName();
    const QWidget* okno = w->window();
    const QString nazwaOkna = okno->objectName().isEmpty() ? QString::fromLatin1(okno->metaObject()->className())
                                                           : okno->objectName();
    // A widget is skipped when the list holds its bare name, "window/name" or "parent/name". The
    // parent form uses the parent's objectName even when it is empty, so an entry of "/name"
    // matches a widget whose parent is unnamed.
    return wyjatki.contains(nazwa) || wyjatki.contains(nazwaOkna + QLatin1Char('/') + nazwa)
        || (w->parentWidget() && wyjatki.contains(w->parentWidget()->objectName() + QLatin1Char('/') + nazwa));
}

/// The part of a widget's rectangle (in its own coordinates) that is seen: its parent's edges
/// and the siblings drawn over it (created later, so stacked above) to its right cut it.
QRect widocznaCzesc(const QWidget* w, QRect r)
{
    const QWidget* rodzic = w->parentWidget();
    // A top-level widget has nothing around it to cut it.
    if (!rodzic)
        return r;
    // The parent's rectangle, mapped into w's coordinates, trims whatever lies outside the parent.
    r = r.intersected(QRect(w->mapFrom(rodzic, QPoint(0, 0)), rodzic->size()));
    const QObjectList& dzieci = rodzic->children();
    const qsizetype od = dzieci.indexOf(const_cast<QWidget*>(w));
    for (qsizetype i = od + 1; i < dzieci.size(); ++i) {
        const auto* s = qobject_cast<const QWidget*>(dzieci[i]);
        if (!s || !s->isVisible() || s->isWindow())
            continue;
        // Siblings share a parent, so subtracting positions puts the sibling in w's coordinates.
        const QRect nad(s->pos() - w->pos(), s->size());
        // Only a sibling starting right of r's left edge trims its right side. For example, with r
        // spanning 0..99 and a sibling at x=60, r ends at 59. A sibling covering the left edge is
        // ignored.
        if (nad.intersects(r) && nad.left() > r.left())
            r.setRight(std::min(r.right(), nad.left() - 1));
    }
    return r;
}

void etykieta(const QLabel* l, QStringList& wynik)
{
    // Labels showing a pixmap have no text to measure.
    if (l->text().isEmpty() || !l->pixmap().isNull())
        return;
    QString tekst = l->text();
    const bool bogaty = l->textFormat() == Qt::RichText
        || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(tekst));
    if (bogaty) {
        // Rich text is reduced to plain text so that tags and entities do not count toward the
        // width.
        QTextDocument d;
        d.setHtml(tekst);
        tekst = d.toPlainText();
    }
    if (tekst.trimmed().isEmpty())
        return;
    const QFontMetrics m(l->font());
    // The contents rectangle loses the margin on all four sides before the visible cut.
    QRect r = widocznaCzesc(l, l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin()));
    int wciecie = l->indent();
    // A negative indent on a framed label means half the width of 'x', as QLabel lays it out.
    if (wciecie < 0 && l->frameWidth() > 0)
        wciecie = m.horizontalAdvance(QLatin1Char('x')) / 2;
    if (wciecie > 0) {
        if (l->alignment() & Qt::AlignLeft)
            r.adjust(wciecie, 0, 0, 0);
        else if (l->alignment() & Qt::AlignRight)
            r.adjust(0, 0, -wciecie, 0);
    }
    // With wrapping, a word wider than the row cannot be broken, so each such word is reported.
    // The wrapped height is then compared with one pixel of slack.
    if (l->wordWrap()) {
        for (const QString& slowo : tekst.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            if (m.horizontalAdvance(slowo) > r.width())
                wynik << opis(l, tekst, m.horizontalAdvance(slowo), r.width());
        // The wrap width stays at least 1 when nothing of the label is visible.
        const int wysokosc = m.boundingRect(0, 0, std::max(1, r.width()), INT_MAX, Qt::TextWordWrap, tekst).height();
        if (wysokosc > r.height() + 1)
            wynik << opis(l, tekst, wysokosc, r.height(), "px high");
        return;
    }
    // Without wrapping, size() follows the text's newlines. Height is checked only when the width
    // fits, so a label yields at most one finding here.
    const QSize s = m.size(0, tekst);
    if (s.width() > r.width())
        wynik << opis(l, tekst, s.width(), r.width());
    else if (s.height() > r.height() + 1)
        wynik << opis(l, tekst, s.height(), r.height(), "px high");
}

void przycisk(const QAbstractButton* b, QStringList& wynik)
{
    // The indicator's rectangle must lie inside the button. The need is given as its right edge
    // plus one.
    if (qobject_cast<const QCheckBox*>(b)) {
        // A check box's own box is shown whole.
        QStyleOptionButton o;
        o.initFrom(b);
        const QRect r = b->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, b);
        if (!b->rect().contains(r))
            wynik << opis(b, QStringLiteral("[box]"), r.right() + 1, b->width());
    }
    const QString tekst = bezSkrotow(b->text());
    if (tekst.trimmed().isEmpty())
        return;
    const QFontMetrics m(b->font());
    // An icon adds its width plus 4 px of spacing to the text.
    const int ikona = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    const int szerokosc = m.horizontalAdvance(tekst) + ikona;
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = tekst;
    o.icon = b->icon();
    o.iconSize = b->iconSize();
    QRect r;
    if (qobject_cast<const QCheckBox*>(b)) {
        r = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, b);
    } else if (qobject_cast<const QRadioButton*>(b)) {
        r = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, b);
    } else if (const auto* t = qobject_cast<const QToolButton*>(b)) {
        // Tool buttons that show only an icon, or follow the style, are not measured. Others get a
        // 3 px inset on each side.
        if (t->toolButtonStyle() == Qt::ToolButtonIconOnly || (t->toolButtonStyle() == Qt::ToolButtonFollowStyle))
            return;
        r = t->rect().adjusted(3, 3, -3, -3);
    } else if (const auto* p = qobject_cast<const QPushButton*>(b)) {
        // Flat and default features change the contents rectangle the style returns, so they are
        // set before asking for it.
        if (p->isFlat())
            o.features |= QStyleOptionButton::Flat;
        if (p->autoDefault() || p->isDefault())
            o.features |= QStyleOptionButton::AutoDefaultButton;
        r = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
    } else {
        r = b->contentsRect();
    }
    // A focus frame or a bevel may take a pixel of the contents on either side.
    if (szerokosc > r.width() + 2)
        wynik << opis(b, tekst, szerokosc, r.width());
    else if (m.height() > b->height())
        wynik << opis(b, tekst, m.height(), b->height(), "px high");
}

void grupa(const QGroupBox* g, QStringList& wynik)
{
    const QString tekst = bezSkrotow(g->title());
    if (tekst.trimmed().isEmpty())
        return;
    QStyleOptionGroupBox o;
    o.initFrom(g);
    o.text = g->title();
    o.lineWidth = 1;
    o.midLineWidth = 0;
    o.textAlignment = g->alignment();
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable())
        o.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat())
        o.features |= QStyleOptionFrame::Flat;
    // The label rectangle depends on the checkable and flat features set above.
    const QRect r = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
    // The style places the title's rectangle; it must hold the title and lie inside the box.
    const int szerokosc = QFontMetrics(g->font()).horizontalAdvance(tekst);
    // The label's span is clipped to the box. For example, a label from -5 to 120 in a 100 px box
    // gives min(120, 99) - max(-5, 0) + 1 = 100.
    const int miejsce = std::min(r.right(), g->width() - 1) - std::max(r.left(), 0) + 1;
    if (szerokosc > miejsce + 2)
        wynik << opis(g, tekst, szerokosc, miejsce);
}

void zakladki(const QTabBar* t, QStringList& wynik)
{
    const QFontMetrics m(t->font());
    const int odstep = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
    for (int i = 0; i < t->count(); ++i) {
        if (!t->isTabVisible(i))
            continue;
        const QString tekst = bezSkrotow(t->tabText(i)).trimmed();
        const QRect r = t->tabRect(i);
        // A tab reaching past either end of the bar is reported by its right edge. Otherwise its
        // text plus half the style's horizontal tab space must fit inside the tab.
        if (r.left() < 0 || r.right() >= t->width())
            wynik << opis(t, tekst, r.right() + 1, t->width(), "px to its right edge");
        else if (m.horizontalAdvance(tekst) + odstep / 2 > r.width())
            wynik << opis(t, tekst, m.horizontalAdvance(tekst) + odstep / 2, r.width());
    }
}

void naglowek(const QHeaderView* h, QStringList& wynik)
{
    // Only horizontal headers with a model are measured.
    if (h->orientation() != Qt::Horizontal || !h->model())
        return;
    const QFontMetrics m(h->font());
    // The header margin is counted on both sides of the text.
    const int margines = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int k = 0; k < h->count(); ++k) {
        if (h->isSectionHidden(k))
            continue;
        const QString tekst = h->model()->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString();
        if (tekst.trimmed().isEmpty())
            continue;
        const int potrzeba = m.horizontalAdvance(tekst) + margines;
        // The position is in viewport coordinates after scrolling, so it can be negative.
        const int od = h->sectionViewportPosition(k);
        // What the header shows: its parents and window may cut it short.
        const int widac = std::min(h->viewport()->width(), h->viewport()->visibleRegion().boundingRect().right() + 1);
        // A section that is too narrow is reported first. Otherwise a section that starts left of
        // 0, or ends more than a pixel past the shown width, is reported.
        if (potrzeba > h->sectionSize(k))
            wynik << opis(h, tekst, potrzeba, h->sectionSize(k));
        else if (od < 0 || od + h->sectionSize(k) > widac + 1)
            // A column that only scrolling, or a wider window, brings into view.
            wynik << opis(h, tekst, od + h->sectionSize(k), widac, "px to its right edge");
    }
}

void komorki(const QAbstractItemView* v, QStringList& wynik)
{
    if (!v->model())
        return;
    const QFontMetrics m(v->font());
    // The style's text margin on either side of a cell's text.
    const int margines = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
    // What the view shows: its parents and window may cut it short.
    const QRect widok = v->viewport()->rect().intersected(v->viewport()->visibleRegion().boundingRect());
    // Cells are read from the model's top-level rows and columns. Cells with no rectangle, or
    // outside the shown area, are skipped.
    for (int w = 0; w < v->model()->rowCount(); ++w)
        for (int k = 0; k < v->model()->columnCount(); ++k) {
            const QModelIndex i = v->model()->index(w, k);
            const QString tekst = i.data(Qt::DisplayRole).toString();
            const QRect r = v->visualRect(i);
            if (tekst.trimmed().isEmpty() || !r.isValid() || !widok.intersects(r))
                continue;
            // One line: a cell's text that wraps is read in pieces.
            const QFont czcionka = i.data(Qt::FontRole).isValid() ? i.data(Qt::FontRole).value<QFont>() : v->font();
            const int potrzeba = QFontMetrics(czcionka).horizontalAdvance(tekst) + margines;
            // Only the part of the cell inside the shown area counts as room.
            const int szerokosc = r.intersected(widok).width();
            if (potrzeba > szerokosc)
                wynik << opis(v, tekst, potrzeba, szerokosc);
            else if (m.height() > r.height())
                wynik << opis(v, tekst, m.height(), r.height(), "px high");
        }
}

/// A closed drop-down list shows its current entry in the box's edit field.
void lista(const QComboBox* c, QStringList& wynik)
{
    const QString tekst = c->currentText();
    if (tekst.trimmed().isEmpty())
        return;
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    o.frame = c->hasFrame();
    o.currentText = tekst;
    o.currentIcon = c->itemIcon(c->currentIndex());
    o.iconSize = c->iconSize();
    // Asking with all subcontrols makes the style lay out the edit field beside the arrow, as it
    // draws them.
    o.subControls = QStyle::SC_All;
    const QRect r =
        widocznaCzesc(c, c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c));
    // The current item's icon takes its width plus 4 px, as on buttons.
    const int ikona = o.currentIcon.isNull() ? 0 : o.iconSize.width() + 4;
    const QFontMetrics m(c->font());
    const int szerokosc = m.horizontalAdvance(tekst) + ikona;
    // The style draws the entry a pixel in from either side of the field.
    if (szerokosc > r.width() - 2)
        wynik << opis(c, tekst, szerokosc, r.width() - 2);
    else if (m.height() > c->height())
        wynik << opis(c, tekst, m.height(), c->height(), "px high");
}

}  // namespace

QString ObcietyPodpis(const QWidget* okno)
{
    // A window without a title has no caption to check.
    const QString tytul = okno->windowTitle();
    if (tytul.isEmpty())
        return {};
    QFont czcionka = QApplication::font();
    czcionka.setBold(true);
    // The title is measured in the application font made bold. Room of MiejscePaskaTytulu is added
    // to that width.
    const int potrzeba = QFontMetrics(czcionka).horizontalAdvance(tytul) + MiejscePaskaTytulu;
    if (potrzeba <= okno->width())
        return {};
    return QStringLiteral("caption \"%1\" needs %2 px, the window is %3 px wide")
        .arg(tytul)
        .arg(potrzeba)
        .arg(okno->width());
}

QStringList ObcieteTeksty(QWidget* okno, const QStringList& wyjatki)
{
    QStringList wynik;
    // The caption check is skipped by an entry of "window/caption".
    if (!wyjatki.contains(okno->objectName() + QStringLiteral("/caption"))) {
        const QString podpis = ObcietyPodpis(okno);
        if (!podpis.isEmpty())
            wynik << okno->objectName() + QStringLiteral(": ") + podpis;
    }
    // findChildren is recursive, so nested widgets are reached too.
    for (QWidget* w : okno->findChildren<QWidget*>()) {
        // Only what this window shows: its own child windows are windows of their own.
        if (!w->isVisible() || w->window() != okno || wyjatek(w, wyjatki))
            continue;
        // Each widget goes to the first matching checker only. A table's header is a child widget
        // of its own and is checked by naglowek. Of the item views, only QTableView reaches
        // komorki.
        if (auto* l = qobject_cast<QLabel*>(w))
            etykieta(l, wynik);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            przycisk(b, wynik);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            grupa(g, wynik);
        else if (auto* t = qobject_cast<QTabBar*>(w))
            zakladki(t, wynik);
        else if (auto* h = qobject_cast<QHeaderView*>(w))
            naglowek(h, wynik);
        else if (auto* tabela = qobject_cast<QTableView*>(w))
            komorki(tabela, wynik);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            lista(c, wynik);
    }
    return wynik;
}

}  // namespace Czytelnosc
