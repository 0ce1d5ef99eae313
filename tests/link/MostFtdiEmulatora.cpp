/*
 * Connects one fake D2XX device to the controller emulator. Podlacz records the device index and
 * registers sink with this object as context. sink passes that device's written bytes to the model
 * and feeds each reply back to the same device.
 */
#include "MostFtdiEmulatora.h"

#include "FakeFtd2xx.h"

MostFtdiEmulatora::~MostFtdiEmulatora()
{
    // The sink is cleared only if Podlacz ran.
    if (m_urzadzenie >= 0)
        fake_ftd2xx_set_sink(nullptr, nullptr);
}

void MostFtdiEmulatora::Podlacz(int urzadzenie)
{
    m_urzadzenie = urzadzenie;
    fake_ftd2xx_set_sink(&MostFtdiEmulatora::sink, this);
}

void MostFtdiEmulatora::sink(void* context, int urzadzenie, const unsigned char* data, unsigned length)
{
    auto* self = static_cast<MostFtdiEmulatora*>(context);
    // Bytes written to another device go nowhere, as on a real bus.
    if (urzadzenie != self->m_urzadzenie)
        return;
    for (const auto& delivery : self->m_model.Odbierz({data, length}))
        fake_ftd2xx_feed(urzadzenie, delivery.data(), static_cast<unsigned>(delivery.size()));
}
