// The update check: "dsinfo.txt" from the update server named in the site configuration, and
// the tray balloon that announces a newer release.

#include "TFrmGui.h"

#include "InformacjaOAktualizacji.h"
#include "PobieranieWTle.h"
#include "Prompts.h"
#include "SiteConfig.h"
#include "TModulJezyka.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QSystemTrayIcon>
#include <QUrl>

namespace {

namespace Dialog {
constexpr int NowaWersja = 54;
constexpr int KliknijAbyPobrac = 55;
constexpr int JuzDostepna = 56;
}  // namespace Dialog

namespace Tekst {
constexpr int Tytul = 0;
constexpr int BrakNowejWersji = 52;
}  // namespace Tekst

constexpr int CzasDymkaMs = 300000;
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

void TFrmGui::tmrAktualizacjaTimer()
{
    tmrAktualizacja.stop();
    SprawdzAktualizacje();
}

void TFrmGui::Sprawdakutalizacje1Click()
{
    manualUpdateCheck = true;
    SprawdzAktualizacje();
}

void TFrmGui::SprawdzAktualizacje()
{
    tmrAktualizacja.stop();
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
    if (!m_pobieranieAktualizacji)
        m_pobieranieAktualizacji = new PobieranieWTle(this);
    m_pobieranieAktualizacji->Rozpocznij(std::move(u), [this](const std::optional<QByteArray>& plik) {
        // No network, a refused login or a missing file: the check ends without a word.
        if (plik)
            PokazInformacjeOAktualizacji(*plik);
    });
}

bool TFrmGui::AktualizacjaTrwa() const
{
    return m_pobieranieAktualizacji && m_pobieranieAktualizacji->Trwa();
}

void TFrmGui::PokazInformacjeOAktualizacji(const QByteArray& plik)
{
    const InformacjaOAktualizacji info = InformacjaOAktualizacji::Czytaj(plik);
    updateLink = info.link;
    if (info.CzyNowsza()) {
        if (!TrayIcon1) {
            TrayIcon1 = new QSystemTrayIcon(QApplication::windowIcon(), this);
            TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
            connect(TrayIcon1, &QSystemTrayIcon::messageClicked, this, [this] { TrayIcon1BalloonClick(); });
            connect(TrayIcon1, &QSystemTrayIcon::activated, this, [this] { TrayIcon1BalloonClick(); });
        }
        const QString tytul = m_jezyk->TekstDialogu(Dialog::NowaWersja);
        updateBalloonText = info.tytul + QLatin1Char(' ') + m_jezyk->TekstDialogu(Dialog::JuzDostepna) +
                            QLatin1Char(' ') + m_jezyk->TekstDialogu(Dialog::KliknijAbyPobrac);
        TrayIcon1->setToolTip(tytul);
        TrayIcon1->show();
        TrayIcon1->showMessage(tytul, updateBalloonText, QSystemTrayIcon::Information, CzasDymkaMs);
    } else if (manualUpdateCheck) {
        Prompts::instance().information(this, m_jezyk->Komunikat(Tekst::Tytul),
                                        m_jezyk->Komunikat(Tekst::BrakNowejWersji));
    }
}

void TFrmGui::TrayIcon1BalloonClick()
{
    if (TrayIcon1)
        TrayIcon1->hide();
    // Only a web address is handed on, and only once the user has seen it and agreed.
    if (!InformacjaOAktualizacji::CzyBezpiecznyLink(updateLink))
        return;
    if (Prompts::instance().question(this, m_jezyk->TekstDialogu(Dialog::NowaWersja),
                                     m_jezyk->TekstDialogu(Dialog::KliknijAbyPobrac) + QLatin1Char('\n') + updateLink))
        QDesktopServices::openUrl(QUrl(updateLink, QUrl::StrictMode));
}
