#pragma once

#include <QString>

/// What the main window remembers of the controller for its own texts and editors. The
/// controller's live state (mode, ignition, the state bits) is the engine's
/// (StanAplikacji::RamkaBiezaca), which every display reads.
struct StanSterownika
{
    /// The identified controller's name, trimmed: the same controller again keeps its
    /// oscilloscope channels.
    QString nazwa;
    /// The editors hold a file's settings, locked, until the controller's are read again.
    bool edytoryZablokowane = false;

    // The bits the previous frame's state texts saw: a change goes into the work-state register
    // (the highlight's start is logged as warming up).
    bool poprzednieWyroznienie = false;
    bool poprzedniaStacyjka = false;
    bool poprzednieObroty = false;
    bool poprzedniSpadekCisnienia = false;
    /// The live error flag the page tabs were last painted with.
    bool poprzedniBladBiezacy = false;
};
