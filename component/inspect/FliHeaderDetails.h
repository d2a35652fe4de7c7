#pragma once
// Every field of the 128-byte file header that a person inspecting a file
// wants to see, the ones the player ignores included: the file size the
// writer recorded, depth, flags, the speed as stored, and the fields only
// FLC writers fill in (dates, serial numbers, aspect ratio, and where the
// first two frames start).

#include "FliFileLayout.h"

#include <cstdint>

struct TFliHeaderDetails {
    uint32_t FileSize = 0;  // as the writer recorded it
    uint16_t Magic = 0;
    uint16_t Frames = 0;
    uint16_t Width = 0;
    uint16_t Height = 0;
    uint16_t Depth = 0;
    uint16_t Flags = 0;
    // As stored: the 16-bit field of an FLI, read signed as the player
    // reads it; the whole 32-bit field of an FLC.
    int64_t StoredSpeed = 0;
    // FLC only (0 in an FLI).
    uint32_t Created = 0;
    uint32_t Creator = 0;
    uint32_t Updated = 0;
    uint32_t Updater = 0;
    uint16_t AspectDx = 0;
    uint16_t AspectDy = 0;
    uint32_t OFrame1 = 0;
    uint32_t OFrame2 = 0;

    void Read(const uint8_t (&Bytes)[FliHeaderSize]);

    bool IsFlc() const { return Magic == FlcMagic || Magic == FlcHiColourMagic; }
    TFliPixelFormat PixelFormat() const { return PixelFormatFor(Magic, Depth); }
    // The speed's unit: jiffies (1/70 s) in an FLI, milliseconds otherwise.
    bool SpeedInJiffies() const { return Magic == FliMagic; }
    // Milliseconds between frames as the player plays them; 0 or less
    // plays every frame as soon as the timer ticks.
    int32_t IntervalMilliseconds() const;
    // 1000 / IntervalMilliseconds() to two decimals; 0 when the interval is
    // not positive.
    double FramesPerSecond() const;
};
