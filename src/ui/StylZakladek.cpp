/*
 * A proxy style for one tab bar that hands the painting of each of its tabs to a callback and
 * widens every tab; RysujZakladke is a painting routine such a callback can use.
 */
#include "StylZakladek.h"

#include "WindowsColour.h"
#include "ZdarzeniaOkna.h"

#include <QPainter>
#include <QStyleOption>
#include <QTabBar>

StylZakladek::StylZakladek(QTabBar* pasek, Rysowanie rysowanie) : m_pasek(pasek), m_rysowanie(std::move(rysowanie))
{
    // QWidget::setStyle takes no ownership, so the bar, as parent, is what deletes the style.
    setParent(pasek);
}

void StylZakladek::Zainstaluj(QTabBar* pasek, Rysowanie rysowanie)
{
    pasek->setStyle(new StylZakladek(pasek, std::move(rysowanie)));
}

void StylZakladek::drawControl(ControlElement element, const QStyleOption* opcja, QPainter* malarz,
                               const QWidget* widget) const
{
    if (widget == m_pasek
        && (element == CE_TabBarTab || element == CE_TabBarTabShape || element == CE_TabBarTabLabel)) {
        // Shape and label draw nothing for this bar, because the callback paints the whole tab,
        // background and caption, in the single CE_TabBarTab call.
        if (element != CE_TabBarTab)
            return;
        // The tab is found under the rectangle's centre; where none is, tabAt gives -1, which the
        // callback receives as is.
        const int indeks = m_pasek->tabAt(opcja->rect.center());
        m_rysowanie(*malarz, indeks, opcja->rect, opcja->state.testFlag(State_Selected));
        return;
    }
    QProxyStyle::drawControl(element, opcja, malarz, widget);
}

QSize StylZakladek::sizeFromContents(ContentsType typ, const QStyleOption* opcja, const QSize& rozmiar,
                                     const QWidget* widget) const
{
    QSize s = QProxyStyle::sizeFromContents(typ, opcja, rozmiar, widget);
    // Inactive captions are bold, so every tab leaves room for them.
    if (typ == CT_TabBarTab && widget == m_pasek)
        s.rwidth() += 12;
    return s;
}

void StylZakladek::RysujZakladke(QPainter& malarz, const QRect& prostokat, bool aktywna, unsigned tlo,
                                 const QString& podpis, QFont czcionka, const QColor& kolorPodpisu)
{
    malarz.save();
    // The active tab gets a white fill and a regular font; an inactive one gets its background
    // colour, a darker shade over its lower half, and a bold caption.
    czcionka.setBold(!aktywna);
    if (aktywna) {
        malarz.fillRect(prostokat, Qt::white);
    } else {
        malarz.fillRect(prostokat, windowsColour(tlo));
        QRect dol = prostokat;
        dol.setTop(prostokat.top() + prostokat.height() / 2);
        malarz.fillRect(dol, windowsColour(ZdarzeniaOkna::SkalujKolor(tlo, ZdarzeniaOkna::PrzyciemnienieZakladki)));
    }
    malarz.setFont(czcionka);
    malarz.setBrush(Qt::NoBrush);
    malarz.setPen(kolorPodpisu);
    malarz.drawText(prostokat, Qt::AlignCenter, podpis);
    malarz.restore();
}
