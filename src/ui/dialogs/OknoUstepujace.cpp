#include "OknoUstepujace.h"

#include <QApplication>
#include <QCloseEvent>

OknoUstepujace::OknoUstepujace(QWidget* owner, Qt::WindowFlags flagi) : QDialog(owner, flagi)
{
    // Every window of the program is shown through the application, so its questions are
    // seen there as they open and close.
    qApp->installEventFilter(this);
}

OknoUstepujace::~OknoUstepujace()
{
    qApp->removeEventFilter(this);
}

bool OknoUstepujace::Wlasne(const QWidget* okno) const
{
    for (const QWidget* w = okno->parentWidget(); w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

bool OknoUstepujace::PytanieOtwarte(const QWidget* poza, bool wlasne) const
{
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w != poza && w->isVisible() && w->isModal() && (wlasne || !Wlasne(w)))
            return true;
    return false;
}

void OknoUstepujace::setVisible(bool widoczne)
{
    // Even a question asked over this window stays in front when the window comes later.
    if (widoczne && !isVisible() && PytanieOtwarte(nullptr, true)) {
        m_czeka = true;
        return;
    }
    m_czeka = false;
    QDialog::setVisible(widoczne);
}

void OknoUstepujace::closeEvent(QCloseEvent* zdarzenie)
{
    QDialog::closeEvent(zdarzenie);
    // Closed while it waited: it does not come back.
    if (zdarzenie->isAccepted())
        m_czeka = false;
}

bool OknoUstepujace::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    const QEvent::Type typ = zdarzenie->type();
    if ((typ != QEvent::Show && typ != QEvent::Hide) || !obiekt->isWidgetType())
        return false;
    auto* okno = static_cast<QWidget*>(obiekt);
    if (okno == this || !okno->isWindow() || !okno->isModal())
        return false;
    if (typ == QEvent::Show) {
        // A question over this window itself comes in front of it and leaves it in place.
        if (isVisible() && !Wlasne(okno)) {
            QDialog::setVisible(false);
            m_czeka = true;
        }
    } else if (m_czeka && !PytanieOtwarte(okno, true)) {
        m_czeka = false;
        QDialog::setVisible(true);
    }
    return false;
}
