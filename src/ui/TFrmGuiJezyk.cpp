// The main window's translation: handing the module what it needs, and the language-changed event.

#include "TFrmGui.h"
#include "ZdarzeniaKontrolek.h"

#include "OknaProgramu.h"
#include "SprawdzanieAktualizacji.h"
#include "TFrmAKPoczatek.h"
#include "StronaBledow.h"
#include "StronaKalibracji.h"
#include "StronaNastaw.h"
#include "StronaParametrowAuta.h"
#include "TModulJezyka.h"
#include "TScope.h"
#include "TlumaczenieKontrolek.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// The autocalibration start window's memo shows this message.
constexpr int KomunikatStartuAutokalibracji = 38;

void ustawPamiec(QWidget* okno, const QString& tekst)
{
    QObject* pamiec = okno->findChild<QObject*>(QStringLiteral("Memo1"));
    if (auto* t = qobject_cast<QTextEdit*>(pamiec))
        t->setPlainText(tekst);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(pamiec))
        p->setPlainText(tekst);
}

}  // namespace

void TFrmGui::TlumaczOkno()
{
    m_jezyk->OknoGlowne = this;
    m_jezyk->RegulyKontrolek = TlumaczenieKontrolek::Reguly();
    m_jezyk->PoTlumaczeniuOknaGlownego = [this] {
        ObsluzKomunikat(Nadawca::Kontrolki, ZdarzenieKontrolki::JezykZmieniony, 0, 0, nullptr, nullptr, 0);
    };
    // Every window of the program shows the current language before it is shown, also one
    // created later that its opener did not translate.
    m_jezyk->TlumaczOknaPrzedPokazaniem();
    m_jezyk->Tlumacz(this);
}

void TFrmGui::JezykZmieniony()
{
    m_aktualizacje->JezykZmieniony();
    m_okna->JezykZmieniony();
    m_stronaNastaw->CzyscPodpowiedz();
    PokazPodpowiedz(3, m_stanOkna.lastHintId);  // hints are section 3 texts
    // Every window follows the language at once, open or hidden; a window renews what it
    // builds itself on the module's QEvent::LanguageChange.
    m_jezyk->TlumaczWszystkieOkna();
    m_kalibracja->JezykZmieniony();
    if (m_okna->AKPoczatek())
        ustawPamiec(m_okna->AKPoczatek(), m_jezyk->Komunikat(KomunikatStartuAutokalibracji));
    m_parametryAuta->JezykZmieniony();
    if (!m_stanOkna.layoutBlocked)
        tmrResize.start();
    if (m_bledy)
        m_bledy->CzyscRejestr();
    if (TScope* oscyloskop = Oscyloskop())
        oscyloskop->Refresh();
}
