#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

/// A real FTP server on the loopback address (Debian's pyftpdlib) serving one folder to one
/// account, started by a test and stopped with it; it reports what its clients said.
class SerwerFtp
{
public:
    enum class Tryb { Zwykly, Wolny, Zawieszony };

    SerwerFtp(const QString& folder, const QString& uzytkownik, const QString& haslo, Tryb tryb = Tryb::Zwykly);
    ~SerwerFtp();
    SerwerFtp(const SerwerFtp&) = delete;
    SerwerFtp& operator=(const SerwerFtp&) = delete;

    /// Listening; otherwise Blad() says why.
    bool Dziala() const { return m_port > 0; }
    QString Blad() const { return m_blad; }
    /// "127.0.0.1:port", as the site configuration names a server.
    QString Adres() const;
    /// Every line the server reported so far ("CMD PASV", "LOGIN orvo", "DISCONNECT", ...).
    QStringList Zdarzenia();
    /// Waits, with the event loop running, until a reported line equals this one.
    bool CzekajNa(const QString& linia, int ms = 10000);

private:
    void Czytaj();

    QProcess m_proces;
    QByteArray m_reszta;
    QStringList m_linie;
    int m_port = 0;
    QString m_blad;
};
