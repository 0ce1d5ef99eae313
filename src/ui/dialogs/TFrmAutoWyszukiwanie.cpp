/*
 * A fixed-size, always-on-top dialog without a close box. It shows a caption, the port number in
 * blue and a stop button. PokazPort rewrites only the port label. The stop button sends
 * KomendaSilnika::Rozlacz through WyslijDoSilnika and then closes the window, but does nothing
 * while that callback is empty.
 */
#include "TFrmAutoWyszukiwanie.h"

#include "KomendySilnika.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int Szerokosc = 638;
constexpr int Wysokosc = 186;
constexpr int RozmiarTekstu = 24;

// A size of zero or less keeps the font's default size and only makes it bold, as the stop button
// uses it.
QFont pogrubiona(int piksele)
{
    QFont f;
    if (piksele > 0)
        f.setPixelSize(piksele);
    f.setBold(true);
    return f;
}

}  // namespace

TFrmAutoWyszukiwanie::TFrmAutoWyszukiwanie(QWidget* owner)
    : OknoUstepujace(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmAutoWyszukiwanie"));
    setFixedSize(Szerokosc, Wysokosc);

    auto* rozklad = new QVBoxLayout(this);
    auto* panel = new QWidget(this);
    auto* gora = new QHBoxLayout(panel);
    Label1 = new QLabel(QStringLiteral("Wyszukiwanie sterownika na porcie"), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setProperty("Tag", 800);
    Label1->setFont(pogrubiona(RozmiarTekstu));
    lblCom = new QLabel(panel);
    lblCom->setObjectName(QStringLiteral("lblCom"));
    lblCom->setProperty("Tag", -1);
    lblCom->setFont(pogrubiona(RozmiarTekstu));
    lblCom->setStyleSheet(QStringLiteral("color: blue"));
    lblCom->setAlignment(Qt::AlignCenter);
    gora->addWidget(Label1);
    gora->addWidget(lblCom, 1);
    rozklad->addWidget(panel);
    rozklad->addStretch(1);

    auto* dol = new QHBoxLayout;
    dol->addStretch(1);
    Button1 = new QPushButton(QStringLiteral("Przerwij"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setProperty("Tag", 801);
    Button1->setFont(pogrubiona(0));
    dol->addWidget(Button1);
    rozklad->addLayout(dol);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TFrmAutoWyszukiwanie::PokazPort(int numer)
{
    // Painting is off while the text changes; turning it back on schedules one repaint. For
    // example, numer 3 shows " COM3", with a leading space that separates it from the caption.
    setUpdatesEnabled(false);
    lblCom->setText(QStringLiteral(" COM") + QString::number(numer));
    setUpdatesEnabled(true);
}

void TFrmAutoWyszukiwanie::Button1Click()
{
    // Without the window's route to the engine there is no search to stop.
    if (!WyslijDoSilnika)
        return;
    WyslijDoSilnika(KomendaSilnika::Rozlacz);
    // Close comes after the disconnect command is sent, so the window never closes on a search
    // that was not told to stop.
    close();
}
