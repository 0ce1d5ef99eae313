// The main window's buttons and menu items that reach the controller's own windows and
// commands: factory settings, erasing errors, the controller menu, and the keys handled when
// they are released.

#include "TFrmGui.h"
#include "OknaProgramu.h"

#include "StronaNastaw.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Component texts by Tag.
namespace Tag {
constexpr int Sterownik = 12;
constexpr int Informacje = 13;
constexpr int AktualizacjaOprogramowania = 14;
}  // namespace Tag

}  // namespace

void TFrmGui::ZbudujPolecenia()
{
    const auto tekst = [this](int tag) { return m_jezyk ? m_jezyk->TekstKomponentu(tag) : QString(); };
    const auto podpowiedz = [this](int tag) { return m_jezyk ? m_jezyk->Podpowiedz(tag) : QString(); };

    // Factory settings, at the foot of the settings page beside the hints.
    m_stronaNastaw->UtworzPrzyciskFabryczny();

    // The controller menu: its information window with the change history, and its firmware.
    auto* menuSterownik = new QMenu(tekst(Tag::Sterownik), this);
    menuSterownik->setObjectName(QStringLiteral("menuSterownik"));
    menuSterownik->menuAction()->setProperty(TModulJezyka::WlasciwoscTag, Tag::Sterownik);
    menuBar()->insertMenu(menuWskazniki->menuAction(), menuSterownik);
    const auto pozycja = [&](const char* nazwa, int tag, void (TFrmGui::*obsluga)()) {
        QAction* a = menuSterownik->addAction(tekst(tag));
        a->setObjectName(QString::fromLatin1(nazwa));
        a->setProperty(TModulJezyka::WlasciwoscTag, tag);
        a->setToolTip(podpowiedz(tag));
        connect(a, &QAction::triggered, this, [this, obsluga] { (this->*obsluga)(); });
    };
    pozycja("menuInfoSterownik", Tag::Informacje, &TFrmGui::menuInfoSterownikClick);
    pozycja("Aktulizacjaoprogramowania1", Tag::AktualizacjaOprogramowania, &TFrmGui::Aktulizacjaoprogramowania1Click);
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
