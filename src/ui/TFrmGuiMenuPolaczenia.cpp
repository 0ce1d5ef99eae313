// The connection menu: port choice, connect and disconnect, the automatic port search and its
// window.

#include "TFrmGui.h"

#include "PanelBoczny.h"
#include "LTVisualStatusControl.h"
#include "MenuPortow.h"
#include "ProgramSettings.h"
#include "TComsName.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"

#include "TFrmAutoWyszukiwanie.h"

#include <QLabel>
#include <QMenu>

namespace {

namespace Komenda {
// Engine command codes passed to WyslijDoSilnika: Polacz is sent with a port number, Rozlacz with
// no argument.
constexpr int Polacz = 46;
constexpr int Rozlacz = 47;
}  // namespace Komenda

// The connect/disconnect item's Tag: its action and its text number.
constexpr int TagPolacz = 5;

// Program settings of the connection.
const QString KluczPodpisPortu = QStringLiteral("2");
// Keys written to m_ustawienia: "3" holds the chosen tag, "4" the auto-search flag and "12" the
// FTDI serial; "2" holds the caption.
const QString KluczNumerPortu = QStringLiteral("3");
const QString KluczAutoWyszukiwanie = QStringLiteral("4");
const QString KluczNumerSeryjnyFtdi = QStringLiteral("12");

// Closes the window only if it exists and is visible; otherwise does nothing.
void zamknijGdyWidoczne(QWidget* okno)
{
    if (okno && okno->isVisible())
        okno->close();
}

}  // namespace

// Rebuilds the port items every time the menu opens. The connect/disconnect caption is looked up
// from its Tag, and every action past the fixed ones is removed. The items from MenuPortow::Zbuduj
// are then appended. portItemChecked ends true only if some built item is checked.
void TFrmGui::menuPolaczenieClick()
{
    if (!menuPolaczenie)
        return;
    menuPolaczRozlacz->setText(m_jezyk->TekstKomponentu(menuPolaczRozlacz->property("Tag").toInt()));
    portItemChecked = false;
    const QList<QAction*> pozycje = menuPolaczenie->actions();
    for (qsizetype i = StalePozycjeMenuPolaczenia; i < pozycje.size(); ++i) {
        // Each removed action is taken off the menu and scheduled for deletion with deleteLater.
        menuPolaczenie->removeAction(pozycje[i]);
        pozycje[i]->deleteLater();
    }
    // The menu's own separator after the two fixed items.
    if (pozycje.size() < StalePozycjeMenuPolaczenia)
        menuPolaczenie->addSeparator()->setObjectName(QStringLiteral("N1"));

    const QStringList porty = m_porty->ListPorts();
    // Kept in ftdiDevicesShown so that menuPortClick can map a tag back to a device serial by its
    // index.
    ftdiDevicesShown = m_porty->ListFtdiDevices();
    const std::vector<MenuPortow::Pozycja> menu = MenuPortow::Zbuduj(
        porty, [this](int n) { return m_porty->FriendlyName(n); }, m_silnik->Sterownik()->BiezacyPort,
        ftdiDevicesShown, storedFtdiSerial);
    for (const MenuPortow::Pozycja& p : menu) {
        // Separators also get the Tag but no check state and no handler.
        QAction* a = p.separator ? menuPolaczenie->addSeparator() : menuPolaczenie->addAction(p.podpis);
        a->setProperty("Tag", p.tag);
        // The Tag is the port, the caption the port's name: nothing for translation.
        TModulJezyka::ZostawTekst(a);
        if (p.separator)
            continue;
        a->setCheckable(true);
        a->setChecked(p.zaznaczona);
        portItemChecked = portItemChecked || p.zaznaczona;
        // Each port item's handler captures its own action.
        connect(a, &QAction::triggered, this, [this, a] { menuPortClick(a); });
    }
}

// Makes the chosen tag the current port and saves it. A tag below PierwszyTagFtdi is a plain port:
// its caption is saved and the FTDI serial is cleared. Any other tag indexes ftdiDevicesShown, so
// PierwszyTagFtdi + 2 picks the third device. Either way, Polacz is then sent with the port and
// the search window is closed.
void TFrmGui::menuPortClick(QAction* pozycja)
{
    if (!pozycja)
        return;
    pozycja->setChecked(true);
    const QString podpis = MenuPortow::PodpisWybrany(pozycja->text());
    const int tag = pozycja->property("Tag").toInt();
    TSterownik* sterownik = m_silnik->Sterownik();
    sterownik->BiezacyPort = tag;
    storedPortNumber = tag;
    if (tag < MenuPortow::PierwszyTagFtdi) {
        storedPortCaption = podpis;
        m_silnik->NumerSeryjnyFtdi.clear();
        m_ustawienia->writeInt(KluczNumerPortu, tag);
        m_ustawienia->writeText(KluczPodpisPortu, podpis);
    } else {
        // The tag is at least PierwszyTagFtdi on this branch, so the index is never negative.
        const std::size_t indeks = static_cast<std::size_t>(tag - MenuPortow::PierwszyTagFtdi);
        // An item outside the kept list (the list changed meanwhile) chooses no device.
        const QString numer = indeks < ftdiDevicesShown.size() ? ftdiDevicesShown[indeks].serial : QString();
        storedPortCaption.clear();
        storedFtdiSerial = numer;
        m_ustawienia->writeInt(KluczNumerPortu, tag);
        m_ustawienia->writeText(KluczNumerSeryjnyFtdi, numer);
        m_ustawienia->writeText(KluczPodpisPortu, podpis);
        m_silnik->NumerSeryjnyFtdi = numer;
    }
    portItemChecked = true;
    WyslijDoSilnika(Komenda::Polacz, sterownik->BiezacyPort);
    zamknijGdyWidoczne(FrmAutoWyszukiwanie);
}

void TFrmGui::menuPolaczRozlaczClick()
{
    TSterownik* sterownik = m_silnik->Sterownik();
    // A Tag equal to TagPolacz means the item offers connect. The stored FTDI serial is restored
    // to the controller and Polacz is sent with the current port. Any other Tag disconnects
    // instead.
    if (menuPolaczRozlacz->property("Tag").toInt() == TagPolacz) {
        sterownik->UstawNumerSeryjnyFtdi(storedFtdiSerial);
        WyslijDoSilnika(Komenda::Polacz, sterownik->BiezacyPort);
        return;
    }
    // On the disconnect path, the side panel's connection light is shown and the search window is
    // closed before Rozlacz is sent.
    m_boczny->PokazSwiatloPolaczenia();
    zamknijGdyWidoczne(FrmAutoWyszukiwanie);
    WyslijDoSilnika(Komenda::Rozlacz);
}

void TFrmGui::menuAutoWyszukiwanieClick()
{
    // Toggles auto-search. The flag is saved under key "4" and passed to the controller, and
    // turning it off also closes the search window.
    autoSearch = !autoSearch;
    menuAutoWyszukiwanie->setChecked(autoSearch);
    if (autoSearch) {
        m_ustawienia->writeBool(KluczAutoWyszukiwanie, true);
    } else {
        m_ustawienia->writeBool(KluczAutoWyszukiwanie, false);
        zamknijGdyWidoczne(FrmAutoWyszukiwanie);
    }
    m_silnik->Sterownik()->UstawAutoSzukanie(autoSearch);
}

// Does nothing until UtworzOknoAutoWyszukiwania has created the window. The window is wired,
// translated and centred only when it goes from hidden to shown, so an already visible window just
// gets the new port number.
void TFrmGui::PokazWyszukiwaniePortu(int numer)
{
    if (!FrmAutoWyszukiwanie)
        return;
    if (!FrmAutoWyszukiwanie->isVisible()) {
        FrmAutoWyszukiwanie->Sterownik = m_silnik->Sterownik();
        FrmAutoWyszukiwanie->WyslijDoSilnika = [this](int kod) { WyslijDoSilnika(kod); };
        m_jezyk->Tlumacz(FrmAutoWyszukiwanie);
        // Puts the search window's centre on the centre of the main window's frame.
        FrmAutoWyszukiwanie->move(frameGeometry().center() - FrmAutoWyszukiwanie->rect().center());
        FrmAutoWyszukiwanie->show();
    }
    FrmAutoWyszukiwanie->PokazPort(numer);
}

void TFrmGui::UtworzOknoAutoWyszukiwania()
{
    FrmAutoWyszukiwanie = new TFrmAutoWyszukiwanie(this);
}
