#pragma once
// What the chunk decoders' tests share: page memory with guard bytes on
// both sides, so that a test sees any write outside the page, and the
// clipping notes as text, so that a failure shows both.

#include "FliChunkFinding.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class GuardedMemory {
public:
    static constexpr uint8_t GuardByte = 0xA5;
    static constexpr size_t Guard = 64;

    GuardedMemory(size_t Size, uint8_t Fill) : FMemory(2 * Guard + Size, GuardByte)
    {
        std::fill(FMemory.begin() + Guard, FMemory.end() - Guard, Fill);
    }

    uint8_t* Data() { return FMemory.data() + Guard; }
    std::vector<uint8_t> Bytes() const { return std::vector<uint8_t>(FMemory.begin() + Guard, FMemory.end() - Guard); }
    bool GuardsIntact() const
    {
        for (size_t I = 0; I < Guard; ++I)
            if (FMemory[I] != GuardByte || FMemory[FMemory.size() - 1 - I] != GuardByte)
                return false;
        return true;
    }

private:
    std::vector<uint8_t> FMemory;
};

// What a decoder notes of the data it clipped or ran short of.
struct Clip {
    TFliFindingKind Kind;
    int64_t Line;
    int64_t Claimed;
    int64_t Available;
};

inline std::string ClipText(const TChunkFinding& Found)
{
    if (!Found.Found())
        return "none";
    const TFliFinding& F = Found.Finding();
    return "kind " + std::to_string(int(F.Kind)) + " line " + std::to_string(F.Line) + " claimed " +
           std::to_string(F.Claimed) + " available " + std::to_string(F.Available);
}

inline std::string ClipText(const std::optional<Clip>& Expected)
{
    TChunkFinding Found;
    if (Expected)
        Found.Note(Expected->Kind, Expected->Line, Expected->Claimed, Expected->Available);
    return ClipText(Found);
}
