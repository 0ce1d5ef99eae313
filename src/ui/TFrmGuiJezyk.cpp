// The main window's translation: handing the module what it needs, and the language-changed event.

#include "TFrmGui.h"

#include "LTVisualParamControl.h"
#include "TFrmAKPoczatek.h"
#include "TFrmAktualizacjaOprogramowania.h"
#include "TFrmKorektyWtryskiwaczy.h"
#include "TFrmOpoznieniePrzelaczenia.h"
#include "TFrmRamkiZamrozone.h"
#include "TFrmSzybkiStart.h"
#include "TFrmUstawieniaAA.h"
#include "TFrmUstawieniaDzwieku.h"
#include "TFrmUstawieniaObrotow.h"
#include "TFrmWpg.h"
#include "TFrmWykrywanieTypuWtrysku.h"
#include "StronaKalibracji.h"
#include "TModulJezyka.h"
#include "TScope.h"
#include "TlumaczenieKontrolek.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

constexpr int NadawcaKontrolek = 3;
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
        ObsluzKomunikat(NadawcaKontrolek, ZdarzenieJezykZmieniony, 0, 0, nullptr, nullptr, 0);
    };
    // Every own window gets the current language's texts before it is shown.
    for (QDialog* okno : findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly))
        m_jezyk->TlumaczPrzyPokazaniu(okno);
    m_jezyk->Tlumacz(this);
}

void TFrmGui::JezykZmieniony()
{
    // The tray icon's texts join here with them.
    rchEdtHint->clear();
    PokazPodpowiedz(3, lastHintId);  // hints are section 3 texts
    for (QAction* a : menuWskazniki->actions()) {
        const std::optional<int> id = TModulJezyka::Tag(a);
        if (id)
            a->setText(m_jezyk->NazwaParametru(*id));
    }
    // Open windows follow the language at once; the others are translated when shown.
    QWidget* const widoczne[] = {FrmWpg, FrmRamkiZamrozone, FrmKorektyWtryskiwaczy, FrmWykrywanieTypuWtrysku,
                                 FrmUstawieniaDzwieku, FrmUstawieniaObrotow, FrmOpoznieniePrzelaczenia,
                                 FrmSzybkiStart};
    for (QWidget* okno : widoczne) {
        if (okno && okno->isVisible())
            m_jezyk->Tlumacz(okno);
    }
    // The freeze frames' header texts join here with them.
    m_kalibracja->JezykZmieniony();
    if (FrmUstawieniaAA)
        m_jezyk->Tlumacz(FrmUstawieniaAA);
    if (FrmAKPoczatek) {
        m_jezyk->Tlumacz(FrmAKPoczatek);
        ustawPamiec(FrmAKPoczatek, m_jezyk->Komunikat(KomunikatStartuAutokalibracji));
    }
    if (FrmAktualizacjaOprogramowania)
        m_jezyk->Tlumacz(FrmAktualizacjaOprogramowania);
    if (!layoutBlocked)
        tmrResize.start();
    if (memoRejestrStanuPracy)
        memoRejestrStanuPracy->clear();
    if (m_oscyloskop)
        m_oscyloskop->Refresh();
}
