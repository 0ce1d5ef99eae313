#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QProperty>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <memory>
#include <vector>

/// A clock that the test moves on: the timers it takes over (the window's, through
/// OtoczenieOkna::zegar) never fire on the wall clock, only when the test advances this clock
/// past their interval. They keep their own start, stop and interval; a fired timer runs its
/// handlers through Qt's own timer event, as on the wall clock.
class ZegarTestowy : public QObject
{
public:
    /// Takes the timer over from now on.
    void Przejmij(QTimer& timer)
    {
        timer.installEventFilter(this);
        auto w = std::make_unique<Wpis>();
        w->timer = &timer;
        // Every start (a restart too) and every stop counts the interval from zero.
        Wpis* wpis = w.get();
        w->zmiana = timer.bindableActive().addNotifier([wpis] { wpis->uplynelo = 0; });
        m_timery.push_back(std::move(w));
    }

    /// Moves the clock on by that many milliseconds: every timer due within them fires, in
    /// the order they fall due, each followed by the window's queued work.
    void Przesun(int ms)
    {
        int zostalo = ms;
        for (int petla = 0; petla < 100000; ++petla) {
            int krok = zostalo;
            for (const auto& w : m_timery)
                if (aktywny(*w))
                    krok = std::max(0, std::min(krok, std::max(1, w->timer->interval()) - w->uplynelo));
            for (auto& w : m_timery)
                if (aktywny(*w))
                    w->uplynelo += krok;
            zostalo -= krok;
            m_teraz += krok;
            for (auto& w : m_timery)
                if (aktywny(*w) && w->uplynelo >= std::max(1, w->timer->interval())) {
                    w->uplynelo = 0;
                    Odpal(*w->timer);
                }
            QCoreApplication::processEvents();
            if (zostalo <= 0)
                return;
        }
    }

    /// Milliseconds this clock has been moved on: the window's own reading of the time.
    qint64 Teraz() const { return m_teraz; }

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override
    {
        // The wall clock's ticks never reach a timer taken over.
        if (zdarzenie->type() == QEvent::Timer && !m_odpalam)
            return true;
        return QObject::eventFilter(obiekt, zdarzenie);
    }

private:
    qint64 m_teraz = 0;

    struct Wpis
    {
        QPointer<QTimer> timer;
        int uplynelo = 0;  // milliseconds on this clock since its last start
        QPropertyNotifier zmiana;
    };

    static bool aktywny(const Wpis& w) { return w.timer && w.timer->isActive(); }

    void Odpal(QTimer& timer)
    {
        QTimerEvent zdarzenie(timer.timerId());
        m_odpalam = true;
        QCoreApplication::sendEvent(&timer, &zdarzenie);
        m_odpalam = false;
    }

    std::vector<std::unique_ptr<Wpis>> m_timery;
    bool m_odpalam = false;
};
