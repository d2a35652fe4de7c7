#pragma once
// The colour of every pixel of an export frame, rows from the top: what a
// picture of it shows, for the export tests.

#include "ExportFrame.h"

#include <cstdint>
#include <vector>

inline std::vector<uint32_t> Colours(const TExportFrame& Frame)
{
    std::vector<uint32_t> Result;
    Result.reserve(Frame.Pixels.size());
    for (const uint8_t Index : Frame.Pixels)
        Result.push_back(Frame.Palette[Index]);
    return Result;
}
