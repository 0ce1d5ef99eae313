#pragma once

#include <array>
#include <optional>
#include <vector>

class TabeleSilnika;

/// What follows when the controller acknowledges a setting or when its settings are read: a
/// table of rows "when this happens -> do that", decided from the settings alone so that each
/// row is checked without a window. The engine carries out what reaches the controller; the
/// window shows the rest.
class RegulyNastaw
{
public:
    /// What a setting's editor shows after a rule; a field left empty stays as it is.
    struct StanEdytora
    {
        int adres = 0;
        std::optional<bool> zablokowany;
        std::optional<bool> przycisk;  ///< the "..." button enabled
        std::optional<bool> widoczny;
        std::optional<int> min;
        std::optional<int> max;
        /// A running autocalibration keeps this editor as it set it.
        bool trzymanyPrzezKalibracje = false;
        bool operator==(const StanEdytora&) const = default;
    };

    /// Everything one acknowledgement or settings read brings, in the order it is done.
    struct Skutki
    {
        /// Sent to the controller as the active-injector mask; the side panel switches on
        /// the first wlaczonePierwsze rows.
        std::optional<int> maskaWtryskiwaczy;
        int wlaczonePierwsze = 0;
        bool czytajNastawy = false;  ///< the settings read again
        bool odswiezMapy = false;
        bool odswiezWpg = false;  ///< the gas-level sensor window shows the new thresholds
        std::vector<StanEdytora> edytory;
        bool operator==(const Skutki&) const = default;
    };

    /// The controller acknowledged the setting at `adres`.
    static Skutki PoPotwierdzeniu(int adres, const TabeleSilnika& tabele);
    /// The controller's settings have been read into the tables.
    static Skutki PoOdczycie(const TabeleSilnika& tabele);

    /// The linked RPM pair bound by each other's values: the switch-over RPM never goes below
    /// the minimum gas RPM, nor the minimum above the switch-over.
    static std::array<StanEdytora, 2> GraniceObrotow(int przelaczenie, int minimum);

    /// Injector rows the side panel has: a count beyond them switches on no more.
    static constexpr int WierszeWtryskiwaczy = 8;
};
