#pragma once

#include <QString>

/// One available language: its Id, its language file and its name for the menu.
struct WersjaJezka
{
    int Id = -1;
    QString Path;
    QString Name;
};
