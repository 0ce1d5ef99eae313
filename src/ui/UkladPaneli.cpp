/*
 * Builds named panels with no margins or spacing and puts controls into their layouts.
 */
#include "UkladPaneli.h"

#include <QBoxLayout>
#include <QWidget>
#include <algorithm>

QWidget* UtworzPanel(QWidget* rodzic, const char* nazwa, QLayout* uklad)
{
    auto* p = new QWidget(rodzic);
    p->setObjectName(QString::fromLatin1(nazwa));
    // The panel takes ownership of the layout. A column is used when none is given.
    p->setLayout(uklad ? uklad : new QVBoxLayout);
    p->layout()->setContentsMargins(0, 0, 0, 0);
    p->layout()->setSpacing(0);
    return p;
}

void DodajDoPanelu(QWidget* rodzic, QWidget* kontrolka, bool naGorze, int pozycja)
{
    // Without a layout the control is left for the caller to place.
    if (!rodzic->layout())
        return;
    if (auto* box = qobject_cast<QBoxLayout*>(rodzic->layout())) {
        if (naGorze)
            box->insertWidget(std::max(0, pozycja), kontrolka);
        else
            box->addWidget(kontrolka);
    } else {
        rodzic->layout()->addWidget(kontrolka);
    }
}
