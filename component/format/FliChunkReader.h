#pragma once
// A bounded reader over one chunk's data. Every read says whether the data
// held what it asked for, so a decoder stops where the data ends instead of
// reading past it; nothing here can step outside the bytes it was given.

#include <cstddef>
#include <cstdint>

class TChunkReader {
public:
    TChunkReader(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}

    size_t Position() const { return FPosition; }
    size_t Remaining() const { return FSize - FPosition; }
    // The next unread byte (the data's end when none is left).
    const uint8_t* Here() const { return FData + FPosition; }

    bool Byte(uint8_t& Value)
    {
        if (Remaining() < 1)
            return false;
        Value = FData[FPosition++];
        return true;
    }

    // A 16-bit word, low byte first.
    bool Word(uint16_t& Value)
    {
        if (Remaining() < 2)
            return false;
        Value = static_cast<uint16_t>(FData[FPosition] | (FData[FPosition + 1] << 8));
        FPosition += 2;
        return true;
    }

    // The next Count bytes, or nullptr (consuming nothing) when fewer are left.
    const uint8_t* Take(size_t Count)
    {
        if (Remaining() < Count)
            return nullptr;
        const uint8_t* Start = FData + FPosition;
        FPosition += Count;
        return Start;
    }

    bool Skip(size_t Count) { return Take(Count) != nullptr; }

private:
    const uint8_t* FData;
    size_t FSize;
    size_t FPosition = 0;
};
