/*
 * Checks how the port menu is built from COM port names, a number-to-name lookup, the stored tag
 * and the FTDI adapters. COM items come first, then a separator, then one item per adapter, and
 * the tests check which single item is marked. The file also checks the port-number parser and the
 * caption kept for a chosen item.
 */
#include "MenuPortow.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Names ports 3 and 10 only; any other number gets an empty name, which is why the caption reads
// "Com900 - ".
QString nazwa(int n)
{
    static const std::map<int, QString> nazwy = {{3, "Communications Port"}, {10, "USB Serial Port"}};
    const auto it = nazwy.find(n);
    return it == nazwy.end() ? QString() : it->second;
}

struct Oczekiwana
{
    QString podpis;
    int tag;
    bool zaznaczona;
    bool separator;
};

// ASSERT_EQ on the sizes returns from this helper before the loop can index past either vector.
// SCOPED_TRACE tags each failure with the item index.
void porownaj(const std::vector<MenuPortow::Pozycja>& menu, const std::vector<Oczekiwana>& oczekiwane)
{
    ASSERT_EQ(menu.size(), oczekiwane.size());
    for (std::size_t i = 0; i < menu.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(menu[i].podpis, oczekiwane[i].podpis);
        EXPECT_EQ(menu[i].tag, oczekiwane[i].tag);
        EXPECT_EQ(menu[i].zaznaczona, oczekiwane[i].zaznaczona);
        EXPECT_EQ(menu[i].separator, oczekiwane[i].separator);
    }
}

}  // namespace

TEST(MenuPortow, ComPortsInTextOrderThenSeparatorThenAdapters)
{
    const std::vector<TNazwaPortu> ftdi = {{0, "USB<->Serial", "A1B2"}, {1, "FT232R", "X9"}};
    // Items sort by text, so Com10 comes before Com3. Each COM tag is its port number, adapters
    // take 1024 plus their index, and the stored tag 3 marks COM3.
    porownaj(MenuPortow::Zbuduj({"COM3", "COM10", "COM900"}, nazwa, 3, ftdi, "X9"),
             {
                 {"Com10 - USB Serial Port", 10, false, false},
                 {"Com3 - Communications Port", 3, true, false},
                 {"Com900 - ", 900, false, false},
                 {"-", -1, false, true},
                 {"USB<->Serial - Urządzenie Ftdi <A1B2>", 1024, false, false},
                 // The COM item already carries the check.
                 {"FT232R - Urządzenie Ftdi <X9>", 1025, false, false},
             });
}

TEST(MenuPortow, StoredAdapterCheckedWhenNoComPortIs)
{
    const std::vector<TNazwaPortu> ftdi = {{0, "A", "S1"}, {1, "B", "S2"}, {2, "C", "S2"}};
    // The items are COM1, the separator, then A, B and C with tags 1024 to 1026; tag 1025 matches
    // no COM port.
    const auto menu = MenuPortow::Zbuduj({"COM1"}, nazwa, 1025, ftdi, "S2");
    ASSERT_EQ(menu.size(), 5u);
    EXPECT_FALSE(menu[0].zaznaczona);
    EXPECT_FALSE(menu[2].zaznaczona);
    EXPECT_TRUE(menu[3].zaznaczona);  // the first device with the stored serial number
    EXPECT_FALSE(menu[4].zaznaczona);  // only one check
}

TEST(MenuPortow, NoPortsGiveTheSeparatorOnly)
{
    porownaj(MenuPortow::Zbuduj({}, nazwa, 1, {}, {}), {{"-", -1, false, true}});
}

TEST(MenuPortow, PortNumbersAndChosenCaptions)
{
    EXPECT_EQ(MenuPortow::NumerPortu("COM12"), 12);
    EXPECT_EQ(MenuPortow::NumerPortu("COM"), 0);
    // A non-digit after "COM" gives 0, as does no digit at all. The value 1023, one below the
    // first adapter tag, still parses as a port number.
    EXPECT_EQ(MenuPortow::NumerPortu("COMx1"), 0);
    EXPECT_EQ(MenuPortow::NumerPortu("COM1023"), 1023);
    // Only the leading & is dropped; the one inside the device name stays.
    EXPECT_EQ(MenuPortow::PodpisWybrany("&Com3 - A&B"), "Com3 - A&B");
    EXPECT_EQ(MenuPortow::PodpisWybrany("Com3"), "Com3");
    // A port without a number is still listed, as port 0.
    const auto menu = MenuPortow::Zbuduj({"COMa"}, nazwa, 5, {}, {});
    EXPECT_EQ(menu[0].tag, 0);
    EXPECT_EQ(menu[0].podpis, "Com0 - ");
}
