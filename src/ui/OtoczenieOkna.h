#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class ProgramSettings;
class Zegar;

/// What the main window starts from; the defaults are the user's own. Tests and ./run put a
/// settings file, language folders and a data folder of their own here.
struct OtoczenieOkna
{
    std::shared_ptr<ProgramSettings> ustawienia;  ///< null: ProgramSettings::instance()
    QStringList folderyJezykow;  ///< empty: TModulJezyka::domyslneFoldery()
    QString folderDanych;  ///< empty: ProgramSettings::dataFolder()
    QString bibliotekaObd;  ///< empty: the system's D2XX library
    QStringList argumenty;  ///< the command line without the program
    bool uspienieSystemu = true;  ///< listen to the system's sleep and wake-up
    /// Told every command the engine obeys from the window (or issues for it, as when a file is
    /// opened), before the engine acts on it (tests).
    std::function<void(int code, int number)> podgladKomend;
    /// The same with the value and data of each command (tests).
    std::function<void(int code, int number, int value, const std::uint8_t* data, int length)> podgladKomendPelny;
    /// The clock the window runs on: its timers, its pages' and its editors' timers and its
    /// reading of the time; null: the wall clock (tests move a manual clock on themselves).
    Zegar* zegar = nullptr;
    /// Whether the desktop has a system tray to show the program's notices in; null: the
    /// desktop is asked.
    std::function<bool()> zasobnikSystemowy;
};
