#include "ListaOdroczona.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHash>
#include <QPointer>

namespace {

// The size hint's height depends only on the font and the style (the lists show no pictures),
// so one hidden list measures it for every list; its own drop-down part is built only once.
int wysokoscWzoru(QFont czcionka, QStyle* styl)
{
    static QPointer<QComboBox> wzor;
    static QHash<QString, int> wysokosci;
    // Every property as the measured list has it, not as the hidden list would inherit it.
    czcionka.setResolveMask(QFont::AllPropertiesResolved);
    const QString klucz = czcionka.toString() + QLatin1Char('|') + QString::number(reinterpret_cast<quintptr>(styl));
    if (const auto w = wysokosci.constFind(klucz); w != wysokosci.constEnd())
        return *w;
    if (!wzor)
        wzor = new QComboBox;  // lives as long as the program
    if (wzor->style() != styl)
        wzor->setStyle(styl);
    wzor->setFont(czcionka);
    const int wysokosc = wzor->sizeHint().height();
    wysokosci.insert(klucz, wysokosc);
    return wysokosc;
}

}  // namespace

int ListaOdroczona::WysokoscPodpowiedzi() const
{
    if (m_czekaStyl || m_czekaCzcionka)
        return wysokoscWzoru(font(), style());
    return QComboBox::sizeHint().height();
}

void ListaOdroczona::UstawSzerokoscRozwinietej(int szerokosc)
{
    m_szerokoscRozwinietej = szerokosc;
}

void ListaOdroczona::showPopup()
{
    Dogon();
    view()->setMinimumWidth(m_szerokoscRozwinietej);
    QComboBox::showPopup();
}

QSize ListaOdroczona::sizeHint() const
{
    Dogon();
    return QComboBox::sizeHint();
}

QSize ListaOdroczona::minimumSizeHint() const
{
    Dogon();
    return QComboBox::minimumSizeHint();
}

void ListaOdroczona::changeEvent(QEvent* zdarzenie)
{
    const bool styl = zdarzenie->type() == QEvent::StyleChange;
    const bool czcionka = zdarzenie->type() == QEvent::FontChange;
    if ((styl || czcionka) && !isEditable()) {
        m_czekaStyl = m_czekaStyl || styl;
        m_czekaCzcionka = m_czekaCzcionka || czcionka;
        QWidget::changeEvent(zdarzenie);
        return;
    }
    QComboBox::changeEvent(zdarzenie);
}

void ListaOdroczona::Dogon() const
{
    auto* lista = const_cast<ListaOdroczona*>(this);
    if (m_czekaStyl) {
        m_czekaStyl = false;
        QEvent zmiana(QEvent::StyleChange);
        lista->QComboBox::changeEvent(&zmiana);
    }
    if (m_czekaCzcionka) {
        m_czekaCzcionka = false;
        QEvent zmiana(QEvent::FontChange);
        lista->QComboBox::changeEvent(&zmiana);
    }
}
