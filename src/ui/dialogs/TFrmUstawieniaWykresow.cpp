#include "TFrmUstawieniaWykresow.h"

#include "Prompts.h"
#include "TFrmUstawieniaWykresu2.h"
#include "ZdarzeniaKontrolek.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

TFrmUstawieniaWykresow::TFrmUstawieniaWykresow(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmUstawieniaWykresow"));
    resize(522, 386);
    auto* rozklad = new QVBoxLayout(this);
    pnlNaglowek = new QLabel(this);
    pnlNaglowek->setObjectName(QStringLiteral("pnlNaglowek"));
    pnlNaglowek->setProperty("Tag", 585);
    rozklad->addWidget(pnlNaglowek);
    scrbx = new QScrollArea(this);
    scrbx->setObjectName(QStringLiteral("scrbx"));
    rozklad->addWidget(scrbx, 1);
    auto* przyciski = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Default"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setProperty("Tag", 586);
    BitBtn2 = new QPushButton(QStringLiteral("Close"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setProperty("Tag", 587);
    przyciski->addWidget(BitBtn1);
    przyciski->addStretch(1);
    przyciski->addWidget(BitBtn2);
    rozklad->addLayout(przyciski);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { PrzywrocDomyslneKanaly(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
    FormCreate();
}

void TFrmUstawieniaWykresow::FormCreate()
{
    // The scroll area owns the rows' widget (and would free one it had before).
    m_wnetrze = new QWidget;
    // Rows stack from the top and a hidden row takes no room, so the channels a controller
    // has are what the window opens on, however few they are.
    auto* rozklad = new QVBoxLayout(m_wnetrze);
    rozklad->setContentsMargins(0, 0, 0, 0);
    rozklad->setSpacing(0);
    for (int i = 0; i < LiczbaWierszy; ++i) {
        auto* w = new TFrmUstawieniaWykresu2(m_wnetrze);
        w->setObjectName(QStringLiteral("FrmUstawieniaWykresu2_%1").arg(i));
        w->OnKomunikat = [this](int s, int c, int n, int v, void* o, const std::uint8_t* d, int l) {
            if (OnKomunikat)
                OnKomunikat(s, c, n, v, o, d, l);
        };
        rozklad->addWidget(w);
        m_wiersze[static_cast<std::size_t>(i)] = w;
    }
    rozklad->addStretch(1);
    scrbx->setWidgetResizable(true);
    scrbx->setWidget(m_wnetrze);
}

void TFrmUstawieniaWykresow::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    if (!zdarzenie->spontaneous())
        DopasujWysokosc();
    scrbx->verticalScrollBar()->setValue(0);
}

void TFrmUstawieniaWykresow::DopasujWysokosc()
{
    // Tall enough for every row that shows a channel, so nobody has to scroll through the
    // window; only a screen too low for them all leaves the scroll bar its work.
    m_wnetrze->adjustSize();
    const int brakuje = m_wnetrze->sizeHint().height() - scrbx->viewport()->height();
    int wysokosc = std::max(height() + brakuje, minimumSizeHint().height());
    if (const QScreen* ekran = screen()) {
        const int ramka = frameGeometry().height() - geometry().height();
        wysokosc = std::min(wysokosc, ekran->availableGeometry().height() - ramka);
    }
    if (wysokosc != height())
        resize(width(), wysokosc);
    if (const QScreen* ekran = screen()) {
        // A window grown downwards stays on the screen.
        const QRect dostepny = ekran->availableGeometry();
        const QRect r = frameGeometry();
        if (r.bottom() > dostepny.bottom())
            move(x(), std::max(dostepny.top(), y() - (r.bottom() - dostepny.bottom())));
    }
}

void TFrmUstawieniaWykresow::PrzywrocDomyslneKanaly()
{
    if (!Prompts::instance().question(this, tytulPytania, pytanie))
        return;
    if (OnKomunikat)
        OnKomunikat(Nadawca::Kontrolki, ZdarzenieKontrolki::DomyslneKanalu, 0, 0, nullptr, nullptr, 0);
    close();
}
