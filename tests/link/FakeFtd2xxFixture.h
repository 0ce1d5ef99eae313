#pragma once

#include "FakeFtd2xx.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

/// Paths of the fake D2XX library and of its variant without the per-index detail call.
inline QString fakeFtd2xx()
{
    return QStringLiteral(ORVO_FAKE_FTD2XX);
}
inline QString fakeFtd2xxIncomplete()
{
    return QStringLiteral(ORVO_FAKE_FTD2XX_INCOMPLETE);
}
inline QString missingFtd2xx()
{
    return QStringLiteral("/nonexistent/libftd2xx.so");
}

/// Starts every test with an empty fake device list.
class FakeFtd2xxTest : public ::testing::Test
{
protected:
    void SetUp() override { fake_ftd2xx_reset(); }
    void TearDown() override { fake_ftd2xx_reset(); }

    static std::vector<unsigned char> written(int device)
    {
        std::vector<unsigned char> bytes(4096);
        bytes.resize(fake_ftd2xx_take_written(device, bytes.data(), static_cast<unsigned>(bytes.size())));
        return bytes;
    }
    static std::string writtenText(int device)
    {
        const auto bytes = written(device);
        return std::string(bytes.begin(), bytes.end());
    }
    static FakeFtd2xxState state(int device)
    {
        FakeFtd2xxState s{};
        fake_ftd2xx_state(device, &s);
        return s;
    }
};
