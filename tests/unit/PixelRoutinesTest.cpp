// The pixel routines of every format, run over plain blocks of memory.

#include "PixelRoutines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int32_t TestStride = 16;
constexpr int32_t TestRows = 2;

// A zero-free fill shows any byte that a routine touches by mistake.
struct TBlock {
    std::vector<uint8_t> Bytes;
    TPixelMemory Memory;

    explicit TBlock(uint8_t Fill, int32_t Stride = TestStride, int32_t Rows = TestRows)
        : Bytes(static_cast<std::size_t>(Stride) * Rows, Fill)
    {
        Memory.Bits = Bytes.data();
        Memory.Stride = Stride;
    }
};

const TPixelRoutines& RoutinesFor(uint8_t Depth, uint8_t Layout16 = 0)
{
    const TPixelRoutines* Routines = PixelRoutinesFor(Depth, Layout16);
    if (Routines == nullptr)
        throw std::logic_error("no routines for depth " + std::to_string(Depth));
    return *Routines;
}

// One pixel written into a filled block: the bytes it must leave at Offset
// (all others keep the fill) and the value it reads back as.
struct TWriteCase {
    const char* Name;
    uint8_t Depth;
    uint8_t Layout16;
    int32_t X;
    int32_t Y;
    uint32_t Value;
    uint8_t Fill;
    std::size_t Offset;
    std::vector<uint8_t> Stored;
    uint32_t ReadBack;
};

void PrintTo(const TWriteCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

std::vector<uint8_t> Expected(const TWriteCase& Case)
{
    std::vector<uint8_t> Bytes(static_cast<std::size_t>(TestStride) * TestRows, Case.Fill);
    std::copy(Case.Stored.begin(), Case.Stored.end(), Bytes.begin() + static_cast<std::ptrdiff_t>(Case.Offset));
    return Bytes;
}

const TWriteCase WriteCases[] = {
    // 1 bit: leftmost pixel in the top bit; any non-zero value sets it.
    {"Bit_X0", 1, 0, 0, 0, 1, 0x00, 0, {0x80}, 1},
    {"Bit_X7", 1, 0, 7, 0, 1, 0x00, 0, {0x01}, 1},
    {"Bit_X8_NextByte", 1, 0, 8, 0, 1, 0x00, 1, {0x80}, 1},
    {"Bit_Value2_ReadsAs1", 1, 0, 3, 0, 2, 0x00, 0, {0x10}, 1},
    {"Bit_Clear_OnlyItsBit", 1, 0, 3, 0, 0, 0xFF, 0, {0xEF}, 0},
    {"Bit_Row1", 1, 0, 9, 1, 1, 0x00, TestStride + 1, {0x40}, 1},
    // 4 bits: even X in the high nibble, odd X in the low one.
    {"Nibble_Even", 4, 0, 0, 0, 5, 0x00, 0, {0x50}, 5},
    {"Nibble_Odd_KeepsEven", 4, 0, 1, 0, 10, 0x50, 0, {0x5A}, 10},
    {"Nibble_Rewrite_KeepsOdd", 4, 0, 0, 0, 3, 0x5A, 0, {0x3A}, 3},
    {"Nibble_OutOfRange_KeepsNeighbour", 4, 0, 1, 0, 0x1B, 0x20, 0, {0x2B}, 0xB},
    {"Nibble_Row1", 4, 0, 5, 1, 0xC, 0x00, TestStride + 2, {0x0C}, 0xC},
    // 8 bits: the low byte of the value.
    {"Byte_LowByte", 8, 0, 0, 0, 0x1234, 0x00, 0, {0x34}, 0x34},
    {"Byte_Row1", 8, 0, 3, 1, 0xAB, 0x00, TestStride + 3, {0xAB}, 0xAB},
    // 16 bits, little-endian words; high bits of each component are ignored.
    {"L0_Full", 16, 0, 0, 0, 0x001F1F1F, 0x00, 0, {0xFF, 0x7F}, 0x001F1F1F},
    {"L0_HighBitsIgnored", 16, 0, 0, 0, 0xFFFFFFFF, 0x00, 0, {0xFF, 0x7F}, 0x001F1F1F},
    {"L0_Bit15WrittenAs0", 16, 0, 0, 0, 0, 0xFF, 0, {0x00, 0x00}, 0},
    {"L1_RedSixBits", 16, 1, 0, 0, 0x003F0000, 0x00, 0, {0x00, 0xFC}, 0x003F0000},
    {"L1_RedLowBit", 16, 1, 0, 0, 0x00010000, 0x00, 0, {0x00, 0x80}, 0x00010000},
    {"L2_GreenSixBits", 16, 2, 0, 0, 0x00003F00, 0x00, 0, {0xE0, 0x83}, 0x00003F00},
    {"L2_GreenLowBit", 16, 2, 0, 0, 0x00000100, 0x00, 0, {0x00, 0x80}, 0x00000100},
    {"L3_BlueSixBits", 16, 3, 0, 0, 0x0000003F, 0x00, 0, {0x1F, 0x80}, 0x0000003F},
    {"L3_BlueLowBit", 16, 3, 0, 0, 0x00000001, 0x00, 0, {0x00, 0x80}, 0x00000001},
    {"L2_Row1", 16, 2, 3, 1, 0x00010303, 0x00, TestStride + 6, {0x23, 0x84}, 0x00010303},
    // 24 and 32 bits: blue first; a 24-bit pixel keeps the byte after it.
    {"Rgb_ByteOrder", 24, 0, 0, 0, 0x11223344, 0xEE, 0, {0x44, 0x33, 0x22}, 0x00223344},
    {"Rgb_Row1", 24, 0, 1, 1, 0x00ABCDEF, 0xEE, TestStride + 3, {0xEF, 0xCD, 0xAB}, 0x00ABCDEF},
    {"Rgba_ByteOrder", 32, 0, 0, 0, 0x11223344, 0xEE, 0, {0x44, 0x33, 0x22, 0x11}, 0x11223344},
    {"Rgba_Row1", 32, 0, 2, 1, 0xDEADBEEF, 0xEE, TestStride + 8, {0xEF, 0xBE, 0xAD, 0xDE}, 0xDEADBEEF},
};

class PixelWrite : public testing::TestWithParam<TWriteCase> {};

TEST_P(PixelWrite, WritePixelStoresAndReadPixelGivesBack)
{
    const TWriteCase& Case = GetParam();
    const TPixelRoutines& Routines = RoutinesFor(Case.Depth, Case.Layout16);
    TBlock Block(Case.Fill);

    Routines.WritePixel(Block.Memory, Case.X, Case.Y, Case.Value);

    EXPECT_EQ(Block.Bytes, Expected(Case));
    EXPECT_EQ(Routines.ReadPixel(Block.Memory, Case.X, Case.Y), Case.ReadBack);
}

// The cursor placed at (X, Y) the way a caller does: a byte and a pixel count
// for 1 and 4 bits, the pixel's first byte otherwise.
void PlaceCursor(TPixelMemory& Memory, uint8_t Depth, int32_t X, int32_t Y)
{
    uint8_t* Row = Memory.Bits + static_cast<std::ptrdiff_t>(Y) * Memory.Stride;
    if (Depth < 8) {
        Memory.Cursor = Row;
        Memory.CursorIndex = static_cast<uint32_t>(X);
    } else {
        Memory.Cursor = Row + static_cast<std::ptrdiff_t>(X) * (Depth / 8);
        Memory.CursorIndex = 0x55;  // must be neither used nor changed
    }
}

// Where the cursor must stand after one access from (X, Y).
TPixelMemory AdvancedCursor(TPixelMemory Memory, uint8_t Depth)
{
    if (Depth < 8)
        ++Memory.CursorIndex;
    else
        Memory.Cursor += Depth / 8;
    return Memory;
}

TEST_P(PixelWrite, WriteNextStoresAndAdvances)
{
    const TWriteCase& Case = GetParam();
    const TPixelRoutines& Routines = RoutinesFor(Case.Depth, Case.Layout16);
    TBlock Block(Case.Fill);
    PlaceCursor(Block.Memory, Case.Depth, Case.X, Case.Y);
    const TPixelMemory After = AdvancedCursor(Block.Memory, Case.Depth);

    Routines.WriteNext(Block.Memory, Case.Value);

    EXPECT_EQ(Block.Bytes, Expected(Case));
    EXPECT_EQ(Block.Memory.Cursor, After.Cursor);
    EXPECT_EQ(Block.Memory.CursorIndex, After.CursorIndex);
}

TEST_P(PixelWrite, ReadNextGivesBackAndAdvances)
{
    const TWriteCase& Case = GetParam();
    const TPixelRoutines& Routines = RoutinesFor(Case.Depth, Case.Layout16);
    TBlock Block(Case.Fill);
    Routines.WritePixel(Block.Memory, Case.X, Case.Y, Case.Value);
    PlaceCursor(Block.Memory, Case.Depth, Case.X, Case.Y);
    const TPixelMemory After = AdvancedCursor(Block.Memory, Case.Depth);

    EXPECT_EQ(Routines.ReadNext(Block.Memory), Case.ReadBack);
    EXPECT_EQ(Block.Memory.Cursor, After.Cursor);
    EXPECT_EQ(Block.Memory.CursorIndex, After.CursorIndex);
}

INSTANTIATE_TEST_SUITE_P(AllFormats, PixelWrite, testing::ValuesIn(WriteCases),
    [](const testing::TestParamInfo<TWriteCase>& Info) { return std::string(Info.param.Name); });

// A stored word with every bit set reads as the widest value of its layout.
TEST(PixelRead, SixteenBitAllOnesWordPerLayout)
{
    const uint32_t Widest[] = {0x001F1F1F, 0x003F1F1F, 0x001F3F1F, 0x001F1F3F};
    for (uint8_t Layout = 0; Layout < 4; ++Layout) {
        TBlock Block(0xFF);
        EXPECT_EQ(RoutinesFor(16, Layout).ReadPixel(Block.Memory, 0, 0), Widest[Layout]) << "layout " + std::to_string(Layout);
    }
}

class SixteenBitLayout : public testing::TestWithParam<uint8_t> {};

uint32_t StoredWord(const TBlock& Block)
{
    return Block.Bytes[0] | (Block.Bytes[1] << 8);
}

TEST_P(SixteenBitLayout, EveryValueInRangeReadsBackUnchanged)
{
    const uint8_t Layout = GetParam();
    const TPixelRoutines& Routines = RoutinesFor(16, Layout);
    // Component limits in the order red, green, blue; layout N > 0 widens the
    // N-th component.
    uint32_t Limit[3] = {32, 32, 32};
    if (Layout > 0)
        Limit[Layout - 1] = 64;
    TBlock Block(0);
    for (uint32_t Red = 0; Red < Limit[0]; ++Red)
        for (uint32_t Green = 0; Green < Limit[1]; ++Green)
            for (uint32_t Blue = 0; Blue < Limit[2]; ++Blue) {
                const uint32_t Value = Red << 16 | Green << 8 | Blue;
                Routines.WritePixel(Block.Memory, 0, 0, Value);
                ASSERT_EQ(Routines.ReadPixel(Block.Memory, 0, 0), Value);
            }
}

// Layouts 1 to 3 use all 16 bits, so every word survives a read and a write;
// layout 0 writes bit 15 back as 0.
TEST_P(SixteenBitLayout, EveryWordSurvivesReadThenWrite)
{
    const uint8_t Layout = GetParam();
    const TPixelRoutines& Routines = RoutinesFor(16, Layout);
    const uint32_t Kept = Layout == 0 ? 0x7FFF : 0xFFFF;
    TBlock Block(0);
    for (uint32_t Word = 0; Word <= 0xFFFF; ++Word) {
        Block.Bytes[0] = static_cast<uint8_t>(Word);
        Block.Bytes[1] = static_cast<uint8_t>(Word >> 8);
        Routines.WritePixel(Block.Memory, 0, 0, Routines.ReadPixel(Block.Memory, 0, 0));
        ASSERT_EQ(StoredWord(Block), Word & Kept) << "word " << Word;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, SixteenBitLayout, testing::Values(0, 1, 2, 3));

TEST(PixelSequence, OneBitFillsAByteAndMovesOnlyTheCount)
{
    const TPixelRoutines& Routines = RoutinesFor(1);
    TBlock Block(0);
    Block.Memory.Cursor = Block.Bytes.data();
    const uint32_t Values[] = {1, 0, 1, 0, 0, 0, 0, 1, 1};

    for (uint32_t Value : Values)
        Routines.WriteNext(Block.Memory, Value);

    EXPECT_EQ(Block.Bytes[0], 0xA1);
    EXPECT_EQ(Block.Bytes[1], 0x80);  // the ninth pixel
    EXPECT_EQ(Block.Memory.Cursor, Block.Bytes.data());
    EXPECT_EQ(Block.Memory.CursorIndex, 9u);

    Block.Memory.CursorIndex = 0;
    for (uint32_t Value : Values)
        EXPECT_EQ(Routines.ReadNext(Block.Memory), Value);
}

// The cursor knows no rows: after the last pixel it writes the row padding.
TEST(PixelSequence, TwentyFourBitCursorRunsIntoRowPadding)
{
    const TPixelRoutines& Routines = RoutinesFor(24);
    TBlock Block(0, 12, 2);  // 3 pixels a row, 3 bytes of padding
    Block.Memory.Cursor = Block.Bytes.data();

    for (uint32_t Value : {0x010101u, 0x020202u, 0x030303u, 0x040404u})
        Routines.WriteNext(Block.Memory, Value);

    const std::vector<uint8_t> Row0 = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
    EXPECT_EQ(std::vector<uint8_t>(Block.Bytes.begin(), Block.Bytes.begin() + 12), Row0);
    EXPECT_EQ(std::vector<uint8_t>(Block.Bytes.begin() + 12, Block.Bytes.end()), std::vector<uint8_t>(12, 0));
    EXPECT_EQ(Block.Memory.Cursor, Block.Bytes.data() + 12);
}

TEST(PixelBinding, LayoutMattersOnlyForSixteenBits)
{
    for (uint8_t Depth : {1, 4, 8, 24, 32})
        for (uint8_t Layout : {1, 4, 255})
            EXPECT_EQ(PixelRoutinesFor(Depth, Layout), PixelRoutinesFor(Depth, 0)) << int(Depth) << "/" << int(Layout);
    for (uint8_t Layout : {4, 5, 255})
        EXPECT_EQ(PixelRoutinesFor(16, Layout), nullptr) << int(Layout);
}

TEST(PixelBinding, NoRoutinesForAnUnroundedDepth)
{
    for (uint8_t Depth : {0, 2, 12, 33, 255})
        EXPECT_EQ(PixelRoutinesFor(Depth, 0), nullptr) << int(Depth);
}

}  // namespace
