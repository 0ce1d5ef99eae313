// The errors page's place in the window: what it may ask of the window.

#include "TFrmGui.h"

#include "OknaProgramu.h"
#include "StronaBledow.h"
#include "TModulJezyka.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"

#include <QLabel>

// Builds the errors page, which reaches the window only through the callbacks set below. Each
// callback captures this, so it reads the window's state when the page calls it, not when the page
// is built.
void TFrmGui::ZbudujStroneBledow()
{
    StronaBledow::Okno okno;
    okno.wyslij = [this](int kod) { WyslijDoSilnika(kod); };
    okno.polaczony = [this] { return m_silnik && m_silnik->CzyPolaczony(); };
    okno.brakPolaczenia = [this] { PokazBrakPolaczenia(); };
    okno.jezyk = [this] { return m_jezyk.get(); };
    okno.komunikat = [this](int numer) { return TekstKomunikatu(numer); };
    okno.nazwaBledu = [this](int kod) { return NazwaBledu(kod); };
    // Service mode is taken to be on whenever the admin tab is visible.
    okno.trybSerwisowy = [this] {
        return advPageControl->isTabVisible(advPageControl->indexOf(m_strony.atbsAdminMode));
    };
    okno.pokazKomunikat = [this](const QString& tekst) {
        // The text is kept in the window state as well as shown on the panel.
        m_stanOkna.messagePanelText = tekst;
        pnlKomunikaty->setText(m_stanOkna.messagePanelText);
    };
    okno.czyscKomunikat = [this] { tmrCzyscKomunikatTimer(); };
    okno.liczbaCylindrow = [this] { return m_silnik->Informacje().LiczbaCylindrow; };
    okno.oknoRamek = [this] { return m_okna->RamkiZamrozone(); };
    okno.czasZapisu = [this]() -> std::optional<double> {
        TScope* oscyloskop = Oscyloskop();
        // There is no capture time without an oscilloscope, with an empty capture, or while the
        // capture is paused.
        if (!oscyloskop || oscyloskop->Model().Count() <= 0 || oscyloskop->Model().Paused())
            return std::nullopt;
        // The capture's time, which goes on when a full capture drops its oldest frames.
        const ScopeModel& m = oscyloskop->Model();
        // Dropped frames are added back, so the time keeps growing after the buffer is full. For
        // example, 1000 frames held and 500 dropped with a period of 2 give (1000 + 500) × 2 ×
        // 0.001 = 3.0.
        return (static_cast<double>(m.Count()) + m.DroppedFrames()) * m.SamplePeriod() * 0.001;
    };
    m_bledy = new StronaBledow(m_strony.atbsBledy, advPageControl, m_zegar, std::move(okno));
}

// ZbudujStroneBledow must have run first, because m_bledy is used here without a check.
void TFrmGui::DopiszRejestrStanuPracy(const QString& tekst)
{
    m_bledy->DopiszRejestr(tekst);
}
