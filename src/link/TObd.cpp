#include "TObd.h"

#include <algorithm>
#include <array>

namespace {

/// One PID the driver knows: reply data bytes, value range and conversion kind.
struct OpisPidu
{
    int pid;
    int bajty;
    double minimum;
    double maksimum;
    int wzor;
};

constexpr OpisPidu TabelaPidow[] = {
    {0x04, 1, 0, 100, 0},  // calculated engine load, %
    {0x05, 1, -40, 215, 1},  // coolant temperature, °C
    {0x06, 1, -100, 99.22, 2},  // short-term fuel trim bank 1, %
    {0x07, 1, -100, 99.22, 2},  // long-term fuel trim bank 1, %
    {0x08, 1, -100, 99.22, 2},  // short-term fuel trim bank 2, %
    {0x09, 1, -100, 99.22, 2},  // long-term fuel trim bank 2, %
    {0x0D, 1, 0, 255, 3},  // vehicle speed, km/h
    {0x0F, 1, -40, 215, 1},  // intake air temperature, °C
    {0x10, 2, 0, 655, 4},  // air flow rate, g/s
};

// A reply to a service-01 request: "41", the PID as two hex digits, then the data bytes.
constexpr int PoczatekPidu = 2;
constexpr int PoczatekDanych = 4;
constexpr int CyfryMaski = 8;
constexpr char Znak = '>';

/// The value of count hex digits at pos; none when the text is too short or not all hex
/// (a bare number parser would skip the blanks and line ends of a reply).
std::optional<std::uint32_t> hexAt(const QByteArray& tekst, int pos, int count)
{
    if (pos < 0 || count <= 0 || count > 8 || pos + count > tekst.size())
        return std::nullopt;
    std::uint32_t v = 0;
    for (int i = pos; i < pos + count; ++i) {
        const char c = tekst[i];
        int d = 0;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            return std::nullopt;
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    return v;
}

std::optional<int> bajtHex(const QByteArray& tekst, int pos)
{
    const auto v = hexAt(tekst, pos, 2);
    if (!v)
        return std::nullopt;
    return static_cast<int>(*v);
}

QByteArray dwieCyfry(int v)
{
    return QByteArray::number(v, 16).toUpper().rightJustified(2, '0');
}

/// Whether the reply answers service 01 for this PID (or base).
bool odpowiedzNa(const QByteArray& odpowiedz, int pid)
{
    return odpowiedz.startsWith("41") && bajtHex(odpowiedz, PoczatekPidu) == pid;
}

}  // namespace

TObd::TObd(const QString& sciezkaBiblioteki, int pauseAfterCloseMs) : m_port(sciezkaBiblioteki, pauseAfterCloseMs)
{
    ZbudujTabelePid();
    m_timer.setInterval(OkresMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { TimerObdOnTime(); });
}

TObd::~TObd()
{
    m_timer.stop();
}

void TObd::ZbudujTabelePid()
{
    m_tabela.clear();
    for (const OpisPidu& o : TabelaPidow) {
        ObdPid p;
        p.Service = 1;
        p.Pid = o.pid;
        p.Bytes = o.bajty;
        p.Minimum = o.minimum;
        p.Maximum = o.maksimum;
        p.Formula = o.wzor;
        m_tabela[o.pid] = p;
    }
    m_pozycja = m_tabela.begin()->first;
}

void TObd::Polacz(int port, int protokol, int baud)
{
    if (!m_port.Open(port, baud, d2xx::Bits8, d2xx::ParityNone, d2xx::StopBits1)) {
        DoOnZdarzenie(ZdarzenieObd::BrakAdaptera);
        return;
    }
    m_protokol = protokol;
    m_faza = Inicjalizacja;
    m_krokInicjalizacji = 0;
    m_podstan = 0;
    m_krokSkanu = 0;
    m_can = false;
    m_oczekiwana = false;
    m_gotowa = false;
    m_zapelnienie = 0;
    m_czasOczekiwania = 0;
    m_timer.start();
}

void TObd::Rozlacz()
{
    // Also when the adapter no longer answers: a pulled plug must not leave the timer polling.
    m_timer.stop();
    m_oczekiwana = false;
    m_port.Close();
}

void TObd::WybierzPid(int pid, bool wybrany)
{
    auto it = m_tabela.find(pid);
    if (it == m_tabela.end()) {
        ObdPid p;
        p.Pid = pid;
        it = m_tabela.emplace(pid, p).first;
    }
    it->second.Selected = wybrany;
}

std::optional<ObdPid> TObd::PobierzPid(int pid) const
{
    const auto it = m_tabela.find(pid);
    if (it == m_tabela.end())
        return std::nullopt;
    return it->second;
}

void TObd::DoOnZdarzenie(int kod)
{
    if (OnKomunikat)
        OnKomunikat(Nadawca::Obd, kod, 0, 0, nullptr, nullptr, 0);
}

void TObd::WyslijKomende(const QByteArray& tekst)
{
    m_zapelnienie = 0;
    m_czasOczekiwania = 0;
    const QByteArray linia = tekst + '\r';
    m_port.Write(reinterpret_cast<const std::uint8_t*>(linia.constData()), static_cast<int>(linia.size()));
    m_oczekiwana = true;
}

std::optional<QByteArray> TObd::odbierzGotowa()
{
    if (!m_gotowa)
        return std::nullopt;
    m_gotowa = false;
    return UsunSpacje(m_odpowiedz);
}

QByteArray TObd::UsunSpacje(const QByteArray& tekst)
{
    QByteArray wynik = tekst;
    wynik.replace(' ', QByteArray());
    return wynik;
}

void TObd::TimerObdOnTime()
{
    if (m_zajety)
        return;
    m_zajety = true;
    switch (m_faza) {
    case Inicjalizacja:
        krokInicjalizacji();
        break;
    case SkanPidow:
        krokSkanu();
        break;
    case Odpytywanie:
        krokOdpytywania();
        break;
    case CzekanieNaWartosc:
        if (const auto odpowiedz = odbierzGotowa()) {
            auto it = m_tabela.find(m_czytanyPid);
            const auto wartosc = DekodujPid(m_czytanyPid, *odpowiedz);
            if (it != m_tabela.end() && wartosc)
                it->second.Value = *wartosc;
            m_faza = Odpytywanie;
        }
        break;
    }
    przyjmijBajty();
    m_zajety = false;
}

void TObd::krokInicjalizacji()
{
    if (m_krokInicjalizacji == 8) {
        m_krokInicjalizacji = 0;
        m_krokSkanu = 0;
        m_faza = SkanPidow;
        return;
    }
    if (m_podstan == 0) {
        switch (m_krokInicjalizacji) {
        case 0:
            DoOnZdarzenie(ZdarzenieObd::StartInicjalizacji);
            WyslijKomende("ATZ");
            break;
        case 1:
            WyslijKomende("ATE0");
            break;
        case 2:
            WyslijKomende("ATL0");
            break;
        case 3:
            WyslijKomende("ATSP" + QByteArray::number(m_protokol));
            break;
        case 4:
            DoOnZdarzenie(ZdarzenieObd::SzukanieProtokolu);
            WyslijKomende("0100");
            break;
        case 5:
            WyslijKomende("ATDPN");
            break;
        case 6:
            WyslijKomende("ATH0");
            break;
        case 7:
            WyslijKomende("ATSH7E0");
            break;
        }
        m_podstan = 1;
        return;
    }
    const auto odpowiedz = odbierzGotowa();
    if (!odpowiedz)
        return;
    m_podstan = 0;
    switch (m_krokInicjalizacji) {
    case 0:
        DoOnZdarzenie(ZdarzenieObd::AdapterOdpowiedzial);
        break;
    case 5: {
        // "A6" after an automatic search, "6" for a chosen protocol; 6 and up are CAN.
        const int pos = m_protokol == 0 ? 1 : 0;
        const auto cyfra = hexAt(*odpowiedz, pos, 1);
        m_can = cyfra && *cyfra > 5;
        break;
    }
    case 6:
        m_krokInicjalizacji = m_can ? 7 : 8;
        return;
    }
    ++m_krokInicjalizacji;
}

void TObd::krokSkanu()
{
    static constexpr int Bazy[] = {0x00, 0x20, 0x40};
    const int baza = Bazy[m_krokSkanu / 2];
    const bool ostatni = m_krokSkanu == 5;
    if (ostatni) {
        DoOnZdarzenie(ZdarzenieObd::KoniecSkanu20);
        DoOnZdarzenie(ZdarzenieObd::KoniecSkanu18);
    }
    if (m_krokSkanu % 2 == 0) {
        WyslijKomende("01" + dwieCyfry(baza));
        ++m_krokSkanu;
        return;
    }
    const auto odpowiedz = odbierzGotowa();
    if (!odpowiedz)
        return;
    OdczytajPidyWspierane(baza, *odpowiedz);
    if (!ostatni) {
        ++m_krokSkanu;
        return;
    }
    m_krokSkanu = 0;
    m_faza = Odpytywanie;
    m_pozycja = m_tabela.begin()->first;
}

void TObd::krokOdpytywania()
{
    auto it = m_tabela.lower_bound(m_pozycja);
    if (it != m_tabela.end()) {
        if (it->second.Supported && it->second.Selected) {
            m_czytanyPid = it->first;
            WyslijKomende("01" + dwieCyfry(it->first));
            m_faza = CzekanieNaWartosc;
        }
        m_pozycja = it->first + 1;
        it = m_tabela.lower_bound(m_pozycja);
    }
    if (it == m_tabela.end()) {
        DoOnZdarzenie(ZdarzenieObd::KoniecCyklu);
        m_pozycja = m_tabela.begin()->first;
    }
}

void TObd::przyjmijBajty()
{
    if (!m_oczekiwana)
        return;
    char ostatni = 0;
    // The waiting bytes are read in pieces no larger than a reply can be: the count comes from
    // the adapter's driver and may be anything up to INT_MAX, so it sizes no memory. A read
    // that brings fewer bytes than asked for has emptied the queue.
    int czeka = m_port.InQueCount();
    std::array<std::uint8_t, RozmiarBufora> bajty;
    while (czeka > 0) {
        const int porcja = std::min(czeka, RozmiarBufora);
        const int n = std::min(m_port.Read(bajty.data(), porcja), porcja);
        for (int i = 0; i < n; ++i) {
            // A reply longer than the buffer keeps its beginning, which is what is decoded.
            if (m_zapelnienie < RozmiarBufora)
                m_bufor[static_cast<std::size_t>(m_zapelnienie++)] =
                    static_cast<char>(bajty[static_cast<std::size_t>(i)]);
        }
        if (n > 0)
            ostatni = static_cast<char>(bajty[static_cast<std::size_t>(n - 1)]);
        if (n < porcja)
            break;
        czeka -= n;
    }
    if (ostatni == Znak) {
        m_odpowiedz = QByteArray(m_bufor.data(), m_zapelnienie);
        m_gotowa = true;
        m_oczekiwana = false;
        m_czasOczekiwania = 0;
        m_zapelnienie = 0;
        return;
    }
    m_czasOczekiwania += OkresMs;
    if (m_czasOczekiwania >= LimitResetuMs && m_faza == Inicjalizacja && m_krokInicjalizacji == 0) {
        m_czasOczekiwania = 0;
        m_timer.stop();
        DoOnZdarzenie(ZdarzenieObd::BrakAdaptera);
    }
}

void TObd::OdczytajPidyWspierane(int baza, const QByteArray& odpowiedz)
{
    if (!odpowiedzNa(odpowiedz, baza))
        return;
    const auto maska = hexAt(odpowiedz, PoczatekDanych, CyfryMaski);
    if (!maska)
        return;
    for (int p = baza + 1; p <= baza + 32; ++p) {
        const auto it = m_tabela.find(p);
        if (it != m_tabela.end())
            it->second.Supported = (*maska >> (baza + 32 - p)) & 1u;
    }
}

std::optional<double> TObd::DekodujPid(int pid, const QByteArray& odpowiedz) const
{
    const auto it = m_tabela.find(pid);
    if (it == m_tabela.end() || !odpowiedzNa(odpowiedz, pid))
        return std::nullopt;
    const auto a = bajtHex(odpowiedz, PoczatekDanych);
    if (!a)
        return std::nullopt;
    switch (it->second.Formula) {
    case 0:
        return (*a * 100) / 255;
    case 1:
        return *a - 40;
    case 2:
        return (*a * 100 - 12800) * 0.0078125;
    case 3:
        return *a;
    case 4: {
        const auto b = bajtHex(odpowiedz, PoczatekDanych + 2);
        if (!b)
            return std::nullopt;
        return (256 * *a + *b) * 0.01;
    }
    default:
        return 0.0;
    }
}
