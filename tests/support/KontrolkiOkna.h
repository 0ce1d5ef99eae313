#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

/// A control of a window, found by its object name as the language module and the layout find
/// it; null when the window has none of that name and kind.
template <class T = QWidget>
T* kontrolka(const QObject& okno, const char* nazwa)
{
    return okno.findChild<T*>(QString::fromLatin1(nazwa));
}
