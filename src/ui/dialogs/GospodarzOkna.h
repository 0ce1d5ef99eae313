#pragma once

#include "LTKontrolkaNastawy1.h"
#include "TNastawa.h"
#include "TOnKomunikat.h"

#include <functional>

class Zegar;

/// What a setting-hosting window needs from the main window, as plain callables, so the windows
/// stay free of the main window's class and tests can stand in for it.
struct GospodarzOkna
{
    /// The main window's message handler; the windows' editors report to it.
    TOnKomunikat OnKomunikat;
    /// The main window's own editor of a setting, or null.
    std::function<LTKontrolkaNastawy1*(int adres)> Edytor;
    /// A copy of a setting as the engine holds it.
    std::function<TNastawa(int adres)> PobierzNastawe;
    /// Whether the main window shows a settings file offline (editors are then locked).
    std::function<bool()> TrybOffline;
    /// Switches the gas-level indicator data in the live frames on or off.
    std::function<void(bool)> UstawienieWPG;
    /// Shows or clears the blocked mark of the injector rows of one gas-time parameter.
    std::function<void(int parametr, bool zablokowany)> ZablokujWtryskiwacz;
    /// Sends one command to the engine.
    std::function<void(int kod, int numer)> WyslijDoSilnika;
    /// Locks or unlocks the main window's repaints while editors move between windows.
    std::function<void(bool)> ZablokujOdswiezanie;
    /// The main window's clock, which the windows' editors wait on after a key release; null:
    /// the wall clock.
    Zegar* zegar = nullptr;

    LTKontrolkaNastawy1* edytor(int adres) const { return Edytor ? Edytor(adres) : nullptr; }
    TNastawa nastawa(int adres) const
    {
        TNastawa n = PobierzNastawe ? PobierzNastawe(adres) : TNastawa{};
        n.Address = adres;
        return n;
    }
    void naZegarze(LTKontrolkaNastawy1* e) const
    {
        if (zegar && e)
            e->UstawZegar(*zegar);
    }
    bool offline() const { return TrybOffline && TrybOffline(); }
    void odswiezanie(bool zablokuj) const
    {
        if (ZablokujOdswiezanie)
            ZablokujOdswiezanie(zablokuj);
    }
    void zglos(int sender, int kod, int numer, int wartosc) const
    {
        if (OnKomunikat)
            OnKomunikat(sender, kod, numer, wartosc, nullptr, nullptr, 0);
    }
};
