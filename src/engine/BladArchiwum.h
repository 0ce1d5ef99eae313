#pragma once

#include <utility>
#include <variant>

/// Why an archive could not be written or read; each kind has the message key the window shows.
enum class BladArchiwum {
    PlikNieIstnieje,  // the file to read is not there
    InnyTypListy,  // a file of another parameter-list type: not read
    ZapisInnejListy,  // the controller has another parameter list: no file is written for it,
                      // nor a file's settings sent to it
    NieRozpoznany,  // not an archive of this program: entry missing, of the wrong size or unencrypted
    ZleHaslo,  // encrypted under another password
    Uszkodzony,  // not a ZIP, truncated, or an entry fails its check
    ZaDuzyWpis,  // an entry unpacks to more than its limit
    ZapisNieudany,  // the file could not be written; any earlier file is left as it was
    BrakSzyfrowania,  // this build's libzip cannot do WinZip AES-256
    JestNagraniem,  // a scope recording opened as a settings file
    JestPlikiemUstawien,  // a settings file opened as a scope recording
    ZaDuzeNagranie,  // more recorded frames than the oscilloscope holds
};

/// Key of the messages section of the language file (K...) shown for the error.
const char* kluczKomunikatu(BladArchiwum blad);
/// English text of the key, for the built-in language file.
const char* tekstAngielski(BladArchiwum blad);
/// Short name for logs and test output.
const char* nazwaBledu(BladArchiwum blad);

/// Either a fully validated value or the reason there is none.
template <class T>
class Wynik
{
public:
    Wynik(T wartosc) : m_stan(std::move(wartosc)) { }
    Wynik(BladArchiwum blad) : m_stan(blad) { }

    bool ok() const { return std::holds_alternative<T>(m_stan); }
    explicit operator bool() const { return ok(); }
    const T& wartosc() const { return std::get<T>(m_stan); }
    T& wartosc() { return std::get<T>(m_stan); }
    const T* operator->() const { return &wartosc(); }
    /// Only when !ok().
    BladArchiwum blad() const { return std::get<BladArchiwum>(m_stan); }

private:
    std::variant<T, BladArchiwum> m_stan;
};

/// Result of a writer: nothing on success.
struct Zapisano
{ };
using WynikZapisu = Wynik<Zapisano>;
