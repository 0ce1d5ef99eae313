// A stand-in for the FTDI D2XX library: the same C entry points over scripted devices.
// Built twice; the incomplete variant lacks the per-index detail call.

#include "FakeFtd2xx.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

using Status = std::uint32_t;
using Handle = void*;

// These are the status codes that the entry points return to the program.
constexpr Status Ok = 0;
constexpr Status InvalidHandle = 1;
constexpr Status DeviceNotFound = 2;
constexpr Status DeviceNotOpened = 3;
constexpr Status IoError = 4;
constexpr Status InvalidParameter = 6;

// At most eight devices can be added; fake_ftd2xx_add_device returns -1 beyond that.
constexpr int MaxDevices = 8;
// These are the field sizes for serial and description text. copyText keeps one byte back, so each
// field stays NUL-terminated.
constexpr std::size_t SerialSize = 16;
constexpr std::size_t DescriptionSize = 64;

// One scripted device. rx holds bytes the program will read. written keeps everything it wrote
// until fake_ftd2xx_take_written drains it. claimedWaiting, when nonzero, overrides the queue
// length FT_GetQueueStatus reports. state gathers the settings and counters tests inspect.
struct Device
{
    bool present = false;
    std::string serial;
    std::string description;
    bool unplugged = false;
    unsigned claimedWaiting = 0;
    std::deque<unsigned char> rx;
    std::vector<unsigned char> written;
    FakeFtd2xxState state{};
};

// All library state sits in one global, so the C entry points need no context. fake_ftd2xx_reset
// replaces it wholesale, which also drops the sink and zeroes staleCalls.
struct Fake
{
    Device devices[MaxDevices];
    int count = 0;
    FakeFtd2xxSink sink = nullptr;
    void* sinkContext = nullptr;
    unsigned driverVersion = 0x00021212;
    unsigned staleCalls = 0;
};

Fake fake;

// A handle is the address of a Device slot. It is accepted only while that slot is present and
// open, so a handle used after FT_Close or after a reset is rejected and counted in staleCalls.
Device* device(Handle h)
{
    for (Device& d : fake.devices) {
        if (h == &d && d.present && d.state.open)
            return &d;
    }
    ++fake.staleCalls;
    return nullptr;
}

int indexOf(const Device* d)
{
    // The pointer difference gives the slot index, the same number the sink and fake_ftd2xx_feed
    // use.
    return static_cast<int>(d - fake.devices);
}

void copyText(const std::string& text, char* out, std::size_t size)
{
    // The field is zero-filled first so the text is terminated and the rest is defined; size must
    // be at least 1.
    std::memset(out, 0, size);
    std::memcpy(out, text.data(), std::min(text.size(), size - 1));
}

Status openDevice(int index, Handle* handle)
{
    if (!handle)
        return InvalidParameter;
    if (index < 0 || index >= fake.count)
        return DeviceNotFound;
    Device& d = fake.devices[index];
    // A refused open leaves openCount unchanged; each successful open adds one.
    if (d.state.open)
        return DeviceNotOpened;  // the real library refuses a second open as well
    d.state.open = 1;
    ++d.state.openCount;
    *handle = &d;
    return Ok;
}

}  // namespace

extern "C" {

// ---- the library's entry points ----

FAKE_FTD2XX_EXPORT Status FT_ListDevices(void* arg1, void*, std::uint32_t)
{
    // Only the device count is answered, written through arg1 as a 32-bit count; the other
    // arguments are ignored.
    if (arg1)
        *static_cast<std::uint32_t*>(arg1) = static_cast<std::uint32_t>(fake.count);
    return Ok;
}

FAKE_FTD2XX_EXPORT Status FT_Open(int index, Handle* handle)
{
    return openDevice(index, handle);
}

FAKE_FTD2XX_EXPORT Status FT_OpenEx(void* arg, std::uint32_t, Handle* handle)
{
    // Opens by serial number.
    const char* wanted = static_cast<const char*>(arg);
    // The serial must match the C string exactly; a null argument or no match gives
    // DeviceNotFound.
    for (int i = 0; wanted && i < fake.count; ++i) {
        if (fake.devices[i].serial == wanted)
            return openDevice(i, handle);
    }
    return DeviceNotFound;
}

FAKE_FTD2XX_EXPORT Status FT_Close(Handle h)
{
    Device* d = device(h);
    if (!d)
        return InvalidHandle;
    // Closing keeps rx and written, so queued bytes are still there after a reopen.
    d->state.open = 0;
    ++d->state.closeCount;
    return Ok;
}

FAKE_FTD2XX_EXPORT Status FT_ResetDevice(Handle h)
{
    Device* d = device(h);
    if (!d)
        return InvalidHandle;
    ++d->state.resetCount;
    return Ok;
}

FAKE_FTD2XX_EXPORT Status FT_SetDataCharacteristics(Handle h, std::uint8_t wordLength, std::uint8_t stopBits,
                                                    std::uint8_t parity)
{
    Device* d = device(h);
    if (!d)
        return InvalidHandle;
    d->state.wordLength = wordLength;
    d->state.stopBits = stopBits;
    d->state.parity = parity;
    return Ok;
}

FAKE_FTD2XX_EXPORT Status FT_SetBaudRate(Handle h, std::uint32_t baud)
{
    Device* d = device(h);
    if (!d)
        return InvalidHandle;
    d->state.baudRate = baud;
    return Ok;
}

FAKE_FTD2XX_EXPORT Status FT_SetDivisor(Handle h, std::uint16_t divisor)
{
    Device* d = device(h);
    if (!d)
        return InvalidHandle;
    d->state.divisor = divisor;
    return Ok;
}

FAKE_FTD2XX_EXPORT Status FT_Write(Handle h, void* buffer, std::uint32_t count, std::uint32_t* written)
{
    Device* d = device(h);
    if (!d)
        return InvalidHandle;
    // An unplugged device fails reads, writes and queue queries with IoError, but it can still be
    // closed.
    if (d->unplugged)
        return IoError;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    // Bytes are logged before the sink runs, and a reply the sink feeds back is already queued
    // when FT_Write returns.
    d->written.insert(d->written.end(), bytes, bytes + count);
    if (written)
        *written = count;
    if (fake.sink)
        fake.sink(fake.sinkContext, indexOf(d), bytes, count);
    return Ok;
}

FAKE_FTD2XX_EXPORT Status FT_Read(Handle h, void* buffer, std::uint32_t count, std::uint32_t* read)
{
    Device* d = device(h);
    if (!d)
        return InvalidHandle;
    if (d->unplugged)
        return IoError;
    // largestRead keeps the largest buffer ever requested, so a test can check the read size the
    // program uses.
    d->state.largestRead = std::max<unsigned>(d->state.largestRead, count);
    auto* out = static_cast<unsigned char*>(buffer);
    std::uint32_t n = 0;
    // A read never waits: it returns what is queued, up to count, possibly zero bytes.
    while (n < count && !d->rx.empty()) {
        out[n++] = d->rx.front();
        d->rx.pop_front();
    }
    if (read)
        *read = n;
    return Ok;
}

FAKE_FTD2XX_EXPORT Status FT_GetQueueStatus(Handle h, std::uint32_t* waiting)
{
    Device* d = device(h);
    if (!d)
        return InvalidHandle;
    if (d->unplugged)
        return IoError;
    if (waiting)
        *waiting = d->claimedWaiting ? d->claimedWaiting : static_cast<std::uint32_t>(d->rx.size());
    return Ok;
}

FAKE_FTD2XX_EXPORT Status FT_Purge(Handle h, std::uint32_t mask)
{
    Device* d = device(h);
    if (!d)
        return InvalidHandle;
    d->state.lastPurgeMask = mask;
    // Only bit 0 clears the receive queue; the whole mask is recorded as given.
    if (mask & 1u)
        d->rx.clear();
    return Ok;
}

FAKE_FTD2XX_EXPORT Status FT_CreateDeviceInfoList(std::uint32_t* count)
{
    if (!count)
        return InvalidParameter;
    *count = static_cast<std::uint32_t>(fake.count);
    return Ok;
}

FAKE_FTD2XX_EXPORT Status FT_GetDeviceInfoList(void* records, std::uint32_t* count)
{
    // Packed records of this build's own layout; the program does not read them.
    struct Record
    {
        std::uint32_t flags, type, id, locationId;
        char serial[SerialSize];
        char description[DescriptionSize];
        Handle handle;
    };
    if (!records || !count)
        return InvalidParameter;
    auto* out = static_cast<Record*>(records);
    // At most *count records are written, and *count then says how many.
    const std::uint32_t n = std::min<std::uint32_t>(*count, static_cast<std::uint32_t>(fake.count));
    for (std::uint32_t i = 0; i < n; ++i) {
        out[i] = Record{};
        copyText(fake.devices[i].serial, out[i].serial, SerialSize);
        copyText(fake.devices[i].description, out[i].description, DescriptionSize);
    }
    *count = n;
    return Ok;
}

#ifndef FAKE_FTD2XX_WITHOUT_DETAIL
FAKE_FTD2XX_EXPORT Status FT_GetDeviceInfoDetail(std::uint32_t index, std::uint32_t* flags, std::uint32_t* type,
                                                 std::uint32_t* id, std::uint32_t* locationId, void* serial,
                                                 void* description, Handle* handle)
{
    // The index counts added devices, not open ones.
    if (index >= static_cast<std::uint32_t>(fake.count))
        return DeviceNotFound;
    const Device& d = fake.devices[index];
    if (flags)
        *flags = d.state.open ? 1u : 0u;
    if (type)
        *type = 5;
    if (id)
        *id = 0x04036001;
    if (locationId)
        *locationId = index + 1;
    if (serial)
        copyText(d.serial, static_cast<char*>(serial), SerialSize);
    if (description)
        copyText(d.description, static_cast<char*>(description), DescriptionSize);
    // The detail call never returns a handle.
    if (handle)
        *handle = nullptr;
    return Ok;
}
#endif

FAKE_FTD2XX_EXPORT Status FT_GetDriverVersion(Handle h, std::uint32_t* version)
{
    if (!device(h))
        return InvalidHandle;
    if (version)
        *version = fake.driverVersion;
    return Ok;
}

// ---- the control side ----

void fake_ftd2xx_reset(void)
{
    // After this, a responder still attached no longer receives writes, since the sink is cleared
    // too.
    fake = Fake{};
}

int fake_ftd2xx_add_device(const char* serial, const char* description)
{
    if (fake.count >= MaxDevices)
        return -1;
    Device& d = fake.devices[fake.count];
    // The slot is reset before use, so nothing from an earlier device survives; the return value
    // is the new index.
    d = Device{};
    d.present = true;
    d.serial = serial ? serial : "";
    d.description = description ? description : "";
    return fake.count++;
}

void fake_ftd2xx_set_sink(FakeFtd2xxSink sink, void* context)
{
    fake.sink = sink;
    fake.sinkContext = context;
}

void fake_ftd2xx_feed(int device, const unsigned char* data, unsigned length)
{
    // Feeding an unknown device or null data does nothing.
    if (device < 0 || device >= fake.count || !data)
        return;
    fake.devices[device].rx.insert(fake.devices[device].rx.end(), data, data + length);
}

unsigned fake_ftd2xx_take_written(int device, unsigned char* buffer, unsigned capacity)
{
    if (device < 0 || device >= fake.count || !buffer)
        return 0;
    std::vector<unsigned char>& w = fake.devices[device].written;
    const unsigned n = std::min<unsigned>(capacity, static_cast<unsigned>(w.size()));
    // Bytes are copied from the front and removed; whatever exceeds capacity stays for the next
    // call.
    if (n == 0)
        return 0;
    std::memcpy(buffer, w.data(), n);
    w.erase(w.begin(), w.begin() + n);
    return n;
}

void fake_ftd2xx_claim_waiting(int device, unsigned count)
{
    if (device >= 0 && device < fake.count)
        fake.devices[device].claimedWaiting = count;
}

void fake_ftd2xx_unplug(int device)
{
    if (device >= 0 && device < fake.count)
        fake.devices[device].unplugged = true;
}

void fake_ftd2xx_set_driver_version(unsigned version)
{
    fake.driverVersion = version;
}

void fake_ftd2xx_state(int device, FakeFtd2xxState* state)
{
    if (!state)
        return;
    *state = FakeFtd2xxState{};
    if (device < 0 || device >= fake.count)
        return;
    *state = fake.devices[device].state;
    // waiting reports the real queue length, ignoring any claimed value.
    state->waiting = static_cast<unsigned>(fake.devices[device].rx.size());
}

int fake_ftd2xx_open_device(void)
{
    // The lowest-index open device is returned, or -1 when none is open.
    for (int i = 0; i < fake.count; ++i) {
        if (fake.devices[i].state.open)
            return i;
    }
    return -1;
}

unsigned fake_ftd2xx_stale_handle_calls(void)
{
    return fake.staleCalls;
}

}  // extern "C"
