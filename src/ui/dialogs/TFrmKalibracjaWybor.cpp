#include "TFrmKalibracjaWybor.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QFont pogrubiona(QFont f, int piksele = 0)
{
    f.setBold(true);
    if (piksele > 0)
        f.setPixelSize(piksele);
    return f;
}

}  // namespace

TFrmKalibracjaWybor::TFrmKalibracjaWybor(QWidget* owner) : OknoUstepujace(owner)
{
    setObjectName(QStringLiteral("FrmKalibracjaWybor"));
    // Created beside the main window without an owner: closing the main window must still end
    // the program while this one is shown.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    resize(757, 177);
    auto* rozklad = new QVBoxLayout(this);

    Memo1 = new QTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setProperty("Tag", -1);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFont(pogrubiona(Memo1->font(), 24));
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    Memo1->setPalette(p);
    rozklad->addWidget(Memo1, 1);

    auto* przyciski = new QHBoxLayout;
    btnDalej = new QPushButton(QStringLiteral("Continue"), this);
    btnDalej->setObjectName(QStringLiteral("btnDalej"));
    btnDalej->setFont(pogrubiona(btnDalej->font()));
    btnDalej->setStyleSheet(QStringLiteral("QPushButton { background-color: #80e080; }"));
    btnKoniec = new QPushButton(QStringLiteral("Stop calibration"), this);
    btnKoniec->setObjectName(QStringLiteral("btnKoniec"));
    btnKoniec->setFont(pogrubiona(btnKoniec->font()));
    for (QPushButton* b : {btnDalej, btnKoniec}) {
        // The calibration puts its own texts on them each time it asks.
        b->setProperty("Tag", -1);
        b->setAutoDefault(false);
        przyciski->addWidget(b);
    }
    rozklad->addLayout(przyciski);

    // The answer waits for the live data; the window stays until they take it.
    connect(btnDalej, &QPushButton::clicked, this, [this] { m_wybor = Dalej; });
    connect(btnKoniec, &QPushButton::clicked, this, [this] { m_wybor = Koniec; });
}

void TFrmKalibracjaWybor::setVisible(bool widoczne)
{
    if (widoczne && !Pokazane())
        m_wybor = BrakOdpowiedzi;
    OknoUstepujace::setVisible(widoczne);
}

void TFrmKalibracjaWybor::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    if (zdarzenie->spontaneous())
        return;
    if (const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - rect().center());
}
