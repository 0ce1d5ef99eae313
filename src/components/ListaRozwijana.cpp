#include "ListaRozwijana.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

// The application's own style, asked only to open drop-down lists as a plain list, which keeps
// the row count. One instance serves every list: a style sheet per list would give each its own
// style object and cost the start of the window noticeably.
class StylListy : public QProxyStyle
{
public:
    StylListy() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) { }

    int styleHint(StyleHint podpowiedz, const QStyleOption* opcja, const QWidget* widget,
                  QStyleHintReturn* wynik) const override
    {
        if (podpowiedz == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(podpowiedz, opcja, widget, wynik);
    }
};

QStyle* stylListy()
{
    // Owned by the application, so it outlives every list.
    static QPointer<StylListy> styl;
    if (!styl) {
        styl = new StylListy;
        styl->setParent(qApp);
    }
    return styl;
}

}  // namespace

void ListaRozwijana::UstawWiersze(QComboBox* lista, int wierszy)
{
    lista->setMaxVisibleItems(wierszy);
    lista->setStyle(stylListy());
}
