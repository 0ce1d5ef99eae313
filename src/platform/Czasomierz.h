#pragma once

#include <QTimer>
#include <functional>
#include <vector>

class ZegarReczny;

/// A repeating timer of a component. Its ticks come from the event loop, or, once a manual clock
/// is attached, from that clock alone, so a test moves time on instead of waiting for it.
class Czasomierz
{
public:
    Czasomierz(int okresMs, std::function<void()> tyk);
    ~Czasomierz();
    Czasomierz(const Czasomierz&) = delete;
    Czasomierz& operator=(const Czasomierz&) = delete;

    void start();
    void stop();
    bool isActive() const;
    int Okres() const { return m_okres; }

    /// Ticks from this clock from now on (a running timer keeps running on it); null: the event loop.
    void UstawZegar(ZegarReczny* zegar);

private:
    friend class ZegarReczny;
    void tyknij() { m_tyk(); }

    int m_okres;
    std::function<void()> m_tyk;
    QTimer m_timer;
    ZegarReczny* m_zegar = nullptr;
    bool m_aktywny = false;   // on the manual clock
    long long m_termin = 0;   // the manual clock's time of the next tick
};

/// Time that moves only when told: every timer attached to it ticks as often as its period fits
/// into the time moved, earliest deadline first, as the event loop would have ticked it.
class ZegarReczny
{
public:
    ZegarReczny() = default;
    ~ZegarReczny();
    ZegarReczny(const ZegarReczny&) = delete;
    ZegarReczny& operator=(const ZegarReczny&) = delete;

    /// Moves time on by this many milliseconds.
    void Przesun(int ms);
    long long Teraz() const { return m_teraz; }

private:
    friend class Czasomierz;
    void dolacz(Czasomierz* c);
    void odlacz(Czasomierz* c);

    long long m_teraz = 0;
    std::vector<Czasomierz*> m_czasomierze;
};
