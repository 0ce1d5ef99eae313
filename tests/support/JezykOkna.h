#pragma once

#include "TModulJezyka.h"

#include <QTemporaryDir>

namespace testsupport {

/// The language module with the built-in English file and this system's marks, as the main
/// window sets it up; one for the whole test program.
inline TModulJezyka& jezykOkna()
{
    static QTemporaryDir folder;
    static TModulJezyka* modul = [] {
        auto* m = new TModulJezyka({}, {folder.path()});
        m->ZapiszWbudowanyJezyk(nullptr);
        m->ZnakEdycji = QStringLiteral("ORVO");
        m->OpcjeZnaczone = {4, 5, 0};
        return m;
    }();
    return *modul;
}

}  // namespace testsupport
