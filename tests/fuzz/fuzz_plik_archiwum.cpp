// A settings file or a scope recording as it arrives from a customer: the whole file's bytes,
// opened from memory under this site's password and read by both readers.
//
// The reader derives each encrypted entry's key with PBKDF2 (1000 rounds of HMAC-SHA1, in OpenSSL's
// PKCS5_PBKDF2_HMAC_SHA1), which alone would hold this harness near a thousand inputs a second.
// This program (never the workshop tool) defines that function itself, so the reader's calls
// land here: the same password, salt, rounds and length give the key kept from
// before (a mutation seldom touches the salt); a new one is derived on OpenSSL's SHA-1 without
// the allocation per round that makes OpenSSL's own function slow under AddressSanitizer, and
// the first keys are checked against OpenSSL's function.

#include "ArchiwumZip.h"
#include "FuzzWspolne.h"
#include "ObrazSterownika.h"
#include "PlikOscyloskopu.h"
#include "PlikUstawien.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

template <class Funkcja>
Funkcja Openssl(const char* nazwa)
{
    const auto f = reinterpret_cast<Funkcja>(dlsym(RTLD_NEXT, nazwa));
    if (!f)
        __builtin_trap();
    return f;
}

/// OpenSSL's SHA_CTX (96 bytes, no pointers inside) with room to spare; copied to resume a hash.
struct StanSha1
{
    alignas(16) unsigned char bajty[128];
};

using Sha1Init = int (*)(StanSha1*);
using Sha1Update = int (*)(StanSha1*, const void*, std::size_t);
using Sha1Final = int (*)(unsigned char*, StanSha1*);

/// PBKDF2 with HMAC-SHA1 (RFC 8018), both HMAC pads hashed once and resumed for every round.
void Pbkdf2(const unsigned char* haslo, std::size_t dlHasla, const unsigned char* sol, std::size_t dlSoli, int rundy,
            unsigned char* klucz, std::size_t dlKlucza)
{
    static const auto init = Openssl<Sha1Init>("SHA1_Init");
    static const auto update = Openssl<Sha1Update>("SHA1_Update");
    static const auto final = Openssl<Sha1Final>("SHA1_Final");
    constexpr std::size_t Blok = 64, Skrot = 20;

    std::array<unsigned char, Blok> k{};
    if (dlHasla > Blok) {
        StanSha1 s;
        init(&s);
        update(&s, haslo, dlHasla);
        final(k.data(), &s);
    } else if (dlHasla > 0) {
        std::copy_n(haslo, dlHasla, k.begin());
    }
    StanSha1 wewn, zewn;
    std::array<unsigned char, Blok> pad;
    init(&wewn);
    for (std::size_t i = 0; i < Blok; ++i)
        pad[i] = k[i] ^ 0x36;
    update(&wewn, pad.data(), Blok);
    init(&zewn);
    for (std::size_t i = 0; i < Blok; ++i)
        pad[i] = k[i] ^ 0x5C;
    update(&zewn, pad.data(), Blok);

    const auto hmac = [&](const unsigned char* a, std::size_t na, const unsigned char* b, std::size_t nb,
                          unsigned char* wynik) {
        StanSha1 s = wewn;
        update(&s, a, na);
        if (nb > 0)
            update(&s, b, nb);
        std::array<unsigned char, Skrot> srodek;
        final(srodek.data(), &s);
        s = zewn;
        update(&s, srodek.data(), Skrot);
        final(wynik, &s);
    };
    for (std::uint32_t numer = 1; dlKlucza > 0; ++numer) {
        const unsigned char licznik[4] = {static_cast<unsigned char>(numer >> 24),
                                          static_cast<unsigned char>(numer >> 16),
                                          static_cast<unsigned char>(numer >> 8), static_cast<unsigned char>(numer)};
        std::array<unsigned char, Skrot> u, t;
        hmac(sol, dlSoli, licznik, sizeof licznik, u.data());
        t = u;
        for (int r = 1; r < rundy; ++r) {
            hmac(u.data(), Skrot, nullptr, 0, u.data());
            for (std::size_t i = 0; i < Skrot; ++i)
                t[i] ^= u[i];
        }
        const std::size_t n = std::min(dlKlucza, Skrot);
        std::copy_n(t.begin(), n, klucz);
        klucz += n;
        dlKlucza -= n;
    }
}

}  // namespace

extern "C" int PKCS5_PBKDF2_HMAC_SHA1(const char* haslo, int dlHasla, const unsigned char* sol, int dlSoli, int rundy,
                                      int dlKlucza, unsigned char* klucz)
{
    using Funkcja = int (*)(const char*, int, const unsigned char*, int, int, int, unsigned char*);
    static const auto prawdziwa = Openssl<Funkcja>("PKCS5_PBKDF2_HMAC_SHA1");
    // OpenSSL takes a negative password length as "up to the zero byte".
    if (haslo && dlHasla < 0)
        dlHasla = static_cast<int>(std::char_traits<char>::length(haslo));
    if (dlHasla < 0 || dlSoli < 0 || dlKlucza <= 0 || rundy < 1 || (dlHasla > 0 && !haslo) || (dlSoli > 0 && !sol))
        return prawdziwa(haslo, dlHasla, sol, dlSoli, rundy, dlKlucza, klucz);

    std::string k;
    k.append(reinterpret_cast<const char*>(&dlHasla), sizeof dlHasla)
        .append(haslo ? haslo : "", static_cast<std::size_t>(dlHasla));
    k.append(reinterpret_cast<const char*>(&dlSoli), sizeof dlSoli)
        .append(reinterpret_cast<const char*>(sol), static_cast<std::size_t>(dlSoli));
    k.append(reinterpret_cast<const char*>(&rundy), sizeof rundy)
        .append(reinterpret_cast<const char*>(&dlKlucza), sizeof dlKlucza);
    static std::map<std::string, std::vector<unsigned char>> pamiec;
    if (const auto it = pamiec.find(k); it != pamiec.end()) {
        std::copy(it->second.begin(), it->second.end(), klucz);
        return 1;
    }
    Pbkdf2(reinterpret_cast<const unsigned char*>(haslo), static_cast<std::size_t>(dlHasla), sol,
           static_cast<std::size_t>(dlSoli), rundy, klucz, static_cast<std::size_t>(dlKlucza));
    // A key that differs from OpenSSL's would make every later finding of this harness a false one.
    if (pamiec.size() < 16) {
        std::vector<unsigned char> wzor(static_cast<std::size_t>(dlKlucza));
        if (prawdziwa(haslo, dlHasla, sol, dlSoli, rundy, dlKlucza, wzor.data()) != 1
            || !std::equal(wzor.begin(), wzor.end(), klucz))
            __builtin_trap();
    }
    pamiec.emplace(std::move(k), std::vector<unsigned char>(klucz, klucz + dlKlucza));
    return 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzWspolne::Przygotuj();
    static const QByteArray haslo = ArchiwumZip::hasloStrony();
    // Both readers open the file the same way: once serves them both.
    const auto archiwum = ArchiwumZip::otworzZPamieci(FuzzWspolne::Tablica({data, size}), haslo);
    if (!archiwum)
        return 0;
    if (const auto u = PlikUstawien::odczytaj(archiwum.wartosc())) {
        std::array<std::uint8_t, ObrazSterownika::Rozmiar> obraz{};
        u->wpiszDoObrazu(obraz);
    }
    (void)PlikOscyloskopu::odczytaj(archiwum.wartosc());
    return 0;
}
