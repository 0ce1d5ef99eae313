// The firmware page's place in the window: what it may ask of the window.

#include "TFrmGui.h"

#include "StronaFirmware.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"
#include "UkladPaneli.h"

#include <QLabel>
#include <QLayout>

namespace {

constexpr int KomendaBenzyna = 59;
// The change history's kind of a firmware change.
constexpr int RodzajZmianyOprogramowania = 4;

}  // namespace

void TFrmGui::ZbudujStroneFirmware()
{
    StronaFirmware::Okno okno;
    okno.polaczony = [this] { return m_silnik->CzyPolaczony(); };
    okno.wBootloaderze = [this] { return m_silnik->CzyWBootloaderze(); };
    okno.informacje = [this]() -> const SterownikInformacje& { return m_silnik->Informacje(); };
    okno.naBenzynie = [this] { return m_stan.naBenzynie; };
    okno.naBenzyne = [this] { WyslijDoSilnika(KomendaBenzyna); };
    okno.wgraj = [this](const QString& sciezka) { m_silnik->Sterownik()->AktualizujOprogramowanie(sciezka); };
    okno.zapiszZmiane = [this] { ZapiszZmianeWHistorii(RodzajZmianyOprogramowania); };
    okno.komunikat = [this](int numer) { return m_jezyk->Komunikat(numer); };
    okno.tekstDialogu = [this](int numer) { return m_jezyk->TekstDialogu(numer); };
    // The captions are built before the language is loaded; it names them by their tags later.
    okno.tekstKomponentu = [this](int tag) { return m_jezyk ? m_jezyk->TekstKomponentu(tag) : QString(); };
    okno.tekst14 = [this](int numer) { return m_jezyk->Tekst14(numer); };
    okno.panelKomunikatow = [this](const QString& tekst) { pnlKomunikaty->setText(tekst); };
    okno.czyscKomunikat = [this] { tmrCzyscKomunikatTimer(); };
    okno.zegar = &m_zegar;
    // The panel is built on the firmware tab; the page moves it into its window.
    QWidget* panel = UtworzPanel(m_strony.atbsFirmWare, "pnlFirmWare");
    m_strony.atbsFirmWare->layout()->addWidget(panel);
    m_firmware = new StronaFirmware(this, panel, std::move(okno));
}

void TFrmGui::Aktulizacjaoprogramowania1Click()
{
    if (!m_silnik->CzyPolaczony()) {
        PokazBrakPolaczenia();
        return;
    }
    m_firmware->Odswiez(true);
}
