#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

/// Runs a test's steps while the next modal window the program opens is on the screen, inside
/// that window's own event loop, as a user who looks at the window and answers it: the steps
/// end by closing it. A window the steps leave open is closed after them, and the test fails.
class PodczasPytania : public QObject
{
public:
    explicit PodczasPytania(std::function<void(QWidget* okno)> kroki) : m_kroki(std::move(kroki))
    {
        qApp->installEventFilter(this);
    }
    ~PodczasPytania() override { qApp->removeEventFilter(this); }

    /// Whether the window came.
    bool Bylo() const { return m_bylo; }

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override
    {
        if (m_bylo || zdarzenie->type() != QEvent::Show || !obiekt->isWidgetType())
            return false;
        auto* okno = static_cast<QWidget*>(obiekt);
        if (!okno->isWindow() || !okno->isModal())
            return false;
        m_bylo = true;
        QPointer<QWidget> w = okno;
        // Queued: the steps run once the window's own event loop runs, the window on the screen.
        QMetaObject::invokeMethod(
            this,
            [this, w] {
                if (!w)
                    return;
                m_kroki(w);
                if (w && w->isVisible()) {
                    ADD_FAILURE() << "the steps left " << w->objectName().toStdString() << " open";
                    if (auto* d = qobject_cast<QDialog*>(w.data()))
                        d->done(QDialog::Rejected);
                }
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void(QWidget*)> m_kroki;
    bool m_bylo = false;
};

/// A left click on a control as the window system delivers it to the control's window: a
/// window that a modal window blocks never gets it.
inline void kliknijJakUzytkownik(QWidget* kontrolka)
{
    QWidget* okno = kontrolka->window();
    ASSERT_NE(okno->windowHandle(), nullptr) << okno->objectName().toStdString() << " has no window";
    QTest::mouseClick(okno->windowHandle(), Qt::LeftButton, {}, kontrolka->mapTo(okno, kontrolka->rect().center()));
}

/// The program's stay-on-top windows on the screen that lie over `okno`. The windows it was
/// opened over, which it is kept in front of, do not count, nor do windows opened over it.
inline QStringList oknaNad(const QWidget* okno)
{
    const auto przodek = [](const QWidget* starszy, const QWidget* mlodszy) {
        for (const QWidget* p = mlodszy->parentWidget(); p; p = p->parentWidget())
            if (p == starszy)
                return true;
        return false;
    };
    QStringList nad;
    const QRect obszar = okno->frameGeometry();
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == okno || !w->isVisible() || !w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            continue;
        if (!przodek(okno, w) && !przodek(w, okno) && w->frameGeometry().intersects(obszar))
            nad << w->objectName();
    }
    return nad;
}
