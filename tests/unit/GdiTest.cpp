// SetBitmapBits, the transfer of a page into a surface: packed rows, top
// line first, whatever the surface's row order and padding, and never more
// than the picture holds.

#include "Gdi.h"
#include "UniDIB.h"

#include <gtest/gtest.h>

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

}  // namespace
