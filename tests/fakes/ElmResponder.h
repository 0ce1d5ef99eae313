#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

/// A scripted ELM327 OBD-II adapter behind a fake FTDI device: it answers AT commands and
/// service-01 requests as the real adapter does (echo until ATE0, "SEARCHING..." on the first
/// request of an automatic protocol search, "NO DATA" for what the car lacks) and ends every
/// reply with the ">" prompt.
class ElmResponder
{
public:
    ElmResponder();
    /// Unplugs itself from the fake library.
    ~ElmResponder();
    ElmResponder(const ElmResponder&) = delete;
    ElmResponder& operator=(const ElmResponder&) = delete;

    /// Becomes the sink of the fake library: what the program writes to this device is answered
    /// into the device's receive queue.
    void Podlacz(int urzadzenie);

    /// The 32-bit supported-PID mask the car gives for request 01 + base (0x00, 0x20, 0x40).
    void UstawMaske(int baza, std::uint32_t maska) { m_maski[baza] = maska; }
    /// The data bytes the car gives for a PID.
    void UstawPid(int pid, std::vector<std::uint8_t> dane) { m_pidy[pid] = std::move(dane); }
    /// The car stops answering this PID ("NO DATA").
    void UsunPid(int pid) { m_pidy.erase(pid); }
    /// The protocol digit an automatic search finds ('6' is CAN 11-bit 500 kbaud).
    void UstawWykrytyProtokol(char cyfra) { m_wykryty = cyfra; }
    /// No adapter on the line: nothing is ever answered.
    void UstawMilczenie(bool milczy) { m_milczy = milczy; }
    /// Replies are kept back until Wydaj releases them, so a test can deliver them in pieces.
    void UstawWstrzymanie(bool wstrzymaj) { m_wstrzymaj = wstrzymaj; }
    /// Releases up to count held bytes; returns how many went out.
    std::size_t Wydaj(std::size_t count);
    std::size_t Wstrzymane() const { return m_wstrzymane.size(); }

    /// Every command received, as sent (without the carriage return).
    const std::vector<std::string>& Komendy() const { return m_komendy; }
    std::string NaglowekCan() const { return m_naglowek; }

    /// The full reply to one command line, prompt included; changes the adapter's state.
    std::string Odpowiedz(const std::string& komenda);

private:
    static void sink(void* context, int urzadzenie, const unsigned char* data, unsigned length);
    void odbierz(const unsigned char* data, unsigned length);
    void wyslij(const std::string& tekst);
    std::string bajty(const std::vector<std::uint8_t>& dane) const;
    void odpowiedzObd(const std::string& k, std::vector<std::string>& linie);
    void zeruj();

    int m_urzadzenie = -1;
    std::string m_linia;
    std::vector<std::string> m_komendy;
    std::string m_wstrzymane;
    bool m_wstrzymaj = false;
    bool m_milczy = false;

    std::map<int, std::uint32_t> m_maski;
    std::map<int, std::vector<std::uint8_t>> m_pidy;
    char m_wykryty = '6';

    bool m_echo = true;
    bool m_wysuwLinii = true;
    bool m_naglowki = false;
    bool m_spacje = true;
    char m_protokol = '0';
    bool m_znaleziony = false;
    std::string m_naglowek = "7DF";
};
