#include "PobieranieWTle.h"

#include <QMetaObject>

PobieranieWTle::PobieranieWTle(QObject* rodzic) : QObject(rodzic) { }

PobieranieWTle::~PobieranieWTle()
{
    m_przerwij = true;
    // A result posted before this point dies with the object, unread.
    if (m_watek.joinable())
        m_watek.join();
}

bool PobieranieWTle::Rozpocznij(PobieranieUrl::Ustawienia u, Wynik gotowe)
{
    if (m_trwa)
        return false;
    // The previous thread has handed its result over already; only its end is left.
    if (m_watek.joinable())
        m_watek.join();
    m_trwa = true;
    m_gotowe = std::move(gotowe);
    u.przerwij = &m_przerwij;
    m_watek = std::thread([this, u = std::move(u)] {
        std::optional<QByteArray> plik = PobieranieUrl::Pobierz(u);
        QMetaObject::invokeMethod(
            this,
            [this, plik = std::move(plik)] {
                m_trwa = false;
                const Wynik odbiorca = std::move(m_gotowe);
                m_gotowe = nullptr;
                if (odbiorca)
                    odbiorca(plik);
            },
            Qt::QueuedConnection);
    });
    return true;
}
