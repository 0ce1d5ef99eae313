// A settings file or a scope recording as it arrives from a customer: the whole file's bytes,
// opened from memory under this site's password and read by both readers.
//
// libzip derives each encrypted entry's key with PBKDF2 (1000 rounds of HMAC-SHA1), which alone
// would hold this harness near a thousand inputs a second. This program (never the workshop
// tool) puts a memo in front of OpenSSL's function: the same password, salt, rounds and length
// give the same key, and a mutation seldom touches the salt. The link exports the symbol, so
// libzip's calls land here first.

#include "ArchiwumZip.h"
#include "FuzzWspolne.h"
#include "ObrazSterownika.h"
#include "PlikOscyloskopu.h"
#include "PlikUstawien.h"

#include <dlfcn.h>

#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

extern "C" int PKCS5_PBKDF2_HMAC_SHA1(const char* haslo, int dlHasla, const unsigned char* sol, int dlSoli,
                                      int rundy, int dlKlucza, unsigned char* klucz)
{
    using Funkcja = int (*)(const char*, int, const unsigned char*, int, int, int, unsigned char*);
    static const auto prawdziwa = reinterpret_cast<Funkcja>(dlsym(RTLD_NEXT, "PKCS5_PBKDF2_HMAC_SHA1"));
    if (!prawdziwa)
        __builtin_trap();
    // OpenSSL takes a negative password length as "up to the zero byte".
    if (haslo && dlHasla < 0)
        dlHasla = static_cast<int>(std::char_traits<char>::length(haslo));
    if (dlHasla < 0 || dlSoli < 0 || dlKlucza <= 0 || (dlHasla > 0 && !haslo) || (dlSoli > 0 && !sol))
        return prawdziwa(haslo, dlHasla, sol, dlSoli, rundy, dlKlucza, klucz);

    std::string k;
    k.append(reinterpret_cast<const char*>(&dlHasla), sizeof dlHasla).append(haslo ? haslo : "", static_cast<std::size_t>(dlHasla));
    k.append(reinterpret_cast<const char*>(&dlSoli), sizeof dlSoli).append(reinterpret_cast<const char*>(sol), static_cast<std::size_t>(dlSoli));
    k.append(reinterpret_cast<const char*>(&rundy), sizeof rundy).append(reinterpret_cast<const char*>(&dlKlucza), sizeof dlKlucza);
    static std::map<std::string, std::vector<unsigned char>> pamiec;
    if (const auto it = pamiec.find(k); it != pamiec.end()) {
        std::copy(it->second.begin(), it->second.end(), klucz);
        return 1;
    }
    const int wynik = prawdziwa(haslo, dlHasla, sol, dlSoli, rundy, dlKlucza, klucz);
    if (wynik == 1)
        pamiec.emplace(std::move(k), std::vector<unsigned char>(klucz, klucz + dlKlucza));
    return wynik;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzWspolne::Przygotuj();
    // libzip turns each entry's DOS time into a time_t; with TZ unset glibc looks at
    // /etc/localtime again on every call. Naming the same zone once spares those reads.
    static const bool strefa = setenv("TZ", ":/etc/localtime", 0) == 0;
    (void)strefa;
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
