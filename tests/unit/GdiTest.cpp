// SetBitmapBits, the transfer of a page into a surface: packed rows, top
// line first, whatever the surface's row order and padding, and never more
// than the picture holds. SetBitmapSpan, the transfer of one changed span:
// cut to its line, nothing outside the picture.

#include "Gdi.h"
#include "UniDIB.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace {

// A 3-pixel-wide 8-bit surface of 4 rows: rows of 3 bytes in the page, 4 in
// the bitmap. Count is the byte count passed; the page buffer holds exactly
// that many bytes, so reading beyond it is an error the sanitizers see.
struct TTransferCase {
    const char* Name;
    int32_t Height;
    uint32_t Count;
    int32_t LinesFilled;
};

class SetBitmapBitsTransfer : public testing::TestWithParam<TTransferCase> {};

TEST_P(SetBitmapBitsTransfer, PageRowRLandsOnPictureLineR)
{
    const TTransferCase& Case = GetParam();
    TUniDIB Dib(3, Case.Height, 8, 0);
    std::fill(Dib.Bits, Dib.Bits + Dib.ImageSize, 0xEE);
    std::vector<uint8_t> Page(Case.Count);
    std::iota(Page.begin(), Page.end(), uint8_t(1));

    EXPECT_EQ(SetBitmapBits(Dib.Bitmap, Case.Count, Page.data()), 3 * Case.LinesFilled);

    for (int32_t Line = 0; Line < 4; ++Line) {
        const int32_t Row = Case.Height > 0 ? 3 - Line : Line;
        const uint8_t* Bytes = Dib.Bits + Row * Dib.Stride;
        for (int32_t X = 0; X < 3; ++X) {
            const int Expected = Line < Case.LinesFilled ? 3 * Line + X + 1 : 0xEE;
            EXPECT_EQ(Bytes[X], Expected) << "line " << Line << ", pixel " << X;
        }
        EXPECT_EQ(Bytes[3], 0xEE) << "padding of line " << Line;
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, SetBitmapBitsTransfer,
                         testing::Values(TTransferCase{"WholePageBottomUp", 4, 12, 4},
                                         TTransferCase{"WholePageTopDown", -4, 12, 4},
                                         TTransferCase{"WholeLinesOfAShortCount", 4, 8, 2},
                                         TTransferCase{"LessThanOneLine", -4, 2, 0},
                                         TTransferCase{"MoreThanThePictureHolds", 4, 40, 4}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A span into a 5 x 3 surface of BitCount bits (bottom-up), whose every line
// starts out 0xEE: Copied bytes land in Line from column Left on. The hint
// for the same span is asked first and must change nothing.
struct TSpanCase {
    const char* Name;
    uint8_t BitCount;
    int32_t Line, Left, Count;
    int32_t Copied;
};

class SetBitmapSpanTransfer : public testing::TestWithParam<TSpanCase> {};

TEST_P(SetBitmapSpanTransfer, CopiesOnlyTheSpanCutToItsLine)
{
    const TSpanCase& Case = GetParam();
    TUniDIB Dib(5, 3, Case.BitCount, 0);
    std::fill(Dib.Bits, Dib.Bits + Dib.ImageSize, 0xEE);
    const int32_t PixelBytes = Case.BitCount / 8;
    std::vector<uint8_t> Source(size_t(std::max(Case.Count, 0) * PixelBytes));
    std::iota(Source.begin(), Source.end(), uint8_t(1));

    PrefetchBitmapSpan(Dib.Bitmap, Case.Line, Case.Left, Case.Count);
    EXPECT_TRUE(std::all_of(Dib.Bits, Dib.Bits + Dib.ImageSize, [](uint8_t B) { return B == 0xEE; }));
    EXPECT_EQ(SetBitmapSpan(Dib.Bitmap, Case.Line, Case.Left, Case.Count, Source.data()), Case.Copied);

    for (int32_t Line = 0; Line < 3; ++Line) {
        const uint8_t* Bytes = Dib.Bits + (2 - Line) * Dib.Stride;
        for (int32_t At = 0; At < Dib.Stride; ++At) {
            const int32_t Offset = At - Case.Left * PixelBytes;
            const bool Written = Line == Case.Line && Offset >= 0 && Offset < Case.Copied;
            EXPECT_EQ(Bytes[At], Written ? Offset + 1 : 0xEE) << "line " << Line << ", byte " << At;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Spans, SetBitmapSpanTransfer,
                         testing::Values(TSpanCase{"Inside", 8, 1, 1, 3, 3},
                                         TSpanCase{"WholeLine", 8, 2, 0, 5, 5},
                                         TSpanCase{"CutAtTheLinesEnd", 8, 0, 3, 9, 2},
                                         TSpanCase{"ThreeBytesAPixel", 24, 1, 2, 2, 6},
                                         TSpanCase{"FourBytesAPixelCut", 32, 1, 4, 3, 4},
                                         TSpanCase{"LineBelowThePicture", 8, 3, 0, 5, 0},
                                         TSpanCase{"NegativeLine", 8, -1, 0, 5, 0},
                                         TSpanCase{"LeftPastTheLine", 8, 1, 5, 1, 0},
                                         TSpanCase{"NegativeLeft", 8, 1, -1, 3, 0},
                                         TSpanCase{"Empty", 8, 1, 1, 0, 0}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
