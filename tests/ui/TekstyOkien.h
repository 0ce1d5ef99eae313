#pragma once

#include "TModulJezyka.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <optional>
#include <vector>

/// Every text a user can see in a window: its caption, labels, buttons and their hints, group
/// boxes, tabs, list items, table headers and, for a main window, its menus. A control counts
/// when it would be on screen with its page chosen: pages of a tab control are taken as shown
/// while their tab is, everything hidden otherwise is left out.
namespace TekstyOkien {

struct Tekst
{
    QString gdzie;
    QString tekst;
    std::optional<int> tag;
    const QObject* obiekt = nullptr;
};

inline QString nazwa(const QObject* o)
{
    return o->objectName() + QStringLiteral(" (") + QString::fromLatin1(o->metaObject()->className())
        + QLatin1Char(')');
}

/// Whether the widget is on screen once its page is chosen.
inline bool widocznyNaStronie(const QWidget* w)
{
    for (const QWidget* a = w; a != nullptr && !a->isWindow(); a = a->parentWidget()) {
        const QWidget* rodzic = a->parentWidget();
        auto* stos = qobject_cast<const QStackedWidget*>(rodzic);
        if (stos) {
            // A page of a tab control: shown when its tab is shown; another stack shows one page.
            if (auto* zakladki = qobject_cast<const QTabWidget*>(stos->parentWidget())) {
                const int i = zakladki->indexOf(const_cast<QWidget*>(a));
                if (i >= 0 && !zakladki->isTabVisible(i))
                    return false;
                continue;
            }
        }
        if (a->isHidden())
            return false;
    }
    return true;
}

inline void menu(const QList<QAction*>& akcje, const QString& sciezka, std::vector<Tekst>& wynik)
{
    for (QAction* a : akcje) {
        if (!a->isVisible() || a->isSeparator())
            continue;
        const QString tu = sciezka + QStringLiteral(" > ") + (a->objectName().isEmpty() ? a->text() : a->objectName());
        if (a->menu()) {
            wynik.push_back({tu, a->menu()->title(), TModulJezyka::Tag(a->menu()), a->menu()});
            menu(a->menu()->actions(), tu, wynik);
        } else {
            wynik.push_back({tu, a->text(), TModulJezyka::Tag(a), a});
        }
    }
}

/// The texts of one window (not of the windows it owns).
inline std::vector<Tekst> zbierz(QWidget* okno)
{
    std::vector<Tekst> wynik;
    if (!qobject_cast<QMainWindow*>(okno))
        wynik.push_back({nazwa(okno) + QStringLiteral(" caption"), okno->windowTitle(), std::nullopt, okno});
    for (QWidget* w : okno->findChildren<QWidget*>()) {
        if (w->window() != okno || !widocznyNaStronie(w))
            continue;
        const QString gdzie = nazwa(w);
        const std::optional<int> tag = TModulJezyka::Tag(w);
        if (auto* l = qobject_cast<QLabel*>(w)) {
            wynik.push_back({gdzie, l->text(), tag, w});
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // A tool button that shows a picture shows no text.
            const bool obrazek = qobject_cast<QToolButton*>(w) && !b->icon().isNull()
                && static_cast<QToolButton*>(w)->toolButtonStyle() == Qt::ToolButtonIconOnly;
            if (!qobject_cast<QTabBar*>(w->parentWidget()) && !obrazek)
                wynik.push_back({gdzie, b->text(), tag, w});
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            wynik.push_back({gdzie, g->title(), tag, w});
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (c->isEditable())
                continue;
            for (int i = 0; i < c->count(); ++i)
                wynik.push_back({gdzie + QStringLiteral(" item ") + QString::number(i), c->itemText(i), tag, w});
        } else if (auto* t = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i))
                    wynik.push_back({gdzie + QStringLiteral(" tab ") + QString::number(i), t->tabText(i),
                                     TModulJezyka::Tag(t->widget(i)), t->widget(i)});
        } else if (auto* notatka = qobject_cast<QTextEdit*>(w)) {
            // What the program writes into a read-only memo, line by line.
            if (notatka->isReadOnly())
                for (const QString& linia : notatka->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                    wynik.push_back({gdzie + QStringLiteral(" line"), linia, tag, w});
        } else if (auto* tabela = qobject_cast<QTableWidget*>(w)) {
            if (tabela->horizontalHeader()->isHidden())
                continue;
            for (int i = 0; i < tabela->columnCount(); ++i)
                if (QTableWidgetItem* h = tabela->horizontalHeaderItem(i); h && !tabela->isColumnHidden(i))
                    wynik.push_back({gdzie + QStringLiteral(" header ") + QString::number(i), h->text(), tag, w});
        }
        if (!w->toolTip().isEmpty())
            wynik.push_back({gdzie + QStringLiteral(" hint"), w->toolTip(), tag, w});
    }
    if (auto* glowne = qobject_cast<QMainWindow*>(okno))
        menu(glowne->menuBar()->actions(), QStringLiteral("menu"), wynik);
    return wynik;
}

}  // namespace TekstyOkien
