// The update check: "dsinfo.txt" from the update server named in the site configuration, and
// the tray balloon that announces a newer release.

#include "SprawdzanieAktualizacji.h"

#include "InformacjaOAktualizacji.h"
#include "PobieranieWTle.h"
#include "Powloka.h"
#include "Prompts.h"
#include "SiteConfig.h"
#include "Zegar.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QUrl>
#include <QWidget>

namespace {

namespace Dialog {
constexpr int NowaWersja = 54;
constexpr int KliknijAbyPobrac = 55;
constexpr int JuzDostepna = 56;
constexpr int PobierzZ = 72;
constexpr int ZapytajDostawcy = 73;
}  // namespace Dialog

namespace Tekst {
constexpr int Tytul = 0;
constexpr int BrakNowejWersji = 52;
}  // namespace Tekst

constexpr int CzasDymkaMs = 300000;
/// How long after start-up the window checks by itself.
constexpr int OpoznienieSprawdzeniaMs = 10000;
const QString PlikInformacji = QStringLiteral("dsinfo.txt");

/// The address of "dsinfo.txt" in the account's start folder; empty when no server is set.
QString adresInformacji(const SiteConfig& site)
{
    QString serwer = site.value(QStringLiteral("Update/Server")).trimmed();
    if (serwer.isEmpty())
        return {};
    if (!serwer.contains(QStringLiteral("://")))
        serwer = QStringLiteral("ftp://") + serwer;
    if (!serwer.endsWith(QLatin1Char('/')))
        serwer += QLatin1Char('/');
    return serwer + PlikInformacji;
}

}  // namespace

SprawdzanieAktualizacji::SprawdzanieAktualizacji(QWidget* glowne, Zegar& zegar, Okno okno)
    : QObject(glowne), m_glowne(glowne), m_okno(std::move(okno))
{
    m_tmrAktualizacja.setInterval(OpoznienieSprawdzeniaMs);
    connect(&m_tmrAktualizacja, &QTimer::timeout, this, [this] { SprawdzAktualizacje(); });
    zegar.Przejmij(m_tmrAktualizacja);
}

void SprawdzanieAktualizacji::SprawdzPoStarcie()
{
    m_tmrAktualizacja.start();
}

void SprawdzanieAktualizacji::Zatrzymaj()
{
    m_tmrAktualizacja.stop();
}

void SprawdzanieAktualizacji::JezykZmieniony()
{
    if (m_ikona)
        m_ikona->setToolTip(m_okno.tekstDialogu(Dialog::NowaWersja));
}

void SprawdzanieAktualizacji::Sprawdakutalizacje1Click()
{
    m_naZyczenie = true;
    SprawdzAktualizacje();
}

void SprawdzanieAktualizacji::SprawdzAktualizacje()
{
    m_tmrAktualizacja.stop();
    const SiteConfig& site = SiteConfig::instance();
    PobieranieUrl::Ustawienia u;
    u.url = adresInformacji(site);
    u.uzytkownik = site.value(QStringLiteral("Update/User"));
    u.haslo = site.value(QStringLiteral("Update/Password"));
    u.najwiecejBajtow = InformacjaOAktualizacji::NajwiecejBajtow;
    if (u.url.isEmpty())
        return;
    // The server is asked off the window's thread: a slow or silent server never holds the
    // window. A check asked for while one runs is answered by the running one.
    if (!m_pobieranie)
        m_pobieranie = new PobieranieWTle(this);
    m_pobieranie->Rozpocznij(std::move(u), [this](const std::optional<QByteArray>& plik) {
        // No network, a refused login or a missing file: the check ends without a word.
        if (plik)
            PokazInformacjeOAktualizacji(*plik);
    });
}

bool SprawdzanieAktualizacji::Trwa() const
{
    return m_pobieranie && m_pobieranie->Trwa();
}

void SprawdzanieAktualizacji::PokazInformacjeOAktualizacji(const QByteArray& plik)
{
    const InformacjaOAktualizacji info = InformacjaOAktualizacji::Czytaj(plik);
    m_link = info.link;
    if (info.CzyNowsza()) {
        const QString tytul = m_okno.tekstDialogu(Dialog::NowaWersja);
        // Only a web address is offered to a click; any other link is told as text, for the
        // user to follow by hand, and without one the user is sent to the supplier.
        QString coZrobic;
        if (InformacjaOAktualizacji::CzyBezpiecznyLink(m_link))
            coZrobic = m_okno.tekstDialogu(Dialog::KliknijAbyPobrac);
        else if (!m_link.isEmpty())
            coZrobic = m_okno.tekstDialogu(Dialog::PobierzZ) + QLatin1Char(' ') + m_link;
        else
            coZrobic = m_okno.tekstDialogu(Dialog::ZapytajDostawcy);
        m_tekstDymka =
            info.tytul + QLatin1Char(' ') + m_okno.tekstDialogu(Dialog::JuzDostepna) + QLatin1Char(' ') + coZrobic;
        // Without a tray the balloon would show nowhere and the user would never hear of the
        // release.
        if (!ZasobnikDostepny()) {
            PokazBezZasobnika(tytul);
            return;
        }
        if (!m_ikona) {
            m_ikona = new QSystemTrayIcon(QApplication::windowIcon(), this);
            m_ikona->setObjectName(QStringLiteral("TrayIcon1"));
            connect(m_ikona, &QSystemTrayIcon::messageClicked, this, [this] { TrayIcon1BalloonClick(); });
            connect(m_ikona, &QSystemTrayIcon::activated, this, [this] { TrayIcon1BalloonClick(); });
        }
        m_ikona->setToolTip(tytul);
        m_ikona->show();
        m_ikona->showMessage(tytul, m_tekstDymka, QSystemTrayIcon::Information, CzasDymkaMs);
    } else if (m_naZyczenie) {
        Prompts::instance().information(m_glowne, m_okno.komunikat(Tekst::Tytul),
                                        m_okno.komunikat(Tekst::BrakNowejWersji));
    }
}

void SprawdzanieAktualizacji::TrayIcon1BalloonClick()
{
    if (m_ikona)
        m_ikona->hide();
    // Only a web address is handed on, and only once the user has seen it and agreed.
    if (!InformacjaOAktualizacji::CzyBezpiecznyLink(m_link))
        return;
    if (Prompts::instance().question(m_glowne, m_okno.tekstDialogu(Dialog::NowaWersja),
                                     m_okno.tekstDialogu(Dialog::KliknijAbyPobrac) + QLatin1Char('\n') + m_link))
        Powloka::Otwieracz()(QUrl(m_link, QUrl::StrictMode));
}

void SprawdzanieAktualizacji::PokazBezZasobnika(const QString& tytul)
{
    Prompts& pytania = Prompts::instance();
    // As with the balloon, only a web address is offered, and opened only once the user agrees.
    if (!InformacjaOAktualizacji::CzyBezpiecznyLink(m_link)) {
        pytania.information(m_glowne, tytul, m_tekstDymka);
        return;
    }
    if (pytania.question(m_glowne, tytul, m_tekstDymka + QLatin1Char('\n') + m_link))
        Powloka::Otwieracz()(QUrl(m_link, QUrl::StrictMode));
}

bool SprawdzanieAktualizacji::ZasobnikDostepny() const
{
    return m_okno.zasobnik ? m_okno.zasobnik() : QSystemTrayIcon::isSystemTrayAvailable();
}
