#pragma once

#include "KomunikatyLacza.h"
#include "ObdPid.h"
#include "TOnKomunikat.h"
#include "TSerialComs.h"

#include <QByteArray>
#include <QTimer>
#include <array>
#include <map>
#include <optional>

/// Drives an ELM327 OBD-II adapter behind an FTDI adapter: initialises it with AT commands,
/// finds which PIDs of its table the car supports and polls the selected ones, one request per
/// reply. Reports its events (ZdarzenieObd) with sender Nadawca::Obd through OnKomunikat.
class TObd
{
public:
    static constexpr int OkresMs = 10;
    /// How long the adapter has to answer its reset.
    static constexpr int LimitResetuMs = 7000;
    static constexpr int RozmiarBufora = 1024;
    static constexpr int PredkoscAdaptera = 38400;

    enum Faza { Inicjalizacja = 0, Odpytywanie = 1, SkanPidow = 2, CzekanieNaWartosc = 3 };

    explicit TObd(const QString& sciezkaBiblioteki = BibliotekaD2xx::DomyslnaNazwa(), int pauseAfterCloseMs = 200);
    ~TObd();
    TObd(const TObd&) = delete;
    TObd& operator=(const TObd&) = delete;

    TOnKomunikat OnKomunikat;

    /// Opens the port (8N1) and restarts the initialisation; BrakAdaptera when it does not open.
    void Polacz(int port, int protokol, int baud);
    void Rozlacz();
    /// Adds an empty entry for a PID the table lacks.
    void WybierzPid(int pid, bool wybrany);
    std::optional<ObdPid> PobierzPid(int pid) const;

    /// The 10 ms tick; a nested call returns at once.
    void TimerObdOnTime();

    /// Marks the PIDs base+1..base+32 of the table from a reply "41" + base + 8-digit mask;
    /// any other reply changes nothing.
    void OdczytajPidyWspierane(int baza, const QByteArray& odpowiedz);
    /// The value of a reply "41" + PID + data (blanks removed); none when the reply is not that
    /// PID's answer or is too short for its formula.
    std::optional<double> DekodujPid(int pid, const QByteArray& odpowiedz) const;
    static QByteArray UsunSpacje(const QByteArray& tekst);

    bool Dziala() const { return m_timer.isActive(); }
    int AktualnaFaza() const { return m_faza; }
    bool Can() const { return m_can; }

private:
    void ZbudujTabelePid();
    void WyslijKomende(const QByteArray& tekst);
    void DoOnZdarzenie(int kod);
    /// The completed reply when there is one; clears the completion mark.
    std::optional<QByteArray> odbierzGotowa();
    void krokInicjalizacji();
    void krokSkanu();
    void krokOdpytywania();
    void przyjmijBajty();

    TSerialComs m_port;
    std::map<int, ObdPid> m_tabela;
    QTimer m_timer;
    bool m_zajety = false;

    int m_faza = Inicjalizacja;
    int m_krokInicjalizacji = 0;
    int m_podstan = 0;
    int m_krokSkanu = 0;
    int m_protokol = 0;
    bool m_can = false;
    int m_czytanyPid = 0;
    int m_pozycja = 0;

    std::array<char, RozmiarBufora> m_bufor{};
    int m_zapelnienie = 0;
    bool m_oczekiwana = false;
    bool m_gotowa = false;
    QByteArray m_odpowiedz;
    int m_czasOczekiwania = 0;
};
