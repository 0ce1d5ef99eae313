// A language file's bytes: decoded by their byte-order mark or guessed encoding, parsed as the
// profile reader does, and looked up the way the language module looks texts up. (Reading the
// file itself, with its size limit, is the ordinary tests' part.)

#include "FuzzWspolne.h"
#include "LanguageFile.h"

#include <utility>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzWspolne::Przygotuj();
    // The input read in place: its own buffer ends where the input does, so an overrun shows.
    const LanguageFile plik = LanguageFile::fromBytes(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // Names the seeds hold, and empty ones; folded already, so that the look-ups cost no copies
    // (the parser folds every name it reads).
    static const std::pair<QString, QString> nazwy[] = {{QStringLiteral("main"), QStringLiteral("nazwa")},
                                                        {QStringLiteral("0"), QStringLiteral("sts000")},
                                                        {QStringLiteral("3"), QStringLiteral("id")},
                                                        {QStringLiteral("messages"), QStringLiteral("k001")},
                                                        {QString(), QString()}};
    static const QString brak = QStringLiteral("-");
    for (const auto& [sekcja, klucz] : nazwy)
        (void)plik.value(sekcja, klucz, brak);
    return 0;
}
