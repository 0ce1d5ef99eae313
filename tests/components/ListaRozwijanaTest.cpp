#include "ListaRozwijana.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Rows of the open list that can be seen.
int widoczneWiersze(QComboBox& lista)
{
    QAbstractItemView* widok = lista.view();
    int n = 0;
    for (int i = 0; i < lista.count(); ++i) {
        const QRect r = widok->visualRect(lista.model()->index(i, 0));
        if (r.isValid() && widok->viewport()->rect().contains(r))
            ++n;
    }
    return n;
}

// A long list opened by a click shows its row count, not a menu as high as the screen.
TEST(ListaRozwijana, ClickedListShowsItsRowCount)
{
    QComboBox lista;
    for (int i = 0; i < 200; ++i)
        lista.addItem(QStringLiteral("Model %1").arg(i));
    ListaRozwijana::UstawWiersze(&lista, 5);
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));

    QTest::mouseClick(&lista, Qt::LeftButton);
    ASSERT_TRUE(lista.view()->isVisible());
    EXPECT_EQ(widoczneWiersze(lista), 5);
    lista.hidePopup();
}

}  // namespace
