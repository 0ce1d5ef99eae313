#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

/// The kinds of change the history records, by the numbers the controller's records keep.
enum class RodzajZmiany {
    PierwszePolaczenie = 0,  ///< the record area was empty: no kind bit, a record of its own
    Nastawa = 1,
    BledySkasowane = 2,
    Fabryczne = 3,
    Oprogramowanie = 4,
    InformacjeAuta = 5,
    Kalibracja = 6,
};

/// One change-history entry as the main window keeps it.
struct TZmiana
{
    QString Data;  ///< the date as text (short date form)
    std::int32_t Maska = 0;  ///< change-kind mask
    std::int32_t Licznik = 0;
    QString Komputer;  ///< computer identity
    std::int32_t Przesuniecie = 0;  ///< record offset in the area
};

/// The controller's 512-byte change-history area: 16 records of 32 bytes, one per working day
/// and computer. Reads the area, chooses the record a change goes to and encodes it.
class HistoriaZmian
{
public:
    static constexpr int RozmiarObszaru = 512;
    static constexpr int RozmiarRekordu = 32;
    static constexpr int LiczbaRekordow = 16;
    // Record layout.
    static constexpr int Rok = 0;  // 16-bit little-endian; 0xFFFF: empty
    static constexpr int Miesiac = 2;
    static constexpr int Dzien = 3;
    static constexpr int Maska = 4;
    static constexpr int Licznik = 5;
    static constexpr int Znacznik = 6;  // 0x80: the identity follows as 16 bytes
    static constexpr int Identyfikator = 8;
    static constexpr int DlugoscIdentyfikatora = 16;
    static constexpr int DlugoscTekstuIdentyfikatora = 25;
    static constexpr int SumaKontrolna = 31;
    static constexpr std::uint8_t ZnacznikBinarny = 0x80;

    /// The mask bit of a kind; none for the first connection.
    static int BitRodzaju(RodzajZmiany rodzaj);

    /// The text form of a date used to compare "today" with an entry.
    static QString TekstDaty(const QDate& data);

    /// Rebuilds the list and the free records from an area (bytes past its end read as empty).
    /// Returns true when record 0 is empty: the caller records a first-connection change.
    bool Wczytaj(std::span<const std::uint8_t> obszar);

    /// A record to write: its offset and its 32 bytes.
    struct Zapis
    {
        int przesuniecie = 0;
        std::array<std::uint8_t, RozmiarRekordu> bajty{};
    };

    /// Records a change of `rodzaj` made today by computer `komputer`; nothing to write when
    /// the day's record already holds the kind or there is nowhere to write.
    std::optional<Zapis> Zapisz(RodzajZmiany rodzaj, const QDate& dzis, const QString& komputer);

    /// The free record with the lowest offset, taken out of the free map; (-1, -1) when none.
    std::pair<int, int> PobierzWolneMiejsce();

    static std::array<std::uint8_t, RozmiarRekordu> Koduj(const QDate& data, int maska, int licznik,
                                                          const QString& komputer);

    /// One row of the controller information window: date, HZ text number, identity; a row
    /// that grows the grid, or the first connection's row written into its last empty row.
    struct WierszInformacji
    {
        QString data;
        int tekst = 0;
        QString komputer;
        bool rosnie = true;
    };
    /// The rows of the entries from the last to the first, one per set mask bit 0 to 15 in bit
    /// order (bit 1 gives none); a first connection's entry (mask 0, record 0) gives HZ000.
    static std::vector<WierszInformacji> WierszeInformacji(const std::vector<TZmiana>& wpisy);

    const std::vector<TZmiana>& Wpisy() const { return m_wpisy; }
    const std::map<int, int>& Wolne() const { return m_wolne; }

private:
    std::vector<TZmiana> m_wpisy;
    std::map<int, int> m_wolne;  // record offset -> record index
};
