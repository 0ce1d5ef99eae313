#pragma once

#include "EmulatorSterownika.h"
#include "PortSzeregowy.h"

#include <deque>

/// A port wired straight to an in-process emulator: what TSterownik writes reaches the model,
/// and each reply delivery becomes readable at the next queue-count call, as if it had just
/// arrived on the wire.
class PortEmulatora : public PortSzeregowy
{
public:
    explicit PortEmulatora(EmulatorSterownika& model) : m_model(model) { }

    bool Connected() override;
    int Read(std::uint8_t* buffer, int count) override;
    int Write(const std::uint8_t* buffer, int count) override;
    int InQueCount() override;
    int PurgeRx() override;
    int PurgeTx() override;
    /// Records the port number; the link opens unless `otwieralny` is off.
    bool Otworz(int port) override;
    /// Closing drops what was on its way, as a real port does.
    void Zamknij() override;

    /// Makes every pending delivery readable at once.
    void DostarczWszystko();
    /// Puts raw bytes on the line as one delivery (a test's own frame).
    void Wstaw(std::vector<std::uint8_t> bytes) { m_oczekujace.push_back(std::move(bytes)); }

    bool otwarty = true;
    bool rzucaj = false;  // every call throws PortException
    std::vector<std::uint8_t> wyslane;  // everything written, in order
    int oczyszczenia = 0;  // receive purges
    bool otwieralny = true;  // whether Otworz succeeds
    std::vector<int> otwarcia;  // port numbers of every Otworz, in order
    int zamkniecia = 0;

    std::size_t Dostepne() const { return m_dostepne.size(); }

private:
    void Sprawdz() const;
    EmulatorSterownika& m_model;
    std::deque<std::vector<std::uint8_t>> m_oczekujace;
    std::vector<std::uint8_t> m_dostepne;
};
