/*
 * Maps each archive error kind to a log name, a message key and English text from one constant
 * table, searched by one shared lookup that all three public functions call. Kinds may share a
 * message: ZaDuzyWpis shows the same K057 text as Uszkodzony.
 */
#include "BladArchiwum.h"

#include <array>

namespace {

// The strings are literals, so the pointers returned stay valid for the whole run.
struct OpisBledu
{
    BladArchiwum blad;
    const char* nazwa;
    const char* klucz;
    const char* tekst;
};

// K033, K041 and K053 are the texts the program already had; the others are new keys.
constexpr std::array<OpisBledu, 12> Opisy = {{
    {BladArchiwum::PlikNieIstnieje, "PlikNieIstnieje", "K033", "Indicated file does not exist !!"},
    {BladArchiwum::InnyTypListy, "InnyTypListy", "K041", "Settings file not recognized"},
    // Nothing is wrong with a file here: the controller's data cannot be kept in one.
    {BladArchiwum::ZapisInnejListy, "ZapisInnejListy", "K053", "Function not supported by the controller"},
    {BladArchiwum::NieRozpoznany, "NieRozpoznany", "K041", "Settings file not recognized"},
    {BladArchiwum::ZleHaslo, "ZleHaslo", "K056", "The file was saved with another password and cannot be opened."},
    {BladArchiwum::Uszkodzony, "Uszkodzony", "K057", "The file is damaged and cannot be read."},
    {BladArchiwum::ZaDuzyWpis, "ZaDuzyWpis", "K057", "The file is damaged and cannot be read."},
    {BladArchiwum::ZapisNieudany, "ZapisNieudany", "K058", "The file could not be saved."},
    {BladArchiwum::BrakSzyfrowania, "BrakSzyfrowania", "K059",
     "Settings files and recordings are unavailable: AES-256 encryption is not supported."},
    {BladArchiwum::JestNagraniem, "JestNagraniem", "K062",
     "This file is a scope recording. Open it with the open button of the oscilloscope page."},
    {BladArchiwum::JestPlikiemUstawien, "JestPlikiemUstawien", "K063",
     "This file is a settings file. Open it with Read settings from file."},
    {BladArchiwum::ZaDuzeNagranie, "ZaDuzeNagranie", "K065", "File is to big"},
}};

const OpisBledu& opis(BladArchiwum blad)
{
    // Linear search: if a kind had two rows, the second would never be reached.
    for (const OpisBledu& o : Opisy) {
        if (o.blad == blad)
            return o;
    }
    // Index 5 is Uszkodzony, so a kind missing from the table reads as a damaged file. Reordering
    // the rows must keep this index pointing at that row.
    return Opisy[5];  // damaged
}

}  // namespace

const char* kluczKomunikatu(BladArchiwum blad)
{
    return opis(blad).klucz;
}

const char* tekstAngielski(BladArchiwum blad)
{
    return opis(blad).tekst;
}

const char* nazwaBledu(BladArchiwum blad)
{
    return opis(blad).nazwa;
}
