/*
 * Checks the make-and-model lists: how semicolon-separated lines are parsed, how Windows-1250
 * names are read, what the built-in resource lists hold, and how the lists fill and sort a combo
 * box. Wczytaj or WczytajZasoby must run first. Marki, Modele and the Wypelnij methods then work
 * from what was parsed.
 */
#include "MarkiIModele.h"

#include <QComboBox>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

TEST(MarkiIModele, ReadsLinesSkipsBadIdsAndLastMakeNameWins)
{
    MarkiIModele m;
    // The lines "0;" and "7" keep their ids with empty names. "abc;Nothing" and the blank line are
    // dropped, and the second id 2 line overwrites Fiat. Among the models only "x;Bad" is dropped.
    m.Wczytaj("0;\r\n2;Fiat\r\nabc;Nothing\r\n\r\n1;Audi\r\n2;Fiat Polska\r\n7\r\n",
              "2;Panda\r\n1;A4\r\nx;Bad\r\n2;Punto\r\n");
    const std::map<int, QString> marki{{0, QString()}, {1, "Audi"}, {2, "Fiat Polska"}, {7, QString()}};
    EXPECT_EQ(m.Marki(), marki);
    ASSERT_EQ(m.Modele().size(), 3u);
    EXPECT_EQ(m.Modele()[0].nazwa, "Panda");
    EXPECT_EQ(m.Modele()[1].idMarki, 1);
    EXPECT_EQ(m.Modele()[2].nazwa, "Punto");

    QComboBox lista;
    // Only the models of make 2, Panda and Punto, go into the box.
    m.WypelnijModele(&lista, 2);
    ASSERT_EQ(lista.count(), 2);
    EXPECT_EQ(lista.itemText(1), "Punto");
    EXPECT_EQ(lista.itemData(1).toInt(), 2);
    m.WypelnijMarki(&lista);
    // The box has four items, not six, because filling it with makes replaces the models; makes
    // come in id order 0, 1, 2, 7.
    ASSERT_EQ(lista.count(), 4);
    EXPECT_EQ(lista.itemText(1), "Audi");
    EXPECT_EQ(lista.itemData(3).toInt(), 7);
}

TEST(MarkiIModele, SortingIgnoresCaseAndKeepsEachItemsData)
{
    // A sorted list box reads "Bentley" before "BMW" and keeps equal names in their order.
    QComboBox lista;
    // Plain code-point order would put "BMW" before "Bentley", since 'M' sorts before 'e'. Each
    // item's data is its starting position, which shows that the data moves with its text.
    const char* const nazwy[] = {"smart", "BMW", "Bentley", "audi", "Audi", "BYD"};
    for (int i = 0; i < 6; ++i)
        lista.addItem(QString::fromLatin1(nazwy[i]), i);
    MarkiIModele::Sortuj(&lista);
    const std::vector<std::pair<QString, int>> oczekiwane{{"audi", 3}, {"Audi", 4}, {"Bentley", 2},
                                                          {"BMW", 1},  {"BYD", 5},  {"smart", 0}};
    ASSERT_EQ(lista.count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(lista.itemText(i), oczekiwane[static_cast<std::size_t>(i)].first) << i;
        EXPECT_EQ(lista.itemData(i).toInt(), oczekiwane[static_cast<std::size_t>(i)].second) << i;
    }
}

TEST(MarkiIModele, NamesAreWindows1250)
{
    MarkiIModele m;
    // The literal is split so that the escape \x8c does not take "ab" as more hex digits.
    m.Wczytaj(QByteArray("3;\x8c"
                         "ab\xb9",
                         6),
              {});
    EXPECT_EQ(m.Marki().at(3), QString::fromUtf8("Śabą"));
}

TEST(MarkiIModele, BuiltInListsHoldEveryMakeAndModelsOfKnownMakes)
{
    MarkiIModele m;
    ASSERT_TRUE(m.WczytajZasoby());
    // With 120 keys, the first 0 and the last 119, the ids run from 0 to 119 with no gaps.
    ASSERT_EQ(m.Marki().size(), 120u);
    EXPECT_EQ(m.Marki().begin()->first, 0);
    EXPECT_TRUE(m.Marki().at(0).isEmpty());
    EXPECT_EQ(m.Marki().rbegin()->first, 119);
    EXPECT_FALSE(m.Modele().empty());
    for (const auto& model : m.Modele()) {
        EXPECT_TRUE(m.Marki().count(model.idMarki)) << model.nazwa.toStdString();
        EXPECT_FALSE(model.nazwa.isEmpty());
    }
}
