#include "PixelRoutines.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <iterator>

namespace {

// Row Y starts at Bits + Y * Stride. The product is taken in ptrdiff_t: a tall
// picture with wide rows passes 2^31 bytes long before it runs out of rows.
uint8_t* RowStart(const TPixelMemory& Memory, int32_t Y)
{
    return Memory.Bits + static_cast<std::ptrdiff_t>(Y) * Memory.Stride;
}

// Pixels of 1 or 4 bits, several to a byte, the leftmost in the most
// significant bits. A pixel is named by its index counted from a base byte,
// which is how both the coordinates and the cursor (Cursor, CursorIndex)
// address it.
template <unsigned BitsPerPixel>
struct TPackedFormat {
    static constexpr uint32_t PixelsPerByte = 8 / BitsPerPixel;
    static constexpr uint32_t Mask = (1u << BitsPerPixel) - 1;

    static unsigned Shift(uint32_t Index)
    {
        return (PixelsPerByte - 1 - Index % PixelsPerByte) * BitsPerPixel;
    }

    // A 1-bit pixel is set by any value but 0. A 4-bit value is cut to its
    // nibble, so that one out of range cannot spill into the neighbour pixel.
    static uint32_t Stored(uint32_t Value)
    {
        if constexpr (BitsPerPixel == 1)
            return Value != 0 ? 1u : 0u;
        else
            return Value & Mask;
    }

    static void Store(uint8_t* Base, uint32_t Index, uint32_t Value)
    {
        uint8_t& Byte = Base[Index / PixelsPerByte];
        const unsigned At = Shift(Index);
        Byte = static_cast<uint8_t>((Byte & ~(Mask << At)) | (Stored(Value) << At));
    }

    static uint32_t Load(const uint8_t* Base, uint32_t Index)
    {
        return (Base[Index / PixelsPerByte] >> Shift(Index)) & Mask;
    }

    static void WritePixel(TPixelMemory& Memory, int32_t X, int32_t Y, uint32_t Value)
    {
        Store(RowStart(Memory, Y), static_cast<uint32_t>(X), Value);
    }

    static uint32_t ReadPixel(TPixelMemory& Memory, int32_t X, int32_t Y)
    {
        return Load(RowStart(Memory, Y), static_cast<uint32_t>(X));
    }

    // The cursor byte stays put; only the pixel count moves on.
    static void WriteNext(TPixelMemory& Memory, uint32_t Value)
    {
        Store(Memory.Cursor, Memory.CursorIndex++, Value);
    }

    static uint32_t ReadNext(TPixelMemory& Memory)
    {
        return Load(Memory.Cursor, Memory.CursorIndex++);
    }
};

// Pixels of whole bytes, held little-endian whatever the host. A word of 2
// or 4 bytes goes through memcpy, defined at any alignment and compiled to a
// single load or store, when the host is little-endian too (its low bytes
// come first). Otherwise the bytes are assembled one by one: for 3 bytes
// that also gives better code than a memcpy into a wider word.
template <unsigned Bytes>
constexpr bool CopiesAsWord = std::endian::native == std::endian::little && std::has_single_bit(Bytes);

template <unsigned Bytes>
void StoreLittleEndian(uint8_t* Place, uint32_t Word)
{
    if constexpr (CopiesAsWord<Bytes>) {
        std::memcpy(Place, &Word, Bytes);
    } else {
        for (unsigned I = 0; I < Bytes; ++I)
            Place[I] = static_cast<uint8_t>(Word >> (8 * I));
    }
}

template <unsigned Bytes>
uint32_t LoadLittleEndian(const uint8_t* Place)
{
    uint32_t Word = 0;
    if constexpr (CopiesAsWord<Bytes>) {
        std::memcpy(&Word, Place, Bytes);
    } else {
        for (unsigned I = 0; I < Bytes; ++I)
            Word |= static_cast<uint32_t>(Place[I]) << (8 * I);
    }
    return Word;
}

// Pack turns a pixel value into the stored word, Unpack the stored word back
// into a value. Storing only the low Bytes bytes of the word is what drops
// the high bits of an 8- or 24-bit value.
template <unsigned Bytes, uint32_t (*Pack)(uint32_t), uint32_t (*Unpack)(uint32_t)>
struct TByteFormat {
    static uint8_t* PixelAt(TPixelMemory& Memory, int32_t X, int32_t Y)
    {
        return RowStart(Memory, Y) + static_cast<std::ptrdiff_t>(X) * Bytes;
    }

    static void WritePixel(TPixelMemory& Memory, int32_t X, int32_t Y, uint32_t Value)
    {
        StoreLittleEndian<Bytes>(PixelAt(Memory, X, Y), Pack(Value));
    }

    static uint32_t ReadPixel(TPixelMemory& Memory, int32_t X, int32_t Y)
    {
        return Unpack(LoadLittleEndian<Bytes>(PixelAt(Memory, X, Y)));
    }

    static void WriteNext(TPixelMemory& Memory, uint32_t Value)
    {
        StoreLittleEndian<Bytes>(Memory.Cursor, Pack(Value));
        Memory.Cursor += Bytes;
    }

    static uint32_t ReadNext(TPixelMemory& Memory)
    {
        const uint32_t Word = LoadLittleEndian<Bytes>(Memory.Cursor);
        Memory.Cursor += Bytes;
        return Unpack(Word);
    }
};

uint32_t Unchanged(uint32_t Word)
{
    return Word;
}

// The 16-bit layouts. Word bits 0..14 always hold red, green and blue as
// 5-5-5, which is what a 16-bit bitmap without colour masks shows. A layout
// may widen one component to 6 bits: its upper five bits take the component's
// usual place and its lowest bit rides in word bit 15, which the display
// ignores. WidenedLow is the value bit of that lowest bit (16 red, 8 green,
// 0 blue), or NoWidening for plain 5-5-5, where bit 15 is written as 0.
constexpr int NoWidening = -1;

template <int WidenedLow>
struct TLayout16 {
    // Value bit where the five shown bits of each component begin.
    static constexpr unsigned Red = WidenedLow == 16 ? 17 : 16;
    static constexpr unsigned Green = WidenedLow == 8 ? 9 : 8;
    static constexpr unsigned Blue = WidenedLow == 0 ? 1 : 0;

    static uint32_t Pack(uint32_t Value)
    {
        uint32_t Word = (((Value >> Red) & 0x1F) << 10) | (((Value >> Green) & 0x1F) << 5)
            | ((Value >> Blue) & 0x1F);
        if constexpr (WidenedLow != NoWidening)
            Word |= ((Value >> WidenedLow) & 1) << 15;
        return Word;
    }

    static uint32_t Unpack(uint32_t Word)
    {
        uint32_t Value = (((Word >> 10) & 0x1F) << Red) | (((Word >> 5) & 0x1F) << Green)
            | ((Word & 0x1F) << Blue);
        if constexpr (WidenedLow != NoWidening)
            Value |= ((Word >> 15) & 1) << WidenedLow;
        return Value;
    }
};

template <int WidenedLow>
using T16BitFormat = TByteFormat<2, TLayout16<WidenedLow>::Pack, TLayout16<WidenedLow>::Unpack>;

template <typename Format>
constexpr TPixelRoutines RoutinesOf{
    &Format::WritePixel, &Format::ReadPixel, &Format::WriteNext, &Format::ReadNext};

// Indexed by Layout16.
constexpr const TPixelRoutines* Routines16[] = {
    &RoutinesOf<T16BitFormat<NoWidening>>,
    &RoutinesOf<T16BitFormat<16>>,
    &RoutinesOf<T16BitFormat<8>>,
    &RoutinesOf<T16BitFormat<0>>,
};

}  // namespace

const TPixelRoutines* PixelRoutinesFor(uint8_t Depth, uint8_t Layout16)
{
    switch (Depth) {
    case 1:
        return &RoutinesOf<TPackedFormat<1>>;
    case 4:
        return &RoutinesOf<TPackedFormat<4>>;
    case 8:
        return &RoutinesOf<TByteFormat<1, Unchanged, Unchanged>>;
    case 16:
        return Layout16 < std::size(Routines16) ? Routines16[Layout16] : nullptr;
    case 24:
        return &RoutinesOf<TByteFormat<3, Unchanged, Unchanged>>;
    case 32:
        return &RoutinesOf<TByteFormat<4, Unchanged, Unchanged>>;
    default:
        return nullptr;  // not an allowed depth: nothing to bind
    }
}
