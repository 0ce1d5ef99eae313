#include "PobieranieUrl.h"

#include <QLibrary>
#include <curl/curl.h>
#include <memory>

namespace {

struct Odbior
{
    QByteArray dane;
    qsizetype limit = 0;
    bool pelny = false;  // enough arrived: the rest is not wanted
};

size_t zapisz(char* ptr, size_t size, size_t nmemb, void* userdata)
{
    auto* o = static_cast<Odbior*>(userdata);
    const qsizetype n = static_cast<qsizetype>(size * nmemb);
    const qsizetype wolne = o->limit - o->dane.size();
    o->dane.append(ptr, std::min(n, wolne));
    if (o->dane.size() >= o->limit) {
        o->pelny = true;
        return 0;  // stops the transfer
    }
    return size * nmemb;
}

int postep(void* clientp, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* przerwij = static_cast<const std::atomic<bool>*>(clientp);
    return przerwij && przerwij->load() ? 1 : 0;
}

// libcurl, opened at the first download rather than linked: with it the program would load
// some twenty more libraries (TLS, Kerberos, LDAP, SSH ...) at every start, about a tenth of
// the time to the window's first paint, for a download that comes 10 s later if at all.
// Opened once and never closed; initialised once and cleaned up at exit, as when linked.
class Curl
{
public:
    // The library, or nullptr when it cannot be opened (then every download fails).
    static const Curl* Biblioteka()
    {
        static const Curl curl;
        return curl.m_gotowa ? &curl : nullptr;
    }

    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_perform) easyPerform = nullptr;

private:
    Curl()
    {
        // The library's versioned name where the system gives one (libcurl.so.4), its plain
        // name where not.
#ifdef Q_OS_WIN
        QLibrary biblioteka(QStringLiteral("libcurl"));
#else
        QLibrary biblioteka(QStringLiteral("curl"), 4);
#endif
        if (!biblioteka.load())
            return;
        const auto funkcja = [&biblioteka](auto& wskaznik, const char* nazwa) {
            wskaznik = reinterpret_cast<std::remove_reference_t<decltype(wskaznik)>>(biblioteka.resolve(nazwa));
            return wskaznik != nullptr;
        };
        m_gotowa = funkcja(m_globalInit, "curl_global_init") && funkcja(m_globalCleanup, "curl_global_cleanup")
            && funkcja(easyInit, "curl_easy_init") && funkcja(easyCleanup, "curl_easy_cleanup")
            && funkcja(easySetopt, "curl_easy_setopt") && funkcja(easyPerform, "curl_easy_perform");
        if (m_gotowa)
            m_globalInit(CURL_GLOBAL_DEFAULT);
    }
    ~Curl()
    {
        if (m_gotowa)
            m_globalCleanup();
    }

    decltype(&::curl_global_init) m_globalInit = nullptr;
    decltype(&::curl_global_cleanup) m_globalCleanup = nullptr;
    bool m_gotowa = false;
};

}  // namespace

std::optional<QByteArray> PobieranieUrl::Pobierz(const Ustawienia& u)
{
    const Curl* biblioteka = Curl::Biblioteka();
    if (biblioteka == nullptr || u.url.isEmpty() || u.najwiecejBajtow <= 0)
        return std::nullopt;
    // Under curl's own name, so that curl's compile-time checks of each option's value still apply.
    const auto curl_easy_setopt = biblioteka->easySetopt;
    std::unique_ptr<CURL, decltype(&::curl_easy_cleanup)> curl(biblioteka->easyInit(), biblioteka->easyCleanup);
    if (!curl)
        return std::nullopt;

    const QByteArray url = u.url.toUtf8();
    const QByteArray uzytkownik = u.uzytkownik.toUtf8();
    const QByteArray haslo = u.haslo.toUtf8();
    Odbior odbior;
    odbior.limit = u.najwiecejBajtow;

    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // Only the protocols an update server uses, and a local file for a mirror on disk; no
    // redirects, so the address in the site configuration is the only place asked.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp,ftps,http,https,file");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
    curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 0L);  // passive mode on the control connection's host
    curl_easy_setopt(c, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(u.czasPolaczeniaMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(u.czasCalkowityMs));
    // A server that logs in and then says nothing more is given up soon.
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(u.czasOdpowiedziS));
    if (u.przerwij) {
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &postep);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(u.przerwij));
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    }
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    if (!uzytkownik.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, uzytkownik.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, haslo.constData());
    }
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &zapisz);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &odbior);

    const CURLcode wynik = biblioteka->easyPerform(c);
    if (wynik == CURLE_OK || (wynik == CURLE_WRITE_ERROR && odbior.pelny))
        return odbior.dane;
    return std::nullopt;
}
