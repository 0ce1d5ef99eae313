#include "Zegar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimerEvent>

#include <algorithm>

namespace {

class ZegarSystemowy final : public Zegar
{
public:
    ZegarSystemowy() { m_start.start(); }
    qint64 Teraz() const override { return m_start.elapsed(); }
    void Przejmij(QTimer&) override { }

private:
    QElapsedTimer m_start;
};

}  // namespace

Zegar& Zegar::Systemowy()
{
    static ZegarSystemowy zegar;
    return zegar;
}

ZegarReczny::~ZegarReczny()
{
    // The timers left go back to the event loop, stopped, so that none fires on the wall
    // clock after the test is done with it.
    for (const auto& w : m_timery)
        if (w->timer) {
            w->timer->removeEventFilter(this);
            w->timer->stop();
        }
}

void ZegarReczny::Przejmij(QTimer& timer)
{
    // A timer taken twice is taken once.
    if (std::any_of(m_timery.begin(), m_timery.end(), [&timer](const auto& w) { return w->timer == &timer; }))
        return;
    timer.installEventFilter(this);
    auto w = std::make_unique<Wpis>();
    w->timer = &timer;
    // Every start (a restart too) and every stop counts the interval from zero.
    Wpis* wpis = w.get();
    w->zmiana = timer.bindableActive().addNotifier([wpis] { wpis->uplynelo = 0; });
    m_timery.push_back(std::move(w));
}

void ZegarReczny::Przesun(int ms)
{
    // Timers that are gone leave no entries behind.
    std::erase_if(m_timery, [](const auto& w) { return !w->timer; });
    int zostalo = std::max(ms, 0);
    for (;;) {
        int krok = zostalo;
        for (const auto& w : m_timery)
            if (aktywny(*w))
                krok = std::max(0, std::min(krok, std::max(1, w->timer->interval()) - w->uplynelo));
        for (auto& w : m_timery)
            if (aktywny(*w))
                w->uplynelo += krok;
        zostalo -= krok;
        m_teraz += krok;
        // A handler may start, stop or take over timers: walk by index over what is there now.
        for (std::size_t i = 0; i < m_timery.size(); ++i) {
            Wpis& w = *m_timery[i];
            if (aktywny(w) && w.uplynelo >= std::max(1, w.timer->interval())) {
                w.uplynelo = 0;
                Odpal(*w.timer);
            }
        }
        QCoreApplication::processEvents();
        if (zostalo <= 0)
            return;
    }
}

bool ZegarReczny::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    // The wall clock's ticks never reach a timer taken over.
    if (zdarzenie->type() == QEvent::Timer && !m_odpalam)
        return true;
    return QObject::eventFilter(obiekt, zdarzenie);
}

void ZegarReczny::Odpal(QTimer& timer)
{
    QTimerEvent zdarzenie(timer.timerId());
    m_odpalam = true;
    QCoreApplication::sendEvent(&timer, &zdarzenie);
    m_odpalam = false;
}
