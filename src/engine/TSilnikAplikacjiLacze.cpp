// The engine's named operations on the controller link, for the window, and the link's state to read.

#include "TSilnikAplikacji.h"

#include "TFtdi.h"
#include "TSterownik.h"

const StanLacza& TSilnikAplikacji::Lacze() const
{
    return m_sterownik->Stan();
}

void TSilnikAplikacji::RozpocznijLaczenie(TComsName* porty, int port, const QString& numerSeryjnyFtdi,
                                          bool autoSzukanie)
{
    m_sterownik->UstawListePortow(porty);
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

std::span<std::uint8_t> TSilnikAplikacji::ObrazDoEdycji()
{
    return m_sterownik->ObrazDoEdycji();
}

std::optional<std::uint32_t> TSilnikAplikacji::WersjaSterownikaFtdi() const
{
    if (m_sterownik->Stan().BiezacyPort < TSterownik::PortFtdiOd)
        return std::nullopt;
    auto* ftdi = dynamic_cast<TFtdi*>(m_sterownik->PortFtdi());
    if (!ftdi)
        return std::nullopt;
    return ftdi->GetWersjaSterownikaFtdi().value_or(0);
}
