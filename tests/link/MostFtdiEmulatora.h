#pragma once

#include "EmulatorSterownika.h"

/// Wires one device of the fake D2XX library to the controller emulator: the request bytes the
/// program writes through the library reach the model, and the model's replies land in the
/// device's receive queue, ready for the program's next read.
class MostFtdiEmulatora
{
public:
    explicit MostFtdiEmulatora(EmulatorSterownika& model) : m_model(model) { }
    /// Unplugs itself from the fake library.
    ~MostFtdiEmulatora();
    MostFtdiEmulatora(const MostFtdiEmulatora&) = delete;
    MostFtdiEmulatora& operator=(const MostFtdiEmulatora&) = delete;

    /// Becomes the fake library's sink for this device (its index in the device list).
    void Podlacz(int urzadzenie);

private:
    static void sink(void* context, int urzadzenie, const unsigned char* data, unsigned length);

    EmulatorSterownika& m_model;
    int m_urzadzenie = -1;
};
