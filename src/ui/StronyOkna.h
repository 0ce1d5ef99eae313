#pragma once

class QWidget;
class StronaOkna;

/// The main window's tab pages, each the parent its page's room builds into; named as the
/// language file and the layout find them.
struct StronyOkna
{
    QWidget* atbsParametryAuta = nullptr;
    QWidget* atbsNastawy = nullptr;
    QWidget* atbsKalibracja = nullptr;
    QWidget* atbsMapy = nullptr;
    QWidget* atbsOscyloskop = nullptr;
    QWidget* atbsObd = nullptr;
    QWidget* atbsAdminMode = nullptr;
    QWidget* atbsFirmWare = nullptr;
    QWidget* atbsBledy = nullptr;
};

/// A page of the main window and the tab it is on.
struct StronaNaZakladce
{
    QWidget* zakladka;
    StronaOkna* strona;
};
