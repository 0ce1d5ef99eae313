// The main window's buttons and menu items that reach the controller's own windows and
// commands: factory settings, erasing errors, the controller menu, the gas-level lamp, and the
// keys handled when they are released.

#include "TFrmGui.h"
#include "OknaProgramu.h"

#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Component texts by Tag.
namespace Tag {
constexpr int Sterownik = 12;
constexpr int Informacje = 13;
constexpr int AktualizacjaOprogramowania = 14;
constexpr int NastawyFabryczne = 69;
constexpr int PoziomGazu = 153;
}  // namespace Tag

constexpr int SrednicaLampki = 12;
const QColor KolorLampki(0xC0, 0xC0, 0xC0);

// Turns a left-button press on a control into a call.
class Klikniecie : public QObject
{
public:
    Klikniecie(QObject* rodzic, std::function<void()> akcja) : QObject(rodzic), m_akcja(std::move(akcja)) {}

protected:
    bool eventFilter(QObject*, QEvent* zdarzenie) override
    {
        if (zdarzenie->type() == QEvent::MouseButtonRelease)
            m_akcja();
        return false;
    }

private:
    std::function<void()> m_akcja;
};

QPixmap ObrazLampki()
{
    QPixmap p(SrednicaLampki + 2, SrednicaLampki + 2);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::black);
    g.setBrush(KolorLampki);
    g.drawEllipse(1, 1, SrednicaLampki, SrednicaLampki);
    return p;
}

}  // namespace

void TFrmGui::ZbudujPolecenia()
{
    const auto tekst = [this](int tag) { return m_jezyk ? m_jezyk->TekstKomponentu(tag) : QString(); };
    const auto podpowiedz = [this](int tag) { return m_jezyk ? m_jezyk->Podpowiedz(tag) : QString(); };
    const auto przycisk = [&](QWidget* rodzic, const char* nazwa, int tag) {
        auto* b = new QPushButton(tekst(tag), rodzic);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setProperty(TModulJezyka::WlasciwoscTag, tag);
        b->setToolTip(podpowiedz(tag));
        return b;
    };

    // Factory settings, at the foot of the settings page beside the hints.
    btnNastawyFabryczne = przycisk(atbsNastawy, "btnNastawyFabryczne", Tag::NastawyFabryczne);
    if (auto* strona = qobject_cast<QBoxLayout*>(atbsNastawy->layout())) {
        auto* rzad = new QHBoxLayout;
        rzad->addStretch(1);
        rzad->addWidget(btnNastawyFabryczne);
        strona->insertLayout(strona->indexOf(rchEdtHint), rzad);
    }
    connect(btnNastawyFabryczne, &QPushButton::clicked, this, [this] { btnNastawyFabryczneClick(); });

    // The controller menu: its information window with the change history, and its firmware.
    menuSterownik = new QMenu(tekst(Tag::Sterownik), this);
    menuSterownik->setObjectName(QStringLiteral("menuSterownik"));
    menuSterownik->menuAction()->setProperty(TModulJezyka::WlasciwoscTag, Tag::Sterownik);
    menuBar()->insertMenu(menuWskazniki->menuAction(), menuSterownik);
    const auto pozycja = [&](const char* nazwa, int tag, void (TFrmGui::*obsluga)()) {
        QAction* a = menuSterownik->addAction(tekst(tag));
        a->setObjectName(QString::fromLatin1(nazwa));
        a->setProperty(TModulJezyka::WlasciwoscTag, tag);
        a->setToolTip(podpowiedz(tag));
        connect(a, &QAction::triggered, this, [this, obsluga] { (this->*obsluga)(); });
        return a;
    };
    menuInfoSterownik = pozycja("menuInfoSterownik", Tag::Informacje, &TFrmGui::menuInfoSterownikClick);
    Aktulizacjaoprogramowania1 =
        pozycja("Aktulizacjaoprogramowania1", Tag::AktualizacjaOprogramowania, &TFrmGui::Aktulizacjaoprogramowania1Click);

    // The gas-level lamp and its label at the foot of the side panel open the gas-level
    // indicator's window.
    Led1 = new QLabel(Panel1);
    Led1->setObjectName(QStringLiteral("Led1"));
    Led1->setPixmap(ObrazLampki());
    z = new QLabel(tekst(Tag::PoziomGazu), Panel1);
    z->setObjectName(QStringLiteral("z"));
    z->setProperty(TModulJezyka::WlasciwoscTag, Tag::PoziomGazu);
    // The label carries the text number; the translation gives it its text and hint.
    for (QLabel* l : {Led1, z}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(new Klikniecie(l, [this] { m_okna->PokazWpg(); }));
    }
    delete Panel1->layout();
    auto* rzad = new QHBoxLayout(Panel1);
    rzad->setContentsMargins(2, 0, 2, 0);
    rzad->addWidget(Led1);
    rzad->addWidget(z, 1);
}

void TFrmGui::menuInfoSterownikClick()
{
    m_okna->PokazInformacjeSterownika();
}

void TFrmGui::FormKeyUp(int klawisz, Qt::KeyboardModifiers modyfikatory)
{
    // F1 switches to petrol, but only while a controller answers; otherwise the key does nothing.
    if (klawisz == Qt::Key_F1 && !(modyfikatory & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier)) &&
        m_silnik && m_silnik->CzyPolaczony())
        PrzelaczNaBenzyne();
}
