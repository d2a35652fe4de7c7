#pragma once
// Little-endian values appended to chunk data as it is built.

#include "FliFileLayout.h"

#include <cstddef>
#include <cstdint>
#include <vector>

inline void AppendWord(std::vector<uint8_t>& Data, uint16_t Value)
{
    Data.push_back(static_cast<uint8_t>(Value));
    Data.push_back(static_cast<uint8_t>(Value >> 8));
}

// A word to fill in once what it counts is known.
inline void PatchWord(std::vector<uint8_t>& Data, size_t At, uint16_t Value)
{
    WriteWordLE(Data.data() + At, Value);
}
