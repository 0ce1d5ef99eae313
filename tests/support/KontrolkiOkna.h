#pragma once

#include <QObject>
#include <QString>
#include <QTabWidget>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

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

/// One of the window's rooms (a page, the side panel, the program windows), found among the
/// window's descendants by its type, as the window made it. A room the window does not have
/// fails the test and stops it.
template <class T>
T& Pokoj(const QObject& okno)
{
    for (QObject* o : okno.findChildren<QObject*>())
        if (auto* pokoj = dynamic_cast<T*>(o))
            return *pokoj;
    ADD_FAILURE() << "the window has no room of that kind";
    throw std::logic_error("a room the window does not have");
}
