#pragma once

// Control side of the fake D2XX library: tests (and later the controller emulator) script its
// devices and plug in where their bytes go. The library's own entry points are the usual FT_ ones.

#ifdef __cplusplus
extern "C" {
#endif

#define FAKE_FTD2XX_EXPORT __attribute__((visibility("default")))

/// Receives every byte the program writes to a device (the device's sink). It may feed the
/// answer straight back with fake_ftd2xx_feed.
typedef void (*FakeFtd2xxSink)(void* context, int device, const unsigned char* data, unsigned length);

/// What a device saw of the program.
typedef struct FakeFtd2xxState
{
    int open; /* 1 while opened */
    int openCount;
    int closeCount;
    int resetCount;
    unsigned wordLength;
    unsigned stopBits;
    unsigned parity;
    unsigned baudRate; /* from the baud-rate call */
    unsigned divisor; /* from the divisor call */
    unsigned lastPurgeMask;
    unsigned waiting; /* bytes in its receive queue */
    unsigned largestRead; /* the most bytes one read call asked for */
} FakeFtd2xxState;

/// Forgets every device, hook and count.
FAKE_FTD2XX_EXPORT void fake_ftd2xx_reset(void);
/// Adds a device to the list; returns its index (-1 when the list is full).
FAKE_FTD2XX_EXPORT int fake_ftd2xx_add_device(const char* serial, const char* description);
FAKE_FTD2XX_EXPORT void fake_ftd2xx_set_sink(FakeFtd2xxSink sink, void* context);
/// Bytes the device will hand to the program's reads.
FAKE_FTD2XX_EXPORT void fake_ftd2xx_feed(int device, const unsigned char* data, unsigned length);
/// Takes up to capacity bytes of what the program wrote to the device since the last take.
FAKE_FTD2XX_EXPORT unsigned fake_ftd2xx_take_written(int device, unsigned char* buffer, unsigned capacity);
/// A device whose queue-status call claims this many waiting bytes whatever it holds (its reads
/// still hand over only what it holds); 0 goes back to the true count.
FAKE_FTD2XX_EXPORT void fake_ftd2xx_claim_waiting(int device, unsigned count);
/// A pulled plug: the device's queue-status, read and write calls fail from now on.
FAKE_FTD2XX_EXPORT void fake_ftd2xx_unplug(int device);
FAKE_FTD2XX_EXPORT void fake_ftd2xx_set_driver_version(unsigned version);
FAKE_FTD2XX_EXPORT void fake_ftd2xx_state(int device, FakeFtd2xxState* state);
/// Index of the device currently open, -1 when none.
FAKE_FTD2XX_EXPORT int fake_ftd2xx_open_device(void);
/// Calls that came with a handle that is not (or no longer) open.
FAKE_FTD2XX_EXPORT unsigned fake_ftd2xx_stale_handle_calls(void);

#ifdef __cplusplus
}
#endif
