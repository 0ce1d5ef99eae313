// Opening and closing the link, the connection procedure with its steps, the recovery when the
// controller stops answering (with the automatic search over the port list), connect and disconnect.

#include "ListaFtdi.h"
#include "PortFtdi.h"
#include "TCom.h"
#include "TComsName.h"
#include "TFtdi.h"
#include "TSterownik.h"

#include <QThread>
#include <algorithm>
#include <exception>

namespace {

constexpr int OstatniaKrotkaNazwa = 8;  // COM1 .. COM8; from COM9 on the name is \\.\COMn
constexpr int DlugoscPrzedrostka = 3;  // "COM" before the number in a list entry

QString NazwaUrzadzenia(int port)
{
    return port <= OstatniaKrotkaNazwa ? QStringLiteral("COM%1").arg(port) : QStringLiteral("\\\\.\\COM%1").arg(port);
}

/// Runs one port call whose exception must not leave the link.
template <typename F>
void BezWyjatku(F&& call)
{
    try {
        call();
    } catch (const std::exception&) { }
}

}  // namespace

// ---------------------------------------------------------------- opening and closing

bool TSterownik::SerialOpen(int port, int baud, int dataBits, int parity, int stopBits)
{
    if (port == -1)
        port = OstatniPort;
    port = std::max(port, 1);
    OstatniPort = port;

    SerialClose();

    const bool ok = portftdi::JestFtdi(port) ? OtworzFtdi(port, baud, dataBits, parity, stopBits)
                                             : OtworzCom(port, baud, dataBits, parity, stopBits);
    if (ok)
        BiezacyPort = port;
    return ok;
}

bool TSterownik::OtworzCom(int port, int baud, int dataBits, int parity, int stopBits)
{
    bool ok = false;
    if (m_com) {
        TCom& com = *m_com;
        com.SetDeviceName(NazwaUrzadzenia(port));
        BezWyjatku([&] { com.Open(); });
        ok = com.Enabled();
        // Each is written into the open port at once; a setting the device refuses stays stored
        // for the next open and does not keep the others from being tried.
        BezWyjatku([&] { com.SetBaudRate(static_cast<std::uint32_t>(baud)); });
        BezWyjatku([&] { com.SetDataBits(static_cast<TDataBits>(dataBits)); });
        BezWyjatku([&] { com.SetStopBits(static_cast<TStopBits>(stopBits)); });
        BezWyjatku([&] { com.SetParity(static_cast<TParity>(parity)); });
    } else if (m_portCom) {
        BezWyjatku([&] { ok = m_portCom->Otworz(port); });
    }
    if (ok) {
        DoOnTekst(QStringLiteral("Otwarcie portu COM%1").arg(port), KolorLogu::Odbior);
        return true;
    }
    DoOnTekst(QStringLiteral("Nie można otworzyć portu COM%1").arg(port), KolorLogu::Blad);
    // Only the user can mend that (the serial-port group), so the user hears it; the ports the
    // automatic search tries were not chosen.
    if (m_com && m_com->AccessRefused() && port == m_wybranyPort && !m_odmowaZgloszona) {
        m_odmowaZgloszona = true;
        KomunikatDoSilnika(KomunikatLacza::OdmowaDostepuDoPortu, port);
    }
    return false;
}

bool TSterownik::OtworzFtdi(int port, int baud, int dataBits, int parity, int stopBits)
{
    const bool dostepna = m_ftdi ? m_ftdi->Dostepna() : m_portFtdi != nullptr;
    if (!dostepna) {
        DoOnTekst(QStringLiteral("Nie można otworzyć portu FTDI 0 :  %1").arg(NumerSeryjnyFtdi), KolorLogu::Blad);
        return false;
    }
    DoOnTekst(QStringLiteral("Otwieranie portu FTDI  :  %1").arg(NumerSeryjnyFtdi), KolorLogu::Odbior);

    bool ok = false;
    int index = 0;
    if (m_ftdi) {
        TFtdi& ftdi = *m_ftdi;
        BezWyjatku([&] {
            index = portftdi::WybierzUrzadzenie(ListaFtdi::Urzadzenia(ftdi.Biblioteka()), NumerSeryjnyFtdi);
            ok = ftdi.Open(index) == d2xx::Ok;
        });
        // The adapter's codes: stop bits 0 one, 2 two; parity as TParity.
        const auto stop =
            static_cast<std::uint8_t>(stopBits == static_cast<int>(TStopBits::Two) ? d2xx::StopBits2 : d2xx::StopBits1);
        BezWyjatku([&] {
            ftdi.SetDataCharacteristics(static_cast<std::uint8_t>(dataBits), stop, static_cast<std::uint8_t>(parity));
            ftdi.SetNonStandardBaudRate(baud);
            ftdi.ResetDevice();
        });
    } else {
        BezWyjatku([&] { ok = m_portFtdi->Otworz(port); });
    }
    m_ftdiOtwierany = true;
    if (!ok)
        DoOnTekst(QStringLiteral("Nie można otworzyć portu FTDI %1 :  %2").arg(index).arg(NumerSeryjnyFtdi),
                  KolorLogu::Blad);
    return ok;
}

void TSterownik::SerialClose()
{
    // Only a real device needs the pause: its driver lets go of a closed port a little later.
    if (m_com) {
        if (m_com->Enabled()) {
            BezWyjatku([&] { m_com->Close(); });
            PrzerwaPoZamknieciu();
        }
    } else if (m_portCom) {
        bool open = false;
        BezWyjatku([&] { open = m_portCom->Connected(); });
        if (open)
            BezWyjatku([&] { m_portCom->Zamknij(); });
    }

    if (m_ftdiOtwierany) {
        if (m_ftdi && m_ftdi->Dostepna()) {
            BezWyjatku([&] { m_ftdi->Close(); });
            PrzerwaPoZamknieciu();
        } else if (!m_ftdi && m_portFtdi) {
            BezWyjatku([&] { m_portFtdi->Zamknij(); });
        }
    }
    // Pending window events are not run from here: the timer's next tick comes on its own.
}

void TSterownik::PrzerwaPoZamknieciu()
{
    if (PrzerwaPoZamknieciuMs > 0)
        QThread::msleep(static_cast<unsigned long>(PrzerwaPoZamknieciuMs));
}

void TSterownik::UstawListePortow(TComsName* lister)
{
    if (!lister) {
        m_listaPortow = nullptr;
        return;
    }
    m_listaPortow = [lister] { return lister->ListRegistryPorts(); };
}

// ---------------------------------------------------------------- the procedure and its steps

void TSterownik::ProceduraPolaczenia()
{
    DoOnTekst(QStringLiteral("Procedura połączenia"), KolorLogu::Polaczenie);
    // A restart in the middle of an upload (no reply, a new connection) ends it, so that the
    // window that follows it is told.
    PrzerwijAktualizacje();
    PozycjaBufora = 0;
    KrokPolaczenia = 1;
    PolaczenieKompletne = false;
    TrybAktualizacji = false;
    FlagaBootloadera = false;

    // The 2D-multiplier write, the corrections write and read, the tightness test and the
    // oscilloscope mode survive a reconnection.
    for (int level = 1; level < Poziom::Liczba; ++level)
        if (level != Poziom::ZapisMnoznika2D && level != Poziom::ZapisKorekt && level != Poziom::OdczytKorekt
            && level != Poziom::TestSzczelnosci)
            Zadania[level] = 0;
    ZadaniaRamekZamrozonych.fill(0);
    ZadaniaNastawSpecjalnych.fill(0);

    for (int level : {Poziom::Identyfikacja, Poziom::Deskryptory1, Poziom::OdczytNastaw, Poziom::OdczytAuta,
                      Poziom::OdczytBenzyny, Poziom::OdczytHistorii, Poziom::OdczytGazu, Poziom::OdczytMnoznika2D,
                      Poziom::OdczytKorektyObrotow, Poziom::OdczytBledow})
        PodniesZadanie(level);

    m_zegar.setInterval(OkresZegara);
}

void TSterownik::UstawKrokPolaczenia(int step)
{
    if (PolaczenieKompletne)
        return;
    if (step != KrokPolaczenia) {
        KrokPolaczenia = step;
        KomunikatDoSilnika(KomunikatLacza::StanPolaczenia, StanPolaczenia::Laczenie);
    }
    // Complete when the last read is sent, not when it is answered.
    if (step == KrokKoncowy) {
        PolaczenieKompletne = true;
        KomunikatDoSilnika(KomunikatLacza::PolaczenieGotowe);
    }
}

void TSterownik::ProceduraBrakuOdpowiedzi()
{
    PolaczenieKompletne = false;
    DoOnTekst(QStringLiteral("Nie ma sterownika"), KolorLogu::Blad);
    KomunikatDoSilnika(KomunikatLacza::StanPolaczenia, StanPolaczenia::Laczenie);

    int port = BiezacyPort;
    if (AutoSzukanie) {
        DoOnTekst(QStringLiteral("Autoszukanie"), KolorLogu::Odbior);
        ListaPortow = m_listaPortow ? m_listaPortow() : QStringList{};
        DoOnTekst(QStringLiteral("Odczytano liste portów z rejestru"), KolorLogu::Odbior);
        // As text, so COM10 comes before COM2.
        std::sort(ListaPortow.begin(), ListaPortow.end());
        if (ListaPortow.isEmpty()) {
            DoOnTekst(QStringLiteral("Nie ma portów "), KolorLogu::Blad);
        } else {
            if (IndeksSzukania < 0 || IndeksSzukania >= ListaPortow.size()) {
                IndeksSzukania = 0;
                DoOnTekst(QStringLiteral("Zerowanie szukania"), KolorLogu::Odbior);
            }
            const QString& entry = ListaPortow[IndeksSzukania];
            DoOnTekst(QStringLiteral("Szukanie na porcie %1").arg(entry), KolorLogu::Odbior);
            bool ok = false;
            port = entry.mid(DlugoscPrzedrostka).toInt(&ok);
            if (!ok)
                port = 0;
            BiezacyPort = port;
            KomunikatDoSilnika(KomunikatLacza::SzukanieNaPorcie, port);
            ++IndeksSzukania;
        }
    }

    SerialClose();
    ProceduraPolaczenia();
    SerialOpen(port, PredkoscLinii, BityDanych, ParzystoscNieparzysta, JedenBitStopu);
    LicznikBrakuOdpowiedzi = 0;
}

// ---------------------------------------------------------------- connect and disconnect

void TSterownik::Polacz(int port)
{
    // The tightness test outlives the automatic reconnections only: the user starts afresh.
    ZakonczTestSzczelnosci();
    AutoPolaczenie = true;
    IndeksSzukania = 0;
    BiezacyPort = port;
    m_wybranyPort = port;
    m_odmowaZgloszona = false;
    SerialClose();
    ProceduraPolaczenia();
    SerialOpen(BiezacyPort, PredkoscLinii, BityDanych, ParzystoscNieparzysta, JedenBitStopu);
}

void TSterownik::Rozlacz()
{
    ZakonczTestSzczelnosci();
    AutoPolaczenie = false;
    SerialClose();
    // An upload asked for but not yet begun cannot go on without the link.
    PrzerwijAktualizacje();
    KomunikatDoSilnika(KomunikatLacza::Rozlaczony);
}

void TSterownik::ZakonczTestSzczelnosci()
{
    Zadania[Poziom::TestSzczelnosci] = 0;
    ProbyTestuSzczelnosci = 0;
}
