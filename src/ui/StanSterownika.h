#pragma once

#include <QString>

/// What the last identification and live frame told the main window about the controller, as
/// more than one of its rooms needs it; the pages get their part through their callbacks.
struct StanSterownika
{
    /// The identified controller's name, trimmed: the same controller again keeps its
    /// oscilloscope channels.
    QString nazwa;
    bool naBenzynie = true;
    bool stacyjka = false;
    bool flagaPaliwa = false;
    bool flaga2 = false;
    /// The engine turns.
    bool obroty = false;
    /// The injection times are shown highlighted; the register logs its start as warming up.
    bool wyroznienie = false;
    /// The editors hold a file's settings, locked, until the controller's are read again.
    bool edytoryZablokowane = false;

    // The bits the previous frame's state texts saw: a change goes into the work-state register.
    bool poprzednieWyroznienie = false;
    bool poprzedniaStacyjka = false;
    bool poprzednieObroty = false;
    bool poprzedniSpadekCisnienia = false;
    /// The live error flag the page tabs were last painted with.
    bool poprzedniBladBiezacy = false;
};
