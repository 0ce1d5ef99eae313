/*
 * Widens top-level windows so their captions fit: an application-wide event filter reacts when a
 * dialog, plain window or tool window is shown or retitled. The needed width is the caption's bold
 * text width plus the fixed allowance for icon and buttons.
 */
#include "PodpisyOkien.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

PodpisyOkien::PodpisyOkien(QObject* rodzic) : QObject(rodzic)
{
    // Filtering on the application object puts every object's events through eventFilter, so
    // windows created later are covered too.
    qApp->installEventFilter(this);
}

int PodpisyOkien::SzerokoscDlaPodpisu(const QWidget* okno)
{
    // Title bars write their caption in a bold face of the desktop's font.
    QFont czcionka = QApplication::font();
    czcionka.setBold(true);
    return QFontMetrics(czcionka).horizontalAdvance(okno->windowTitle()) + MiejsceNaPrzyciski;
}

void PodpisyOkien::Dopasuj(QWidget* okno)
{
    if (okno->windowTitle().isEmpty())
        return;
    const int potrzebna = SzerokoscDlaPodpisu(okno);
    // Only limits and a width below the caption's need are raised; a window that is already wide
    // enough keeps its size and limits.
    if (okno->maximumWidth() < potrzebna)
        okno->setMaximumWidth(potrzebna);
    if (okno->minimumWidth() < potrzebna)
        okno->setMinimumWidth(potrzebna);
    if (okno->width() < potrzebna)
        okno->resize(potrzebna, okno->height());
}

bool PodpisyOkien::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    const QEvent::Type t = zdarzenie->type();
    if ((t == QEvent::Show || t == QEvent::WindowTitleChange) && obiekt->isWidgetType()) {
        auto* w = static_cast<QWidget*>(obiekt);
        const Qt::WindowType rodzaj = w->windowType();
        if (w->isWindow() && (rodzaj == Qt::Dialog || rodzaj == Qt::Window || rodzaj == Qt::Tool))
            Dopasuj(w);
    }
    // No event is consumed: the filter only resizes, then passes every event on.
    return QObject::eventFilter(obiekt, zdarzenie);
}
