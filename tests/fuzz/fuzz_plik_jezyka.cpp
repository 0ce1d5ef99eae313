// A language file: the bytes decoded by their byte-order mark or guessed encoding, parsed as
// the profile reader does, and looked up the way the language module looks texts up.

#include "FuzzWspolne.h"
#include "LanguageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzWspolne::Przygotuj();
    const QByteArray bajty = FuzzWspolne::Tablica({data, size});
    const LanguageFile plik = LanguageFile::fromBytes(bajty);
    for (const char* sekcja : {"Language", "Messages", "FrmGui", "Units", ""})
        for (const char* klucz : {"Name", "Version", "K001", "Caption", ""})
            (void)plik.value(QString::fromLatin1(sekcja), QString::fromLatin1(klucz), QStringLiteral("-"));
    // The loader from a file as well: the size limit and the read itself.
    (void)LanguageFile::load(FuzzWspolne::Plik({data, size}, ".lng"));
    return 0;
}
