#pragma once

#include "PobieranieUrl.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <thread>

/// One download at a time on a thread of its own, so the window's thread never waits for a
/// server; the result is handed back on the thread that asked for it.
class PobieranieWTle : public QObject
{
public:
    using Wynik = std::function<void(const std::optional<QByteArray>& plik)>;

    explicit PobieranieWTle(QObject* rodzic = nullptr);
    /// A download still running is stopped, and its thread waited for.
    ~PobieranieWTle() override;

    /// Starts the download; false (nothing started) while another one runs.
    bool Rozpocznij(PobieranieUrl::Ustawienia u, Wynik gotowe);
    bool Trwa() const { return m_trwa; }

private:
    std::thread m_watek;
    std::atomic<bool> m_przerwij{false};
    bool m_trwa = false;
    Wynik m_gotowe;
};
