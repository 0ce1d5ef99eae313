#pragma once

#include <QString>

/// One available language: its Id, its language file and its name for the menu.
struct WersjaJezyka
{
    int Id = -1;
    QString Path;
    QString Name;
};
