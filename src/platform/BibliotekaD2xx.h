#pragma once

#include <QLibrary>
#include <QString>
#include <cstdint>

/// The C interface of the FTDI D2XX driver library as this program calls it. Widths follow
/// the library's Windows types: statuses, counts and flags are 32-bit, a handle is a pointer.
namespace d2xx {

#if defined(_WIN32) && !defined(_WIN64)
#define ORVO_D2XX_CALL __stdcall
#else
#define ORVO_D2XX_CALL
#endif

using Status = std::uint32_t;
using Handle = void*;

/// Library statuses this program tells apart; every non-zero status is a failure.
constexpr Status Ok = 0;
constexpr Status InvalidHandle = 1;
constexpr Status DeviceNotFound = 2;
constexpr Status InvalidParameter = 6;

/// Queue masks of the purge call.
constexpr std::uint32_t PurgeRx = 1;
constexpr std::uint32_t PurgeTx = 2;

/// Line codes of the data-characteristics call.
constexpr std::uint8_t Bits8 = 8;
constexpr std::uint8_t StopBits1 = 0;
constexpr std::uint8_t StopBits2 = 2;
constexpr std::uint8_t ParityNone = 0;
constexpr std::uint8_t ParityOdd = 1;
constexpr std::uint8_t ParityEven = 2;

/// The divisor call divides this clock by the wanted baud rate.
constexpr int DivisorClock = 3000000;

/// Buffers the per-index detail call fills: the library writes at most 16 bytes of serial
/// number and 64 of description; ours are larger and zeroed so an unterminated text stays inside.
constexpr int SerialBufferSize = 64;
constexpr int DescriptionBufferSize = 128;

using ListDevicesFn = Status(ORVO_D2XX_CALL*)(void* arg1, void* arg2, std::uint32_t flags);
using OpenFn = Status(ORVO_D2XX_CALL*)(int index, Handle* handle);
using OpenExFn = Status(ORVO_D2XX_CALL*)(void* arg, std::uint32_t flags, Handle* handle);
using CloseFn = Status(ORVO_D2XX_CALL*)(Handle handle);
using ResetDeviceFn = Status(ORVO_D2XX_CALL*)(Handle handle);
using SetDataCharacteristicsFn = Status(ORVO_D2XX_CALL*)(Handle handle, std::uint8_t wordLength, std::uint8_t stopBits,
                                                         std::uint8_t parity);
using SetBaudRateFn = Status(ORVO_D2XX_CALL*)(Handle handle, std::uint32_t baud);
using SetDivisorFn = Status(ORVO_D2XX_CALL*)(Handle handle, std::uint16_t divisor);
using WriteFn = Status(ORVO_D2XX_CALL*)(Handle handle, void* buffer, std::uint32_t count, std::uint32_t* written);
using ReadFn = Status(ORVO_D2XX_CALL*)(Handle handle, void* buffer, std::uint32_t count, std::uint32_t* read);
using GetQueueStatusFn = Status(ORVO_D2XX_CALL*)(Handle handle, std::uint32_t* waiting);
using PurgeFn = Status(ORVO_D2XX_CALL*)(Handle handle, std::uint32_t mask);
using CreateDeviceInfoListFn = Status(ORVO_D2XX_CALL*)(std::uint32_t* count);
using GetDeviceInfoListFn = Status(ORVO_D2XX_CALL*)(void* records, std::uint32_t* count);
using GetDeviceInfoDetailFn = Status(ORVO_D2XX_CALL*)(std::uint32_t index, std::uint32_t* flags, std::uint32_t* type,
                                                      std::uint32_t* id, std::uint32_t* locationId, void* serialNumber,
                                                      void* description, Handle* handle);
using GetDriverVersionFn = Status(ORVO_D2XX_CALL*)(Handle handle, std::uint32_t* version);

/// The entry points; all null unless every one the user asked for was found.
struct Funkcje
{
    ListDevicesFn ListDevices = nullptr;
    OpenFn Open = nullptr;
    OpenExFn OpenEx = nullptr;
    CloseFn Close = nullptr;
    ResetDeviceFn ResetDevice = nullptr;
    SetDataCharacteristicsFn SetDataCharacteristics = nullptr;
    SetBaudRateFn SetBaudRate = nullptr;
    SetDivisorFn SetDivisor = nullptr;
    WriteFn Write = nullptr;
    ReadFn Read = nullptr;
    GetQueueStatusFn GetQueueStatus = nullptr;
    PurgeFn Purge = nullptr;
    CreateDeviceInfoListFn CreateDeviceInfoList = nullptr;
    GetDeviceInfoListFn GetDeviceInfoList = nullptr;
    GetDeviceInfoDetailFn GetDeviceInfoDetail = nullptr;
    GetDriverVersionFn GetDriverVersion = nullptr;
};

}  // namespace d2xx

/// The D2XX library loaded at run time with all the entry points its user needs, or none:
/// without it the program offers COM ports only.
class BibliotekaD2xx
{
public:
    /// Which user loads the library; each needs a different set of entry points.
    enum class Zestaw {
        Adapter,  ///< the controller link's FTDI adapter: every entry point
        PortObd,  ///< the OBD adapter's port: all but the driver-version call
        ListaUrzadzen,  ///< the port list: the listing calls only
    };

    /// "ftd2xx" on Windows, "libftd2xx.so" elsewhere.
    static QString DomyslnaNazwa();

    explicit BibliotekaD2xx(Zestaw zestaw, const QString& sciezka = DomyslnaNazwa());
    ~BibliotekaD2xx();
    BibliotekaD2xx(const BibliotekaD2xx&) = delete;
    BibliotekaD2xx& operator=(const BibliotekaD2xx&) = delete;

    bool Dostepna() const { return m_dostepna; }
    /// Why the library is not available (empty when it is).
    const QString& Blad() const { return m_blad; }
    /// The entry points; only meaningful while Dostepna().
    const d2xx::Funkcje& f() const { return m_f; }

    /// Byte transfers on an open handle as the port classes report them: the bytes moved
    /// (never more than asked), 0 when the call fails; the waiting count is -1 on failure.
    int Czytaj(d2xx::Handle uchwyt, std::uint8_t* bufor, int ile) const;
    int Pisz(d2xx::Handle uchwyt, const std::uint8_t* bufor, int ile) const;
    int Oczekujace(d2xx::Handle uchwyt) const;

private:
    QLibrary m_biblioteka;
    d2xx::Funkcje m_f;
    bool m_dostepna = false;
    QString m_blad;
};
