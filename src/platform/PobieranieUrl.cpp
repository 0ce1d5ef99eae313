#include "PobieranieUrl.h"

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

struct CurlGlobalny
{
    CurlGlobalny() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobalny() { curl_global_cleanup(); }
};

}  // namespace

std::optional<QByteArray> PobieranieUrl::Pobierz(const Ustawienia& u)
{
    static CurlGlobalny globalny;
    if (u.url.isEmpty() || u.najwiecejBajtow <= 0)
        return std::nullopt;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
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

    const CURLcode wynik = curl_easy_perform(c);
    if (wynik == CURLE_OK || (wynik == CURLE_WRITE_ERROR && odbior.pelny))
        return odbior.dane;
    return std::nullopt;
}
