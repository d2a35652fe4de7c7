// The bitmap surface: its shape for every requested size and depth, the
// pixel slots of its format, rows in picture order, palettes with their
// bookkeeping, and drawing onto a device context checked pixel by pixel.

#include "Exceptions.h"
#include "GdiCounts.h"
#include "UniDIB.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A 32-bit top-down picture in its own memory context, the destination of
// the draws. It starts filled with a marker, so pixels a draw must not touch
// show.
class TTarget {
public:
    // No entry of DistinctPalette has this colour: red 0xAB is entry 171, whose green is 84 and
    // not 0xCD. A marker pixel therefore cannot pass for a drawn one.
    static constexpr uint32_t Marker = 0x00ABCDEF;

    TTarget(int32_t Width, int32_t Height) : DC(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO Info{};
        Info.bmiHeader.biSize = 40;
        Info.bmiHeader.biWidth = Width;
        // A negative height makes the section top-down, so its memory row 0 is the top line of the
        // picture.
        Info.bmiHeader.biHeight = -Height;
        Info.bmiHeader.biPlanes = 1;
        Info.bmiHeader.biBitCount = 32;
        Bitmap = CreateDIBSection(DC, &Info, DIB_RGB_COLORS, nullptr, nullptr, 0);
        SelectObject(DC, Bitmap);
        FillSolidRect(DC, 0, 0, Width, Height, Marker);
    }
    ~TTarget()
    {
        // The context goes first, because GDI does not delete a bitmap that is still selected into
        // one.
        DeleteDC(DC);
        DeleteObject(Bitmap);
    }
    // A copy would delete the same context and bitmap a second time.
    TTarget(const TTarget&) = delete;
    TTarget& operator=(const TTarget&) = delete;

    uint32_t At(int32_t X, int32_t Y) const { return GetPixelRgb(*Bitmap, X, Y); }

    HDC DC;
    HBITMAP Bitmap = nullptr;
};

// A palette block whose entries all differ in red: entry I is red I, green
// 255 - I, blue 7 I, flags I mod 8. Its header words hold rubbish, which
// SetPalette must ignore.
TPaletteBlock DistinctPalette()
{
    TPaletteBlock Block;
    Block.palVersion = 0x1234;
    Block.palNumEntries = 3;
    // Blue wraps at 256: entry 200 gets 1400 mod 256 = 120, which makes its colour 0xC83778. Red
    // alone already keeps all entries apart.
    for (int I = 0; I < 256; ++I)
        Block.palPalEntry[I] = {uint8_t(I), uint8_t(255 - I), uint8_t(7 * I), uint8_t(I % 8)};
    return Block;
}

uint32_t RgbOf(const PALETTEENTRY& Entry)
{
    // Packs as 0x00RRGGBB, the order the expected values in these tests use, and not as a
    // COLORREF, which has red in its lowest byte. The flags are left out, so a check that needs
    // them adds them itself.
    return (uint32_t(Entry.peRed) << 16) | (uint32_t(Entry.peGreen) << 8) | Entry.peBlue;
}

// The memory row that holds picture line Line: the DIB layout rule.
uint8_t* MemoryRow(const TUniDIB& Dib, int32_t Line)
{
    const int32_t Row = Dib.BitmapInfo.bmiHeader.biHeight > 0 ? Dib.PictureHeight() - 1 - Line : Line;
    return Dib.Bits + static_cast<ptrdiff_t>(Row) * Dib.Stride;
}

// --- Shape -------------------------------------------------------------

struct TDepthRange {
    int First;
    int Last;
    uint16_t Depth;
};

TEST(UniDIBDepthTable, EveryBitCountRoundsUpThroughTheDepthTable)
{
    // The ranges join without a gap from 0 to 255, so the whole span of a uint8_t request is
    // tried, including 0 and values above 32. The inner counter is an int because a uint8_t could
    // never pass 255 and the last range would not end.
    const TDepthRange Ranges[] = {{0, 1, 1}, {2, 4, 4}, {5, 8, 8}, {9, 16, 16}, {17, 24, 24}, {25, 255, 32}};
    for (const TDepthRange& Range : Ranges)
        for (int BitCount = Range.First; BitCount <= Range.Last; ++BitCount) {
            const TUniDIB Dib(1, 1, uint8_t(BitCount), 0);
            EXPECT_EQ(Dib.BitmapInfo.bmiHeader.biBitCount, Range.Depth) << "BitCount " << BitCount;
            const bool Indexed = BitCount <= 8;
            EXPECT_EQ(Dib.ColorUsage, Indexed ? DIB_PAL_COLORS : DIB_RGB_COLORS) << "BitCount " << BitCount;
            // The count follows the rounded depth and not the request: 3 bits become 4 and give 16
            // colours.
            EXPECT_EQ(Dib.ColorCount, Indexed ? 1u << Range.Depth : 0u) << "BitCount " << BitCount;
        }
}

struct TShapeCase {
    const char* Name;
    int32_t Width;
    int32_t Height;
    uint8_t BitCount;
    uint8_t Layout16;
    int32_t biWidth;
    int32_t biHeight;
    uint16_t biBitCount;
    int32_t Stride;
    int32_t ImageSize;
};

// GoogleTest finds this overload by argument type and prints the name for a failing case, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const TShapeCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// Stride is the width in bits rounded up to whole 4-byte units, and ImageSize is Stride times the
// number of rows. For 10 x -5 at 24 bits, 240 bits are 30 bytes, which round up to 32, and 5 rows
// make 160. For 33 pixels of 1 bit, 33 bits need a second unit, so the stride is 8.
const TShapeCase ShapeCases[] = {
    {"Player320x200x8", 320, 200, 8, 0, 320, 200, 8, 320, 64000},
    {"TopDown10xMinus5x24", 10, -5, 24, 0, 10, -5, 24, 32, 160},
    {"ZeroBecomesOnePixel", 0, 0, 8, 0, 1, 1, 8, 4, 4},
    {"NegativeWidthBecomesOnePixel", -7, 0, 8, 0, 1, 1, 8, 4, 4},
    {"OneBit33Wide", 33, 2, 1, 0, 33, 2, 1, 8, 16},
    {"FourBit7Wide", 7, 1, 4, 0, 7, 1, 4, 4, 4},
    {"TwelveBitsRoundToSixteen", 5, 5, 12, 2, 5, 5, 16, 12, 60},
    {"ThirtyTwoBitsTopDown", 3, -2, 32, 0, 3, -2, 32, 12, 24},
    {"LayoutIgnoredBelow16Bits", 4, 2, 8, 9, 4, 2, 8, 4, 8},
};

class UniDIBShapes : public testing::TestWithParam<TShapeCase> {};

TEST_P(UniDIBShapes, HeaderStrideAndPixelMemoryFollowTheRequest)
{
    const TShapeCase& Case = GetParam();
    const TUniDIB Dib(Case.Width, Case.Height, Case.BitCount, Case.Layout16);
    const BITMAPINFOHEADER& Header = Dib.BitmapInfo.bmiHeader;

    EXPECT_EQ(Header.biSize, 40u);
    EXPECT_EQ(Header.biWidth, Case.biWidth);
    EXPECT_EQ(Header.biHeight, Case.biHeight);
    EXPECT_EQ(Header.biPlanes, 1);
    EXPECT_EQ(Header.biBitCount, Case.biBitCount);
    EXPECT_EQ(Header.biCompression, BI_RGB);
    EXPECT_EQ(Header.biSizeImage + Header.biClrUsed + Header.biClrImportant, 0u);
    // These two fields are signed, so they are joined with or: in a sum, 5 and -5 would cancel out
    // and pass.
    EXPECT_EQ(Header.biXPelsPerMeter | Header.biYPelsPerMeter, 0);
    for (const RGBQUAD& Quad : Dib.BitmapInfo.bmiColors)
        ASSERT_EQ(Quad.rgbBlue | Quad.rgbGreen | Quad.rgbRed | Quad.rgbReserved, 0) << "colour table is never filled";
    EXPECT_EQ(Dib.Stride, Case.Stride);
    EXPECT_EQ(Dib.ImageSize, Case.ImageSize);

    ASSERT_NE(Dib.Bitmap, nullptr);
    EXPECT_EQ(Dib.Bits, Dib.Bitmap->Bits);
    EXPECT_EQ(Dib.Bitmap->Stride, Case.Stride);
    EXPECT_EQ(Dib.Bitmap->Rows() * Dib.Bitmap->Stride, Case.ImageSize);
    EXPECT_EQ(Dib.MemDC->Bitmap, Dib.Bitmap) << "the bitmap stays selected into the memory context";
    EXPECT_EQ(Dib.Palette, nullptr);
    EXPECT_EQ(Dib.OldPalette, nullptr);
    EXPECT_EQ(Dib.Cursor, nullptr);
    EXPECT_EQ(Dib.CursorIndex, 0u);
    EXPECT_TRUE(Dib.WritePixel.Bound() && Dib.ReadPixel.Bound() && Dib.WriteNext.Bound() && Dib.ReadNext.Bound());
}

INSTANTIATE_TEST_SUITE_P(Requests, UniDIBShapes, testing::ValuesIn(ShapeCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// --- Pixel slots -------------------------------------------------------

// One value with a bit at the start of each component tells the four word
// layouts apart by the word they store.
TEST(UniDIBPixelSlots, SixteenBitSlotsAreBoundToTheRequestedLayout)
{
    const uint32_t Value = 0x010101;
    // The words have these bits set: 0, 5 and 10; then 0, 5 and 15; then 0, 10 and 15; then 5, 10
    // and 15. No two are equal, so a slot bound to the wrong layout stores a word that fails the
    // comparison.
    const uint16_t Words[] = {0x0421, 0x8021, 0x8401, 0x8420};
    for (uint8_t Layout = 0; Layout < 4; ++Layout) {
        // A request of 12 bits makes a 16-bit surface, so this also shows that the layout goes by
        // the depth made and not by the one asked for.
        TUniDIB Dib(5, 5, 12, Layout);
        Dib.WritePixel(0, 0, Value);
        // The word is put together low byte first, the way a DIB stores it.
        EXPECT_EQ(Dib.Bits[0] | (Dib.Bits[1] << 8), Words[Layout]) << "layout " << int(Layout);
        EXPECT_EQ(Dib.ReadPixel(0, 0), Value) << "layout " << int(Layout);
    }
}

TEST(UniDIBPixelSlots, SixteenBitsWithLayoutAbove3BindNothingButStillDraw)
{
    // 4 is the first value past the known layouts and 255 the largest a uint8_t can hold.
    for (const uint8_t Layout : {4, 255}) {
        TUniDIB Dib(2, 2, 12, Layout);
        EXPECT_FALSE(Dib.WritePixel.Bound() || Dib.ReadPixel.Bound() || Dib.WriteNext.Bound() || Dib.ReadNext.Bound());
        EXPECT_THROW(Dib.WritePixel(0, 0, 1), EInvalidOperation);
        EXPECT_THROW(Dib.ReadPixel(0, 0), EInvalidOperation);
        EXPECT_THROW(Dib.WriteNext(1), EInvalidOperation);
        EXPECT_THROW(Dib.ReadNext(), EInvalidOperation);

        // The bytes are set directly because no slot is bound. They form the word 0x7C00, which is
        // 31 << 10. A 16-bit BI_RGB bitmap is drawn as 5-5-5 whatever layout was requested, so the
        // pixel shows as full red.
        Dib.Bits[0] = 0x00;
        Dib.Bits[1] = 0x7C;  // red 31 in the word of the bottom-left pixel
        const TTarget Target(2, 2);
        Dib.Draw(Target.DC, 0, 0);
        EXPECT_EQ(Target.At(0, 1), 0xFF0000u);
        // Black and not the marker: the draw covered this pixel too, and a new DIB section starts
        // out zeroed.
        EXPECT_EQ(Target.At(1, 0), 0u);
    }
}

// --- Picture order and colours ------------------------------------------

class UniDIBRows : public testing::TestWithParam<int32_t> {};

TEST_P(UniDIBRows, WritePixelRowZeroIsTheBottomLineOfAPositiveHeight)
{
    const int32_t Height = GetParam();
    const int32_t Rows = std::abs(Height);
    TUniDIB Dib(3, Height, 8, 0);
    const TPaletteBlock Palette = DistinctPalette();
    Dib.SetPalette(Palette);
    // The values run from 1 to 33 without a repeat. None is 0, the content of an unwritten pixel,
    // so a missed or misplaced write shows up as a wrong colour.
    for (int32_t Y = 0; Y < Rows; ++Y)
        for (int32_t X = 0; X < 3; ++X)
            Dib.WritePixel(X, Y, uint32_t(10 * Y + X + 1));
    EXPECT_EQ(Dib.Bits[1], 2) << "WritePixel's Y counts rows in memory";

    const TTarget Target(3, Rows);
    Dib.Draw(Target.DC, 0, 0);
    for (int32_t Line = 0; Line < Rows; ++Line) {
        // For height 4 the top line of the target shows row 3, the indexes 31 to 33; for height -4
        // it shows row 0, the indexes 1 to 3.
        const int32_t Y = Height > 0 ? Rows - 1 - Line : Line;
        for (int32_t X = 0; X < 3; ++X)
            EXPECT_EQ(Target.At(X, Line), RgbOf(Palette.palPalEntry[10 * Y + X + 1])) << X << "," << Line;
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, UniDIBRows, testing::Values(4, -4),
                         [](const auto& Info) { return Info.param > 0 ? "BottomUp" : "TopDown"; });

// One pixel value written at two places of a surface's bottom line (memory
// row 1 of a bottom-up surface of two rows); what the draw must show there,
// and what every other pixel shows.
struct TDepthCase {
    const char* Name;
    uint8_t BitCount;
    // The meaning depends on the depth: a palette index up to 8 bits, one 5-bit component in each
    // byte at 16 bits, and 0xRRGGBB above that. So 0x100A1F is red 16, green 10 and blue 31, which
    // the draw widens to 132, 82 and 255, or 0x8452FF.
    uint32_t Value;
    uint32_t Shown;
    uint32_t Background;
};

void PrintTo(const TDepthCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// Indexed colours come from DistinctPalette: entry 0 is green 255.
const TDepthCase DepthCases[] = {
    {"OneBit", 1, 1, 0x01FE07, 0x00FF00},
    {"FourBit", 4, 11, 0x0BF44D, 0x00FF00},
    {"EightBit", 8, 200, 0xC83778, 0x00FF00},
    {"SixteenBit555", 16, 0x100A1F, 0x8452FF, 0},
    {"TwentyFourBit", 24, 0x123456, 0x123456, 0},
    {"ThirtyTwoBit", 32, 0xA1B2C3, 0xA1B2C3, 0},
};

class UniDIBDepths : public testing::TestWithParam<TDepthCase> {};

TEST_P(UniDIBDepths, DrawShowsEachPixelInItsColour)
{
    const TDepthCase& Case = GetParam();
    // Nine pixels carry the row past a byte boundary at the small depths: at 1 bit, X = 8 is the
    // first pixel of the second byte. X = 1 shares its byte with neighbours at 1 and 4 bits, so a
    // write that disturbed them would change the background there.
    TUniDIB Dib(9, 2, Case.BitCount, 0);
    Dib.SetPalette(DistinctPalette());
    Dib.WritePixel(1, 1, Case.Value);
    Dib.WritePixel(8, 1, Case.Value);

    const TTarget Target(9, 2);
    Dib.Draw(Target.DC, 0, 0);
    for (int32_t Line = 0; Line < 2; ++Line)
        for (int32_t X = 0; X < 9; ++X) {
            const bool Written = Line == 0 && (X == 1 || X == 8);
            EXPECT_EQ(Target.At(X, Line), Written ? Case.Shown : Case.Background) << X << "," << Line;
        }
}

INSTANTIATE_TEST_SUITE_P(EveryDepth, UniDIBDepths, testing::ValuesIn(DepthCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// --- Draw and StretchDraw geometry ---------------------------------------

// A source surface of SourceWidth x SourceHeight (negative: top-down) with a
// different colour at every neighbouring pixel, drawn unscaled (W = 0) or
// stretched into W x H at (X, Y) onto a target. Every target pixel must show
// the source pixel under its top-left corner, or the marker outside the
// destination rectangle.
struct TDrawCase {
    const char* Name;
    int32_t SourceWidth;
    int32_t SourceHeight;
    int32_t X;
    int32_t Y;
    int32_t W;
    int32_t H;
    int32_t TargetWidth;
    int32_t TargetHeight;
};

void PrintTo(const TDrawCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// The cases that lie wholly outside miss the target by a single pixel. Five columns from X = -5
// end at column -1, and Y = 4 is the first line below a target of 4 lines, so an error of one in
// the clipping would overwrite markers.
const TDrawCase DrawCases[] = {
    {"DrawAtOrigin", 5, 3, 0, 0, 0, 0, 7, 5},
    {"DrawTopDownAtOffset", 5, -3, 2, 1, 0, 0, 7, 5},
    {"DrawClippedAtNegativeOffset", 5, 3, -2, -1, 0, 0, 4, 4},
    {"DrawClippedAtRightAndBottom", 5, 3, 5, 3, 0, 0, 7, 5},
    {"DrawEntirelyLeftOfTarget", 5, 3, -5, 0, 0, 0, 4, 4},
    {"DrawEntirelyBelowTarget", 5, 3, 0, 4, 0, 0, 4, 4},
    {"StretchDoubles320x200", 320, 200, 0, 0, 640, 400, 640, 400},
    {"StretchUneven320x200Into640x100", 320, 200, 0, 0, 640, 100, 640, 100},
    {"StretchTopDownDoubledAtOffset", 5, -3, 1, 2, 10, 6, 12, 9},
    {"StretchClippedAtNegativeOffset", 5, 3, -4, -2, 10, 6, 6, 4},
    {"StretchHalvesIntoTheMiddle", 8, 4, 1, 1, 4, 2, 6, 4},
};

class UniDIBDraws : public testing::TestWithParam<TDrawCase> {};

uint8_t PatternIndex(int32_t X, int32_t Line)
{
    // A step to the right adds 7 and a step down adds 13, modulo 256, so direct neighbours always
    // differ. At (40, 0) the sum 281 wraps to 25. Wide sources repeat the pattern, but only 256
    // columns further on.
    return uint8_t(7 * X + 13 * Line + 1);
}

TEST_P(UniDIBDraws, TargetShowsTheSourcePixelUnderEachPixel)
{
    const TDrawCase& Case = GetParam();
    TUniDIB Dib(Case.SourceWidth, Case.SourceHeight, 8, 0);
    const TPaletteBlock Palette = DistinctPalette();
    Dib.SetPalette(Palette);
    const int32_t SourceRows = std::abs(Case.SourceHeight);
    // The pixels go in by picture line through MemoryRow, so the expected colours below need no
    // case for top-down sources and do not rely on WritePixel.
    for (int32_t Line = 0; Line < SourceRows; ++Line)
        for (int32_t X = 0; X < Case.SourceWidth; ++X)
            MemoryRow(Dib, Line)[X] = PatternIndex(X, Line);

    const TTarget Target(Case.TargetWidth, Case.TargetHeight);
    const bool Stretched = Case.W != 0;
    const int32_t W = Stretched ? Case.W : Case.SourceWidth;
    const int32_t H = Stretched ? Case.H : SourceRows;
    if (Stretched)
        Dib.StretchDraw(Target.DC, Case.X, Case.Y, W, H);
    else
        Dib.Draw(Target.DC, Case.X, Case.Y);

    int Wrong = 0;
    for (int32_t Line = 0; Line < Case.TargetHeight; ++Line)
        for (int32_t X = 0; X < Case.TargetWidth; ++X) {
            // The right and bottom edges are exclusive. The test also guards the division below:
            // inside the rectangle both offsets are at least 0 and less than W or H, so the
            // computed position stays within the source.
            const bool Inside = X >= Case.X && X < Case.X + W && Line >= Case.Y && Line < Case.Y + H;
            // Integer division picks the source pixel under the top-left corner. When 5 columns
            // are stretched to 10 from X = -4, target column 0 has offset 4 and shows source
            // column 4 * 5 / 10 = 2. Unscaled draws have W and H equal to the source size, so the
            // offset itself is the position.
            const uint32_t Expected =
                Inside ? RgbOf(Palette.palPalEntry[PatternIndex((X - Case.X) * Case.SourceWidth / W,
                                                                (Line - Case.Y) * SourceRows / H)])
                       : TTarget::Marker;
            // Wrong grows only on a mismatch, since the right side of the && is skipped otherwise.
            // Only the first five are reported, because a bad stretch to 640 x 400 could fail at
            // 256,000 pixels; the total is still checked at the end.
            if (Target.At(X, Line) != Expected && ++Wrong <= 5)
                ADD_FAILURE() << "pixel " << X << "," << Line << ": " << std::hex << Target.At(X, Line)
                              << " instead of " << Expected;
        }
    EXPECT_EQ(Wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Placements, UniDIBDraws, testing::ValuesIn(DrawCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// --- Palettes ------------------------------------------------------------

// Index 19 is white in the memory context's default palette: a surface that
// took its colour table from there by index instead of from the zero table
// would show it.
TEST(UniDIBPalette, EveryIndexIsBlackBeforeTheFirstPalette)
{
    TUniDIB Dib(4, 1, 8, 0);
    const uint8_t Indexes[] = {0, 1, 19, 255};
    // Written straight to memory: four 8-bit pixels fill the single 4-byte row exactly.
    std::copy(std::begin(Indexes), std::end(Indexes), Dib.Bits);
    const TTarget Target(4, 1);
    Dib.Draw(Target.DC, 0, 0);
    for (int32_t X = 0; X < 4; ++X)
        EXPECT_EQ(Target.At(X, 0), 0u) << "index " << int(Indexes[X]);
}

class UniDIBIndexedPalette : public testing::TestWithParam<uint8_t> {};

TEST_P(UniDIBIndexedPalette, FirstColorCountEntriesBecomeColourTableAndPaletteFlagsIncluded)
{
    TUniDIB Dib(2, 2, GetParam(), 0);
    TPaletteBlock Block = DistinctPalette();
    // Entry 1 exists at every indexed depth, even in the two colours of 1 bit. Its four different
    // values reveal a swapped component or lost flags.
    Block.palPalEntry[1] = {10, 20, 30, 4};
    Dib.SetPalette(Block);

    const uint32_t Count = Dib.ColorCount;
    ASSERT_NE(Dib.Palette, nullptr);
    // Version and count must be set afresh, as the block passed in carries 0x1234 and 3 there.
    // Win32 expects 0x300 as the version of a logical palette.
    EXPECT_EQ(Dib.Palette->Entries.palVersion, 0x300);
    EXPECT_EQ(Dib.Palette->Entries.palNumEntries, Count);
    const RGBQUAD& Quad = Dib.Bitmap->ColorTable[1];
    // RGBQUAD begins with blue while PALETTEENTRY begins with red, so 10, 20, 30 comes out as 30,
    // 20, 10. The flags land in rgbReserved.
    EXPECT_EQ(std::vector<int>({Quad.rgbBlue, Quad.rgbGreen, Quad.rgbRed, Quad.rgbReserved}),
              std::vector<int>({30, 20, 10, 4}));
    for (uint32_t I = 0; I < 256; ++I) {
        const PALETTEENTRY& Entry = Block.palPalEntry[I];
        const RGBQUAD& Table = Dib.Bitmap->ColorTable[I];
        // Entries from Count on must still be zero: at 4 bits, 16 to 255 stay empty although the
        // block holds colours for them.
        const RGBQUAD Expected = I < Count ? RGBQUAD{Entry.peBlue, Entry.peGreen, Entry.peRed, Entry.peFlags} : RGBQUAD{};
        ASSERT_EQ(std::vector<int>({Table.rgbBlue, Table.rgbGreen, Table.rgbRed, Table.rgbReserved}),
                  std::vector<int>({Expected.rgbBlue, Expected.rgbGreen, Expected.rgbRed, Expected.rgbReserved}))
            << "colour table entry " << I;
        if (I < Count) {
            const PALETTEENTRY& Made = Dib.Palette->Entries.palPalEntry[I];
            // Shifting the colour up by 8 makes room for the flags, so one comparison covers all
            // four bytes of the entry.
            ASSERT_EQ(RgbOf(Made) << 8 | Made.peFlags, RgbOf(Entry) << 8 | Entry.peFlags) << "palette entry " << I;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(IndexedDepths, UniDIBIndexedPalette, testing::Values(1, 4, 8),
                         [](const auto& Info) { return std::to_string(Info.param) + "Bits"; });

TEST(UniDIBPalette, TwoCallsLeaveOnePaletteSelectedAndTheContextsOwnOneKept)
{
    // The second count is taken after the inner block, so surface and target have to be gone by
    // then with everything they made.
    const TGdiCounts Before;
    {
        TUniDIB Dib(4, 4, 8, 0);
        const TTarget Target(4, 4);
        const HPALETTE TargetPalette = Target.DC->Palette;
        Dib.SetPalette(DistinctPalette());
        Dib.Draw(Target.DC, 0, 0);
        Dib.SetPalette(DistinctPalette());
        Dib.StretchDraw(Target.DC, 0, 0, 2, 2);

        // One more than before, although SetPalette ran twice: the second call has to delete the
        // palette of the first.
        EXPECT_EQ(GdiObjectCount(TGdiKind::Palette), Before.Palettes + 1);
        EXPECT_EQ(Dib.MemDC->Palette, Dib.Palette);
        // The second call must not overwrite this with the first call's palette, or the context's
        // own one would be lost and could not be put back.
        EXPECT_EQ(Dib.OldPalette, GetDefaultPalette());
        EXPECT_EQ(Target.DC->Palette, TargetPalette) << "a draw puts the destination's palette back";
    }
    EXPECT_EQ(TGdiCounts(), Before);
}

TEST(UniDIBPalette, SurfaceAbove8BitsIgnoresIt)
{
    const TGdiCounts Before;
    for (const uint8_t BitCount : {16, 24, 32}) {
        TUniDIB Dib(2, 2, BitCount, 0);
        Dib.SetPalette(DistinctPalette());
        EXPECT_EQ(Dib.Palette, nullptr);
        EXPECT_EQ(Dib.OldPalette, nullptr);
        EXPECT_EQ(Dib.MemDC->Palette, GetDefaultPalette());
        EXPECT_EQ(GdiObjectCount(TGdiKind::Palette), Before.Palettes);
        // Entry 0 of DistinctPalette has green 255, so even a colour table filled with just one
        // entry would be noticed here.
        EXPECT_EQ(Dib.Bitmap->ColorTable[0].rgbGreen, 0);
    }
}

// --- Life time -------------------------------------------------------------

TEST(UniDIBLifetime, DestructionReleasesEveryObjectItMade)
{
    const TGdiCounts Before;
    const TTarget Target(8, 8);
    // Taken while the target is alive, because the target outlives every surface made in the loop
    // and belongs in the count each of them must return to.
    const TGdiCounts WithTarget;
    for (const uint8_t BitCount : {1, 4, 8, 16, 24, 32})
        for (const int32_t Height : {3, -3}) {
            {
                TUniDIB Dib(5, Height, BitCount, 0);
                Dib.SetPalette(DistinctPalette());
                // Setting a palette twice covers the replacement as well: a first palette left
                // behind would raise the count after the surface is gone.
                Dib.SetPalette(DistinctPalette());
                Dib.Draw(Target.DC, 1, 1);
                Dib.StretchDraw(Target.DC, -1, -1, 9, 9);
            }
            EXPECT_EQ(TGdiCounts(), WithTarget) << int(BitCount) << " bits, height " << Height;
        }
    // Shows that the counts do react to a bitmap being made. Without this, the comparisons in the
    // loop would also hold for counters that never move.
    EXPECT_EQ(WithTarget.Bitmaps, Before.Bitmaps + 1);
}

// Far beyond what a DIB section may hold: no pixel memory, and every
// operation that does not touch pixels stays safe.
TEST(UniDIBLifetime, SurfaceTooLargeToHoldHasNoPixelMemoryAndStaysSafe)
{
    const TGdiCounts Before;
    {
        // At 8 bits the stride is 65,536 bytes, and 65,535 rows of it take 4,294,901,760 bytes,
        // about twice what a signed 32-bit size can express.
        TUniDIB Dib(65535, 65535, 8, 0);
        EXPECT_EQ(Dib.Bitmap, nullptr);
        EXPECT_EQ(Dib.Bits, nullptr);
        const TTarget Target(4, 4);
        Dib.SetPalette(DistinctPalette());
        Dib.Draw(Target.DC, 0, 0);
        Dib.StretchDraw(Target.DC, 0, 0, 4, 4);
        // With no pixels to copy, both draws must leave the target as it was, so the marker is
        // still there.
        EXPECT_EQ(Target.At(0, 0), TTarget::Marker);
    }
    EXPECT_EQ(TGdiCounts(), Before);
}

}  // namespace
