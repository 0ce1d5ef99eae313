// The engine's named operations on the controller link, for the window, and the link's state to read.

#include "TSilnikAplikacji.h"

#include "TComsName.h"
#include "TFtdi.h"
#include "TSterownik.h"

TSilnikAplikacji::WidokLacza TSilnikAplikacji::Lacze() const
{
    const StanLacza& stan = m_sterownik->Stan();
    WidokLacza widok;
    widok.BiezacyPort = stan.BiezacyPort;
    widok.KrokPolaczenia = stan.KrokPolaczenia;
    widok.LiczbaKolumn = stan.LiczbaKolumn;
    widok.LiczbaWierszy = stan.LiczbaWierszy;
    widok.ZapisBlokuCzeka = m_sterownik->ZapisBlokuCzeka();
    return widok;
}

void TSilnikAplikacji::UtworzListePortow(std::shared_ptr<const ProgramSettings> ustawienia, const QString& sciezkaFtdi)
{
    // The link's pointer to the old lister is cleared before m_porty replaces it, so the link
    // never keeps a destroyed lister; the link gets no new lister here, only when
    // RozpocznijLaczenie passes it on.
    m_sterownik->UstawListePortow(nullptr);
    m_porty = sciezkaFtdi.isEmpty() ? std::make_unique<TComsName>(std::move(ustawienia))
                                    : std::make_unique<TComsName>(std::move(ustawienia), sciezkaFtdi);
}

QStringList TSilnikAplikacji::ListaPortow()
{
    // Before UtworzListePortow has run there is no lister, so the list is empty.
    return m_porty ? m_porty->ListPorts() : QStringList{};
}

QString TSilnikAplikacji::OpisPortu(int port) const
{
    return m_porty ? m_porty->FriendlyName(port) : QString();
}

std::vector<TNazwaPortu> TSilnikAplikacji::UrzadzeniaFtdi()
{
    return m_porty ? m_porty->ListFtdiDevices() : std::vector<TNazwaPortu>{};
}

void TSilnikAplikacji::RozpocznijLaczenie(int port, const QString& numerSeryjnyFtdi, bool autoSzukanie)
{
    // The order matters: lister, FTDI serial number (kept in the engine's data and given to the
    // link), port and search switch are all set before the connection procedure starts, and
    // automatic connecting is switched on only after it.
    m_sterownik->UstawListePortow(m_porty.get());
    WybierzAdapterFtdi(numerSeryjnyFtdi);
    m_sterownik->UstawNumerSeryjnyFtdi(numerSeryjnyFtdi);
    m_sterownik->WybierzPort(port);
    m_sterownik->UstawAutoSzukanie(autoSzukanie);
    m_sterownik->ProceduraPolaczenia();
    m_sterownik->UstawAutoPolaczenie(true);
}

void TSilnikAplikacji::WstrzymajLaczenie()
{
    m_sterownik->UstawAutoPolaczenie(false);
}

void TSilnikAplikacji::WybierzPort(int port)
{
    m_sterownik->WybierzPort(port);
}

void TSilnikAplikacji::WybierzUrzadzenieFtdi(const QString& numerSeryjny)
{
    m_sterownik->UstawNumerSeryjnyFtdi(numerSeryjny);
}

void TSilnikAplikacji::UstawAutoSzukanie(bool wlaczone)
{
    m_sterownik->UstawAutoSzukanie(wlaczone);
}

void TSilnikAplikacji::OscyloskopSterownika(bool wlaczony)
{
    if (wlaczony)
        m_sterownik->WlaczOscyloskopSterownika();
    else
        m_sterownik->WylaczOscyloskopSterownika();
}

void TSilnikAplikacji::UstawienieWpg(bool wlaczone)
{
    m_sterownik->UstawienieWPG(wlaczone);
}

bool TSilnikAplikacji::WgrajOprogramowanie(const QString& sciezka)
{
    return m_sterownik->AktualizujOprogramowanie(sciezka);
}

QTimer& TSilnikAplikacji::ZegarLacza()
{
    return m_sterownik->Zegar();
}

std::optional<std::uint32_t> TSilnikAplikacji::WersjaSterownikaFtdi() const
{
    // Port numbers from TSterownik::PortFtdiOd up mean the FTDI adapter; a lower number is a COM
    // port and gives nothing.
    if (m_sterownik->Stan().BiezacyPort < TSterownik::PortFtdiOd)
        return std::nullopt;
    // A port object that is not a TFtdi also gives nothing.
    auto* ftdi = dynamic_cast<TFtdi*>(m_sterownik->PortFtdi());
    if (!ftdi)
        return std::nullopt;
    // An adapter whose driver version cannot be read gives 0, not nothing, so callers can tell it
    // apart from a COM port.
    return ftdi->GetWersjaSterownikaFtdi().value_or(0);
}
