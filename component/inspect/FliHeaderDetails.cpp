/*
 * Unpacks the raw header bytes into fields, from which the frame interval and rate are then worked
 * out on each call, so Read has to come first.
 */
#include "FliHeaderDetails.h"

#include "FliPlayerTimer.h"

#include <cmath>

void TFliHeaderDetails::Read(const uint8_t (&Bytes)[FliHeaderSize])
{
    FileSize = ReadDWordLE(Bytes);
    Magic = ReadWordLE(Bytes + 4);
    Frames = ReadWordLE(Bytes + 6);
    Width = ReadWordLE(Bytes + 8);
    Height = ReadWordLE(Bytes + 10);
    Depth = ReadWordLE(Bytes + 12);
    Flags = ReadWordLE(Bytes + 14);
    // Needs Magic, read above. An FLI returns without touching the later fields, which are 0 only
    // if no FLC was read into this object before.
    if (!IsFlc()) {
        StoredSpeed = static_cast<int16_t>(ReadWordLE(Bytes + 16));
        return;
    }
    StoredSpeed = ReadDWordLE(Bytes + 16);
    // A reserved word at 20 comes first.
    Created = ReadDWordLE(Bytes + 22);
    Creator = ReadDWordLE(Bytes + 26);
    Updated = ReadDWordLE(Bytes + 30);
    Updater = ReadDWordLE(Bytes + 34);
    AspectDx = ReadWordLE(Bytes + 38);
    AspectDy = ReadWordLE(Bytes + 40);
    OFrame1 = ReadDWordLE(Bytes + 80);
    OFrame2 = ReadDWordLE(Bytes + 84);
}

int32_t TFliHeaderDetails::IntervalMilliseconds() const
{
    // The player reads only the low 16 bits, signed, whatever the variant.
    return FrameIntervalFor(Magic, static_cast<int16_t>(StoredSpeed & 0xFFFF));
}

double TFliHeaderDetails::FramesPerSecond() const
{
    const int32_t Interval = IntervalMilliseconds();
    // Rounding hundredths keeps two decimals: 70 ms gives round(1428.57) / 100 = 14.29.
    return Interval > 0 ? std::round(100000.0 / Interval) / 100 : 0;
}
