// The connection menu: port choice, connect and disconnect, the automatic port search and its
// window.

#include "MenuPolaczenia.h"
#include "KluczeUstawien.h"
#include "KomendySilnika.h"

#include "MenuPortow.h"
#include "ProgramSettings.h"
#include "SettingsAtStart.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"

#include "TFrmAutoWyszukiwanie.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// The connect/disconnect item's Tag is both its action and its text number.
constexpr int TagPolacz = 5;
constexpr int TagRozlacz = 6;

// Also when it only waits for a question to close before it shows.
void zamknijGdyPokazane(TFrmAutoWyszukiwanie* okno)
{
    if (okno && okno->Pokazane())
        okno->close();
}

}  // namespace

MenuPolaczenia::MenuPolaczenia(QWidget* glowne, QMenuBar* pasek, ProgramSettings& ustawienia, Okno okno)
    : QObject(glowne), m_glowne(glowne), m_ustawienia(ustawienia), m_okno(std::move(okno))
{
    // Captions are the texts of the Tags; the ones given here show only until the first
    // translation.
    menuPolaczenie = pasek->addMenu(QStringLiteral("Connection"));
    menuPolaczenie->setObjectName(QStringLiteral("menuPolaczenie"));
    menuPolaczenie->setProperty("Tag", 4);
    const auto pozycja = [this](const char* nazwa, const char* podpis, int tag) {
        QAction* a = menuPolaczenie->addAction(QString::fromLatin1(podpis));
        a->setObjectName(QString::fromLatin1(nazwa));
        a->setProperty("Tag", tag);
        return a;
    };
    menuPolaczRozlacz = pozycja("menuPolaczRozlacz", "Connect", TagPolacz);
    menuAutoWyszukiwanie = pozycja("menuAutoWyszukiwanie", "Automatic port search", 60);
    menuAutoWyszukiwanie->setCheckable(true);

    connect(menuPolaczenie, &QMenu::aboutToShow, this, [this] { menuPolaczenieClick(); });
    connect(menuPolaczRozlacz, &QAction::triggered, this, [this] { menuPolaczRozlaczClick(); });
    connect(menuAutoWyszukiwanie, &QAction::triggered, this, [this] { menuAutoWyszukiwanieClick(); });
}

void MenuPolaczenia::WczytajUstawienia(const SettingsAtStart& start)
{
    m_podpisPortu = start.portCaption;
    m_port = start.portNumber;
    m_autoSzukanie = start.autoSearch;
    m_numerSeryjnyFtdi = start.ftdiSerial;
    menuAutoWyszukiwanie->setChecked(m_autoSzukanie);
}

void MenuPolaczenia::menuPolaczenieClick()
{
    menuPolaczRozlacz->setText(m_okno.tekstKomponentu(menuPolaczRozlacz->property("Tag").toInt()));
    m_zaznaczonaPozycja = false;
    const QList<QAction*> pozycje = menuPolaczenie->actions();
    for (qsizetype i = StalePozycje; i < pozycje.size(); ++i) {
        menuPolaczenie->removeAction(pozycje[i]);
        pozycje[i]->deleteLater();
    }
    // The menu's own separator after the two fixed items.
    if (pozycje.size() < StalePozycje)
        menuPolaczenie->addSeparator()->setObjectName(QStringLiteral("N1"));

    TSilnikAplikacji* silnik = m_okno.silnik();
    const QStringList nazwy = silnik->ListaPortow();
    m_pokazaneFtdi = silnik->UrzadzeniaFtdi();
    const std::vector<MenuPortow::Pozycja> menu = MenuPortow::Zbuduj(
        nazwy, [silnik](int n) { return silnik->OpisPortu(n); }, silnik->Lacze().BiezacyPort, m_pokazaneFtdi,
        m_numerSeryjnyFtdi);
    for (const MenuPortow::Pozycja& p : menu) {
        QAction* a = p.separator ? menuPolaczenie->addSeparator() : menuPolaczenie->addAction(p.podpis);
        a->setProperty("Tag", p.tag);
        // The Tag is the port, the caption the port's name: nothing for translation.
        TModulJezyka::ZostawTekst(a);
        if (p.separator)
            continue;
        a->setCheckable(true);
        a->setChecked(p.zaznaczona);
        m_zaznaczonaPozycja = m_zaznaczonaPozycja || p.zaznaczona;
        connect(a, &QAction::triggered, this, [this, a] { menuPortClick(a); });
    }
}

void MenuPolaczenia::menuPortClick(QAction* pozycja)
{
    if (!pozycja)
        return;
    pozycja->setChecked(true);
    const QString podpis = MenuPortow::PodpisWybrany(pozycja->text());
    const int tag = pozycja->property("Tag").toInt();
    TSilnikAplikacji* silnik = m_okno.silnik();
    silnik->WybierzPort(tag);
    m_port = tag;
    if (tag < MenuPortow::PierwszyTagFtdi) {
        m_podpisPortu = podpis;
        m_okno.numerSeryjnySilnika(QString());
        m_ustawienia.writeInt(KluczUstawien::NumerPortu, tag);
        m_ustawienia.writeText(KluczUstawien::PodpisPortu, podpis);
    } else {
        const std::size_t indeks = static_cast<std::size_t>(tag - MenuPortow::PierwszyTagFtdi);
        // An item outside the kept list (the list changed meanwhile) chooses no device.
        const QString numer = indeks < m_pokazaneFtdi.size() ? m_pokazaneFtdi[indeks].serial : QString();
        m_podpisPortu.clear();
        m_numerSeryjnyFtdi = numer;
        m_ustawienia.writeInt(KluczUstawien::NumerPortu, tag);
        m_ustawienia.writeText(KluczUstawien::NumerSeryjnyFtdi, numer);
        m_ustawienia.writeText(KluczUstawien::PodpisPortu, podpis);
        m_okno.numerSeryjnySilnika(numer);
    }
    m_zaznaczonaPozycja = true;
    m_okno.wyslij(KomendaSilnika::Polacz, silnik->Lacze().BiezacyPort);
    zamknijGdyPokazane(FrmAutoWyszukiwanie);
}

void MenuPolaczenia::menuPolaczRozlaczClick()
{
    TSilnikAplikacji* silnik = m_okno.silnik();
    if (menuPolaczRozlacz->property("Tag").toInt() == TagPolacz) {
        silnik->WybierzUrzadzenieFtdi(m_numerSeryjnyFtdi);
        m_okno.wyslij(KomendaSilnika::Polacz, silnik->Lacze().BiezacyPort);
        return;
    }
    m_okno.pokazSwiatloPolaczenia();
    zamknijGdyPokazane(FrmAutoWyszukiwanie);
    m_okno.wyslij(KomendaSilnika::Rozlacz, 0);
}

void MenuPolaczenia::menuAutoWyszukiwanieClick()
{
    m_autoSzukanie = !m_autoSzukanie;
    menuAutoWyszukiwanie->setChecked(m_autoSzukanie);
    if (m_autoSzukanie) {
        m_ustawienia.writeBool(KluczUstawien::AutoWyszukiwanie, true);
    } else {
        m_ustawienia.writeBool(KluczUstawien::AutoWyszukiwanie, false);
        zamknijGdyPokazane(FrmAutoWyszukiwanie);
    }
    m_okno.silnik()->UstawAutoSzukanie(m_autoSzukanie);
}

void MenuPolaczenia::UtworzOknoAutoWyszukiwania()
{
    FrmAutoWyszukiwanie = new TFrmAutoWyszukiwanie(m_glowne);
}

void MenuPolaczenia::PokazWyszukiwaniePortu(int numer)
{
    if (!FrmAutoWyszukiwanie)
        return;
    if (!FrmAutoWyszukiwanie->Pokazane()) {
        FrmAutoWyszukiwanie->WyslijDoSilnika = [this](int kod) { m_okno.wyslij(kod, 0); };
        m_okno.tlumacz(FrmAutoWyszukiwanie);
        FrmAutoWyszukiwanie->move(m_glowne->frameGeometry().center() - FrmAutoWyszukiwanie->rect().center());
        FrmAutoWyszukiwanie->show();
    }
    FrmAutoWyszukiwanie->PokazPort(numer);
}

void MenuPolaczenia::ZamknijOknoWyszukiwania()
{
    zamknijGdyPokazane(FrmAutoWyszukiwanie);
}

void MenuPolaczenia::UstawPolaczony(bool polaczony)
{
    // Live frames repeat the state ten times a second; setting a property sends an event
    // even when its value stays, so the item's Tag is set only when it changes.
    const int tag = polaczony ? TagRozlacz : TagPolacz;
    if (menuPolaczRozlacz->property("Tag").toInt() != tag)
        menuPolaczRozlacz->setProperty("Tag", tag);
}

void MenuPolaczenia::Rozlaczono()
{
    menuPolaczRozlacz->setProperty("Tag", TagPolacz);
    menuPolaczRozlacz->setText(m_okno.tekstKomponentu(TagPolacz));
    // The link has stopped, whoever stopped it (a file opened offline among them): no port is
    // tried any more, so no search is shown.
    zamknijGdyPokazane(FrmAutoWyszukiwanie);
}
