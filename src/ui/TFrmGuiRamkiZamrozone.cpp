// Freeze frames: the request and the decoded records in their window.

#include "TFrmGui.h"

#include "Prompts.h"
#include "TFrmRamkiZamrozone.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"

#include <QLabel>

namespace {

constexpr int KomendaCzytajRamkiZamrozone = 128;
constexpr int TekstCzytanie = 49;    // dialog text
constexpr int TekstBrakRamek = 49;   // message text
constexpr int TytulKomunikatu = 0;

}  // namespace

void TFrmGui::btnRamkiZamrozoneClick()
{
    if (!m_silnik->CzyPolaczony()) {
        PokazBrakPolaczenia();
        return;
    }
    if (FrmRamkiZamrozone->isVisible())
        FrmRamkiZamrozone->close();
    messagePanelText = m_jezyk->TekstDialogu(TekstCzytanie);
    pnlKomunikaty->setText(messagePanelText);
    btnRamkiZamrozone->setEnabled(false);
    freezeReadPending = true;
    WyslijDoSilnika(KomendaCzytajRamkiZamrozone);
}

void TFrmGui::RamkiZamrozoneOdczytane(int number, int value, const std::uint8_t* data, int length)
{
    m_ramkiZamrozone.clear();
    freezeReadPending = false;
    const int cylindrow = m_silnik->Informacje.LiczbaCylindrow;
    // The area is read no further than the data that came with the message.
    const int rozmiar = data ? std::clamp(number, 0, std::max(0, length)) : 0;
    m_ramkiZamrozone = TRamkaZamrozona::DekodujObszar({data, static_cast<std::size_t>(rozmiar)}, value, cylindrow);
    tmrCzyscKomunikatTimer();
    if (!m_ramkiZamrozone.empty()) {
        m_jezyk->Tlumacz(FrmRamkiZamrozone);
        FrmRamkiZamrozone->UstawTeksty(m_jezyk.get(), [this](int kod) { return NazwaBledu(kod); });
        FrmRamkiZamrozone->PrzygotujTabele(cylindrow, static_cast<int>(m_ramkiZamrozone.size()));
        for (std::size_t i = 0; i < m_ramkiZamrozone.size(); ++i)
            FrmRamkiZamrozone->PokazRamke(static_cast<int>(i) + 1, m_ramkiZamrozone[i]);
        // The window is as tall as the main window and no lower.
        FrmRamkiZamrozone->setMinimumHeight(height());
        FrmRamkiZamrozone->resize(FrmRamkiZamrozone->width(), height());
        FrmRamkiZamrozone->show();
    } else {
        Prompts::instance().information(this, TekstKomunikatu(TytulKomunikatu), TekstKomunikatu(TekstBrakRamek));
    }
    btnRamkiZamrozone->setEnabled(true);
}
