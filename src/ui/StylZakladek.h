#pragma once

#include <QProxyStyle>
#include <functional>

class QTabBar;

/// Owner-drawn tabs: a tab bar whose tabs its window paints, while the rest of the bar keeps
/// the platform's look.
class StylZakladek : public QProxyStyle
{
public:
    /// Paints one tab: its index, its rectangle and whether it is the active one.
    using Rysowanie = std::function<void(QPainter& malarz, int indeks, const QRect& prostokat, bool aktywna)>;

    /// The style is installed on the bar and lives as long as the bar.
    static void Zainstaluj(QTabBar* pasek, Rysowanie rysowanie);

    /// The common look of an owner-drawn tab: the active one white with a regular caption, an
    /// inactive one in its colour (0x00BBGGRR) with a darker lower half and a bold caption.
    static void RysujZakladke(QPainter& malarz, const QRect& prostokat, bool aktywna, unsigned tlo,
                              const QString& podpis, QFont czcionka, const QColor& kolorPodpisu);

    void drawControl(ControlElement element, const QStyleOption* opcja, QPainter* malarz,
                     const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType typ, const QStyleOption* opcja, const QSize& rozmiar,
                           const QWidget* widget) const override;

private:
    StylZakladek(QTabBar* pasek, Rysowanie rysowanie);
    QTabBar* m_pasek;
    Rysowanie m_rysowanie;
};
