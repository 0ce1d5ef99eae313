#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <optional>

/// Downloads the start of one small file (FTP, HTTP(S) or a local file URL) with libcurl.
/// Nothing downloaded is ever run; the caller only reads the bytes.
class PobieranieUrl
{
public:
    struct Ustawienia
    {
        QString url;
        QString uzytkownik;  // empty: anonymous
        QString haslo;  // never logged
        int czasPolaczeniaMs = 3000;
        int czasCalkowityMs = 10000;
        int czasOdpowiedziS = 1;  // an FTP server's reply to one command (curl counts whole seconds)
        const std::atomic<bool>* przerwij = nullptr;  // set: the download stops soon, as a failure
        qsizetype najwiecejBajtow = 4096;  // the download stops once this many bytes arrived
    };

    /// The file's first bytes (up to najwiecejBajtow), or nullopt on any failure: no network,
    /// refused login, missing file, an unsupported scheme.
    static std::optional<QByteArray> Pobierz(const Ustawienia& u);
};
