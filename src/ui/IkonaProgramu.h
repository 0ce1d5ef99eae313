#pragma once

#include <QIcon>

/// The program's icon, shown by its windows, its task-bar button and its tray icon: a drop of
/// gas on the maker's blue, drawn at the sizes a desktop asks for.
QIcon IkonaProgramu();
