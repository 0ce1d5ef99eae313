/*
 * Runs a repeating callback either from a QTimer on the event loop or, once a ZegarReczny is
 * attached, only from that clock's Przesun. The timer and the clock hold pointers to each other:
 * UstawZegar adds the timer to the clock's list, and whichever is destroyed first clears its entry
 * in the other. On the manual clock, a running timer is just the m_aktywny flag and an absolute
 * deadline m_termin, which Przesun moves on by one period per tick.
 */
#include "Czasomierz.h"

#include <algorithm>

Czasomierz::Czasomierz(int okresMs, std::function<void()> tyk) : m_okres(okresMs), m_tyk(std::move(tyk))
{
    m_timer.setInterval(okresMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { m_tyk(); });
}

Czasomierz::~Czasomierz()
{
    if (m_zegar)
        m_zegar->odlacz(this);
}

void Czasomierz::start()
{
    if (!m_zegar) {
        m_timer.start();
        return;
    }
    m_aktywny = true;
    // The first tick falls one period after the clock's current time: with a period of 100 and
    // Teraz at 250, the deadline is 350.
    m_termin = m_zegar->Teraz() + m_okres;
}

void Czasomierz::stop()
{
    m_timer.stop();
    m_aktywny = false;
}

bool Czasomierz::isActive() const { return m_zegar ? m_aktywny : m_timer.isActive(); }

void Czasomierz::UstawZegar(ZegarReczny* zegar)
{
    if (zegar == m_zegar)
        return;
    // Whether the timer was running is read before stop, so a running timer starts again on the
    // new clock, or on the event loop, with a full period from now.
    const bool dziala = isActive();
    stop();
    if (m_zegar)
        m_zegar->odlacz(this);
    m_zegar = zegar;
    if (m_zegar)
        m_zegar->dolacz(this);
    if (dziala)
        start();
}

ZegarReczny::~ZegarReczny()
{
    // The timers left on this clock go back to the event loop, stopped.
    for (Czasomierz* c : m_czasomierze) {
        c->m_zegar = nullptr;
        c->m_aktywny = false;
    }
}

void ZegarReczny::dolacz(Czasomierz* c) { m_czasomierze.push_back(c); }

void ZegarReczny::odlacz(Czasomierz* c) { std::erase(m_czasomierze, c); }

void ZegarReczny::Przesun(int ms)
{
    // A negative move counts as zero, so time never goes back.
    const long long cel = m_teraz + std::max(ms, 0);
    for (;;) {
        // A tick may stop, start or free timers: look for the earliest deadline afresh each time.
        Czasomierz* nastepny = nullptr;
        for (Czasomierz* c : m_czasomierze)
            if (c->m_aktywny && c->m_termin <= cel && (!nastepny || c->m_termin < nastepny->m_termin))
                nastepny = c;
        if (!nastepny)
            break;
        m_teraz = nastepny->m_termin;
        // The deadline moves before the tick runs, so a tick that calls start or stop overrides
        // it. A period of 0 is taken as 1, so the loop still ends. Example: a period of 100, a
        // deadline of 350 and Przesun(250) from 250 give ticks at 350 and 450, leaving the
        // deadline at 550.
        nastepny->m_termin += std::max(nastepny->m_okres, 1);
        nastepny->tyknij();
    }
    m_teraz = cel;
}
