#pragma once

#include <QObject>
#include <QString>
#include <QTabWidget>
#include <QWidget>
#include <gtest/gtest.h>

/// A control of a window, found by its object name as the language module and the layout find
/// it. A name the window does not have fails the test.
template <class T = QWidget>
T* kontrolkaOkna(const QObject& okno, const char* nazwa)
{
    T* k = okno.findChild<T*>(QString::fromLatin1(nazwa));
    if (!k)
        ADD_FAILURE() << "the window has no control " << nazwa << " of that kind";
    return k;
}

/// The main window's pages, as their tabs show them.
inline QTabWidget* stronyOkna(const QObject& okno)
{
    return kontrolkaOkna<QTabWidget>(okno, "advPageControl");
}
