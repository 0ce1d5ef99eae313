#include "ListaRozwijana.h"

#include <QComboBox>

void ListaRozwijana::UstawWiersze(QComboBox* lista, int wierszy)
{
    lista->setMaxVisibleItems(wierszy);
    // The style sheet property asks every style for the plain drop-down list, which keeps the
    // row count; the rest of the box keeps the style's look.
    lista->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
}
