/*
 * Simulates an ELM327 adapter on one device of the FTD2XX fake. Podlacz installs a static sink
 * that routes the program's writes to odbierz, which collects bytes up to a carriage return, logs
 * the command and asks Odpowiedz for the reply. Odpowiedz normalises the command, updates the
 * adapter state (echo, line feeds, headers, spaces, protocol, CAN header) and builds the reply
 * lines, handing hex requests to odpowiedzObd. wyslij either feeds the reply into the device's
 * receive queue or holds it back for Wydaj to release in slices. The library keeps a single sink,
 * so the destructor clears it.
 */
#include "ElmResponder.h"

#include "FakeFtd2xx.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

bool zaczynaSie(const std::string& s, const char* poczatek)
{
    // rfind starting at position 0 can only match at the start, so this is a prefix test.
    return s.rfind(poczatek, 0) == 0;
}

bool hex(const std::string& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// Any protocol digit above '5', hex letters included, counts as CAN, and only then does a data
// line get the 7E8 header and a length byte.
bool can(char protokol)
{
    return protokol > '5';
}

}  // namespace

ElmResponder::ElmResponder() = default;

ElmResponder::~ElmResponder()
{
    // It clears the sink only if Podlacz was called, so an unattached responder leaves another
    // sink in place.
    if (m_urzadzenie >= 0)
        fake_ftd2xx_set_sink(nullptr, nullptr);
}

void ElmResponder::Podlacz(int urzadzenie)
{
    m_urzadzenie = urzadzenie;
    fake_ftd2xx_set_sink(&ElmResponder::sink, this);
}

void ElmResponder::sink(void* context, int urzadzenie, const unsigned char* data, unsigned length)
{
    auto* self = static_cast<ElmResponder*>(context);
    if (urzadzenie == self->m_urzadzenie)
        self->odbierz(data, length);
}

void ElmResponder::odbierz(const unsigned char* data, unsigned length)
{
    for (unsigned i = 0; i < length; ++i) {
        const char c = static_cast<char>(data[i]);
        // Line feeds are dropped and only a carriage return ends a command, so both CR LF and a
        // bare CR work. While m_milczy holds, the command is still logged and answered, and the
        // state still changes; only sending is skipped.
        if (c == '\n')
            continue;
        if (c != '\r') {
            m_linia += c;
            continue;
        }
        const std::string komenda = m_linia;
        m_linia.clear();
        m_komendy.push_back(komenda);
        const std::string odpowiedz = Odpowiedz(komenda);
        if (!m_milczy)
            wyslij(odpowiedz);
    }
}

void ElmResponder::wyslij(const std::string& tekst)
{
    if (m_wstrzymaj) {
        m_wstrzymane += tekst;
        return;
    }
    fake_ftd2xx_feed(m_urzadzenie, reinterpret_cast<const unsigned char*>(tekst.data()),
                     static_cast<unsigned>(tekst.size()));
}

std::size_t ElmResponder::Wydaj(std::size_t count)
{
    // With 10 bytes held and a count of 4, four bytes go into the receive queue and six remain for
    // the next call.
    const std::size_t n = std::min(count, m_wstrzymane.size());
    fake_ftd2xx_feed(m_urzadzenie, reinterpret_cast<const unsigned char*>(m_wstrzymane.data()),
                     static_cast<unsigned>(n));
    m_wstrzymane.erase(0, n);
    return n;
}

void ElmResponder::zeruj()
{
    m_echo = true;
    m_wysuwLinii = true;
    m_naglowki = false;
    m_spacje = true;
    m_naglowek = "7DF";
}

std::string ElmResponder::bajty(const std::vector<std::uint8_t>& dane) const
{
    std::string s;
    for (std::uint8_t b : dane) {
        char t[4];
        std::snprintf(t, sizeof t, "%02X", b);
        s += t;
        if (m_spacje)
            s += ' ';
    }
    return s;
}

std::string ElmResponder::Odpowiedz(const std::string& surowa)
{
    // The adapter ignores blanks and case in what it is sent.
    std::string k;
    for (char c : surowa) {
        if (c != ' ')
            k += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // The echo repeats the raw command, blanks and lower case included.
    const std::string echo = m_echo ? surowa + "\r" : std::string();
    std::vector<std::string> linie;

    if (k == "ATZ") {
        zeruj();
        linie = {"", "ELM327 v1.5"};
    } else if (k == "ATE0" || k == "ATE1") {
        m_echo = k.back() == '1';
        linie = {"OK"};
    } else if (k == "ATL0" || k == "ATL1") {
        m_wysuwLinii = k.back() == '1';
        linie = {"OK"};
    } else if (k == "ATH0" || k == "ATH1") {
        m_naglowki = k.back() == '1';
        linie = {"OK"};
    } else if (k == "ATS0" || k == "ATS1") {
        m_spacje = k.back() == '1';
        linie = {"OK"};
    } else if (zaczynaSie(k, "ATSP") && k.size() == 5 && hex(k.substr(4))) {
        m_protokol = k[4];
        // ATSP0 restarts automatic search; any other digit counts as already found, so no
        // SEARCHING... line follows.
        m_znaleziony = m_protokol != '0';
        linie = {"OK"};
    } else if (k == "ATDPN") {
        // In automatic mode the reply is A plus the detected digit once a search has run,
        // otherwise A0.
        if (m_protokol == '0')
            linie = {std::string("A") + (m_znaleziony ? m_wykryty : '0')};
        else
            linie = {std::string(1, m_protokol)};
    } else if (zaczynaSie(k, "ATSH") && (k.size() == 7 || k.size() == 10) && hex(k.substr(4))) {
        m_naglowek = k.substr(4);
        linie = {"OK"};
    } else if (zaczynaSie(k, "AT") || k.empty() || !hex(k)) {
        linie = {"?"};
    } else {
        odpowiedzObd(k, linie);
    }

    const std::string koniec = m_wysuwLinii ? "\r\n" : "\r";
    std::string wynik = echo;
    for (const std::string& l : linie)
        wynik += l + koniec;
    // The extra terminator makes a blank line before the prompt. Example: "0100" with echo and
    // line feeds on gives "0100\r", the data line plus "\r\n", then "\r\n>".
    return wynik + koniec + ">";
}

void ElmResponder::odpowiedzObd(const std::string& k, std::vector<std::string>& linie)
{
    if (m_protokol == '0' && !m_znaleziony) {
        linie.push_back("SEARCHING...");
        m_znaleziony = true;
    }
    const char aktywny = m_protokol == '0' ? m_wykryty : m_protokol;
    // Only service 01 with a one-byte PID is served; any other hex request gets NO DATA.
    if (k.size() != 4 || k.substr(0, 2) != "01") {
        linie.push_back("NO DATA");
        return;
    }
    const int pid = std::stoi(k.substr(2), nullptr, 16);
    std::vector<std::uint8_t> dane;
    // A mask answers only PIDs that are multiples of 0x20; for any other PID the lookup falls
    // through to m_pidy.
    if (const auto m = m_maski.find(pid); m != m_maski.end() && pid % 0x20 == 0) {
        const std::uint32_t v = m->second;
        dane = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    } else if (const auto p = m_pidy.find(pid); p != m_pidy.end()) {
        dane = p->second;
    } else {
        linie.push_back("NO DATA");
        return;
    }
    // The reply starts with 0x41 (0x40 + service 1) and the PID. For example, a mask 0xBE1FA813 at
    // base 0x00 gives 41 00 BE 1F A8 13.
    std::vector<std::uint8_t> ramka = {0x41, static_cast<std::uint8_t>(pid)};
    ramka.insert(ramka.end(), dane.begin(), dane.end());
    std::string linia;
    if (m_naglowki && can(aktywny)) {
        linia = "7E8";
        linia += m_spacje ? " " : "";
        // The length byte counts the service and PID bytes too, so a 4-byte mask gives 06.
        linia += bajty({static_cast<std::uint8_t>(ramka.size())});
    }
    linia += bajty(ramka);
    linie.push_back(linia);
}
