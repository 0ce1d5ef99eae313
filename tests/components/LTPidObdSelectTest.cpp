/*
 * Checks the OBD PID selection row with Google Test and QTest. The shared formatter must turn a
 * PID number into "0x" and two upper-case hex digits. A row given a PID must show its id, name and
 * support text and start unchecked. A real mouse click on the row's checkbox must be recorded in
 * the PID the row hands back.
 */
#include "LTPidObdSelect.h"

#include "WygladKontrolek.h"

#include <QCheckBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(LTPidObdSelect, IdentifierIsTwoUpperCaseHexDigits)
{
    struct Przypadek
    {
        int pid;
        const char* tekst;
    };
    // 0x00 checks that zero is padded to two digits, and 0x0C and 0xA6 check that hex letters come
    // out upper case.
    const Przypadek przypadki[] = {{0x00, "0x00"}, {0x0C, "0x0C"}, {0xA6, "0xA6"}};
    for (const auto& p : przypadki)
        EXPECT_EQ(WygladKontrolek::TekstIdPidu(p.pid).toStdString(), p.tekst);
}

TEST(LTPidObdSelect, RowShowsThePidAndKeepsTheUsersSelection)
{
    LTPidObdSelect wiersz;
    // A row that has never been given a PID already shows "0x00".
    EXPECT_EQ(wiersz.TekstId(), QStringLiteral("0x00"));
    ObdPid pid;
    pid.Pid = 0x0D;
    pid.Supported = true;
    wiersz.UstawPid(pid);
    wiersz.SetName(QStringLiteral("Vehicle speed"));
    wiersz.SetSupportedText(QStringLiteral("supported"));
    EXPECT_EQ(wiersz.TekstId(), QStringLiteral("0x0D"));
    EXPECT_EQ(wiersz.Nazwa(), QStringLiteral("Vehicle speed"));
    EXPECT_EQ(wiersz.TekstObslugi(), QStringLiteral("supported"));
    EXPECT_FALSE(wiersz.Wybor()->isChecked());

    wiersz.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wiersz));
    QTest::mouseClick(wiersz.Wybor(), Qt::LeftButton);
    EXPECT_TRUE(wiersz.Pid().Selected);
    EXPECT_EQ(wiersz.Pid().Pid, 0x0D);
}

}  // namespace
