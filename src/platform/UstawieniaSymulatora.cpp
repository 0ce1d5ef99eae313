/*
 * Stores two integers for a simulator, in the user's settings (a registry key on Windows, an INI
 * file in the user's config folder elsewhere) or, once UstawPlik has set a path, in that INI file
 * instead. Istnieje and otworz both consult the shared replacement path first, so it must be set
 * before they are called to take effect.
 */
#include "UstawieniaSymulatora.h"

#include <QFileInfo>
#include <QSettings>
#include <memory>

namespace {

constexpr const char* NazwaKlucza = "Symulator";

// A function-local static, so the path is ready at first use whatever the order of static
// initialisation.
QString& plikZastepczy()
{
    static QString plik;
    return plik;
}

std::unique_ptr<QSettings> otworz()
{
    if (!plikZastepczy().isEmpty())
        return std::make_unique<QSettings>(plikZastepczy(), QSettings::IniFormat);
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Symulator"),
                                       QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(NazwaKlucza));
#endif
}

}  // namespace

bool UstawieniaSymulatora::Istnieje()
{
    if (!plikZastepczy().isEmpty())
        return QFileInfo(plikZastepczy()).isFile();
#ifdef Q_OS_WIN
    // Opening the key itself would create it; ask its parent.
    return QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat)
        .childGroups()
        .contains(QString::fromLatin1(NazwaKlucza), Qt::CaseInsensitive);
#else
    // Only the file name QSettings would use is checked, so nothing is written.
    return QFileInfo(QSettings(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(NazwaKlucza)).fileName())
        .isFile();
#endif
}

void UstawieniaSymulatora::Zapisz(int paliwo, int mnoznik)
{
    const auto klucz = otworz();
    const std::pair<const char*, int> wartosci[] = {{"Paliwo", paliwo}, {"Mnoznik", mnoznik}};
    for (const auto& [nazwa, wartosc] : wartosci) {
        klucz->setValue(QString::fromLatin1(nazwa), wartosc);
        // Syncing after each value lets a failure stop the rest: if "Paliwo" fails, "Mnoznik" is
        // never written.
        klucz->sync();
        if (klucz->status() != QSettings::NoError)
            return;
    }
}

void UstawieniaSymulatora::UstawPlik(const QString& plik)
{
    plikZastepczy() = plik;
}
