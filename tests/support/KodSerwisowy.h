#pragma once

#include "KonfiguracjaStanowiskaTestu.h"
#include "KonsolaSerwisowa.h"
#include "KontrolkiOkna.h"
#include "StronaSerwisu.h"
#include "TFrmGui.h"

#include <QApplication>
#include <QString>
#include <QTest>

namespace testsupport {

/// The test site's service code, as its user types it.
inline QString kodSerwisowyTestu()
{
    return QStringLiteral("B70E");
}

/// The site configuration with the test site's service code, for one scope.
class StanowiskoZKodemSerwisowym : public ZmianaKonfiguracjiStanowiska
{
public:
    StanowiskoZKodemSerwisowym()
    {
        UstawBajtyKluczy(KonsolaSerwisowa::BajtKoduWysoki, 0xB7, KonsolaSerwisowa::BajtKoduNiski, 0x0E);
    }
};

/// Alt+F8 on the main window, and this text typed into the window that then asks for the code.
inline void wpiszKodSerwisowy(TFrmGui& okno, const QString& kod = kodSerwisowyTestu())
{
    Pokoj<StronaSerwisu>(okno).pytajOKod = [kod] { return kod; };
    QApplication::setActiveWindow(&okno);
    QTest::keyClick(&okno, Qt::Key_F8, Qt::AltModifier);
}

}  // namespace testsupport
