// The player's painting part on its own, over a bare control: a paint of
// changes draws exactly the changed spans of the zoomed picture and nothing
// else; anything that makes the screen's last paint unusable (a palette,
// a repaint from the background, a new place) makes the next paint whole;
// and the pixel named under a point is the one the paint put there.

#include "FliPicturePainter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace {

constexpr uint32_t Sentinel = 0x123456;  // drawn on the screen by the test, never by the painter

uint32_t Colour(uint8_t Index)
{
    return uint32_t(Index) << 16 | uint32_t(255 - Index) << 8 | 0x40;
}

TPaletteBlock Palette(uint32_t (*Of)(uint8_t))
{
    TPaletteBlock Block{};
    Block.palNumEntries = 256;
    for (int Index = 0; Index < 256; ++Index) {
        const uint32_t Rgb = Of(uint8_t(Index));
        Block.palPalEntry[Index] = {uint8_t(Rgb >> 16), uint8_t(Rgb >> 8), uint8_t(Rgb), 0};
    }
    return Block;
}

// A Width x Height picture painted into a control, with the page the
// decoders would write and its record of changed rows.
struct TRig {
    TRig(uint16_t Width, uint16_t Height, int32_t ControlWidth, int32_t ControlHeight)
    {
        Header.Width = Width;
        Header.Height = Height;
        Control.SetBounds(ControlWidth, ControlHeight);
        Painter.SetSurface(std::make_unique<TUniDIB>(Width, Height, 8, 0));
        Rows.Reset(Width, Height);
        Page.assign(size_t(Width) * Height, 0);
        for (size_t At = 0; At < Page.size(); ++At)
            Page[At] = uint8_t(At % 200 + 1);
        Rows.MarkAll();
        Painter.TakePalette(Palette(Colour));
    }

    void Write(uint32_t Row, uint32_t Left, uint32_t Right, uint8_t Index)
    {
        for (uint32_t Column = Left; Column < Right; ++Column)
            Page[size_t(Row) * Header.Width + Column] = Index;
        Rows.MarkRow(Row, Left, Right);
    }
    void Show(bool ChangesOnly)
    {
        Painter.Transfer(Page.data(), Rows);
        Painter.Draw(Painter.BeginPaint(), ChangesOnly);
    }
    uint32_t Screen(int32_t X, int32_t Y) const { return GetPixelRgb(Control.Screen(), X, Y); }

    TGraphicControl Control;
    TFliHeader Header{};
    TFliPicturePainter Painter{Control, Header};
    TChangedRows Rows;
    std::vector<uint8_t> Page;
};

TEST(FliPicturePainter, APaintOfChangesDrawsOnlyTheChangedSpansZoomed)
{
    TRig Rig(8, 6, 24, 18);
    Rig.Painter.Placement.Zoom = 3;
    Rig.Show(false);
    // Marks on the screen where nothing changes: in the changed row beside
    // its span, and in a row with no change.
    Rig.Control.Canvas().SetPixel(0, 6, Sentinel);
    Rig.Control.Canvas().SetPixel(23, 6, Sentinel);
    Rig.Control.Canvas().SetPixel(10, 15, Sentinel);
    Rig.Write(2, 2, 5, 250);
    Rig.Show(true);
    for (int32_t Y = 6; Y < 9; ++Y)
        for (int32_t X = 6; X < 15; ++X)
            ASSERT_EQ(Rig.Screen(X, Y), Colour(250)) << X << ", " << Y;
    EXPECT_EQ(Rig.Screen(0, 6), Sentinel);
    EXPECT_EQ(Rig.Screen(23, 6), Sentinel);
    EXPECT_EQ(Rig.Screen(10, 15), Sentinel);
    // Nothing changed since: a paint of changes draws nothing at all.
    Rig.Control.Canvas().SetPixel(7, 7, Sentinel);
    Rig.Show(true);
    EXPECT_EQ(Rig.Screen(7, 7), Sentinel);
    // A whole paint draws everything.
    Rig.Show(false);
    EXPECT_EQ(Rig.Screen(0, 6), Colour(Rig.Page[16]));
    EXPECT_EQ(Rig.Screen(10, 15), Colour(Rig.Page[5 * 8 + 3]));
}

struct TWholeAgainCase {
    const char* Name;
    std::function<void(TRig&)> Change;
};
void PrintTo(const TWholeAgainCase& Case, std::ostream* Out) { *Out << Case.Name; }

class FliPicturePainterWholeAgain : public ::testing::TestWithParam<TWholeAgainCase> {};

TEST_P(FliPicturePainterWholeAgain, AfterAChangeThatSpoilsTheLastPaint)
{
    for (const int32_t Zoom : {1, 2}) {
        TRig Rig(8, 6, 40, 30);
        Rig.Painter.Placement.Zoom = Zoom;
        Rig.Show(false);
        GetParam().Change(Rig);
        Rig.Control.Canvas().FillRect(0, 0, 40, 30, Sentinel);
        Rig.Show(true);
        // Wherever the picture is now, its far corner is drawn.
        const TPictureScale Scale = Rig.Painter.DisplayScale();
        int32_t X = 0;
        if (Rig.Painter.Placement.Pos == FliRight)
            X = 40 - Scale.Width;
        EXPECT_NE(Rig.Screen(X + Scale.Width - 1, Scale.Height - 1), Sentinel) << "zoom " << Zoom;
    }
}

const TWholeAgainCase WholeAgainCases[] = {
    {"NewPalette", [](TRig& Rig) { Rig.Painter.TakePalette(Palette([](uint8_t I) { return Colour(I) ^ 0xFF; })); }},
    {"RepaintedBackground", [](TRig& Rig) { Rig.Control.Repaint(); }},
    {"NewPlace", [](TRig& Rig) { Rig.Painter.Placement.Pos = FliRight; }},
    {"NewSurface",
     [](TRig& Rig) {
         Rig.Painter.SetSurface(std::make_unique<TUniDIB>(8, 6, 8, 0));
         Rig.Painter.TakePalette(Palette(Colour));
         Rig.Rows.MarkAll();
     }},
};
INSTANTIATE_TEST_SUITE_P(Cases, FliPicturePainterWholeAgain, ::testing::ValuesIn(WholeAgainCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FliPicturePainter, ThePixelNamedUnderAPointIsTheOneThePaintPutThere)
{
    // 320 x 200 with its true aspect, zoomed and centred: rows are spread
    // unevenly, columns by whole blocks, and the picture has a margin.
    TRig Rig(320, 200, 660, 500);
    Rig.Painter.Placement = {FliCentre, false, 2, true, false};
    Rig.Control.Canvas().FillRect(0, 0, 660, 500, Sentinel);
    Rig.Show(false);
    int32_t Named = 0;
    for (int32_t Y = 0; Y < 500; ++Y)
        for (int32_t X = 0; X < 660; ++X) {
            const std::optional<TShownPixel> Pixel = Rig.Painter.PixelAt(X, Y);
            if (!Pixel) {
                ASSERT_EQ(Rig.Screen(X, Y), Sentinel) << X << ", " << Y;
                continue;
            }
            ++Named;
            ASSERT_EQ(Pixel->Index, Rig.Page[size_t(Pixel->Y) * 320 + Pixel->X]) << X << ", " << Y;
            ASSERT_EQ(Rig.Screen(X, Y), Pixel->Rgb) << X << ", " << Y;
        }
    EXPECT_EQ(Named, 640 * 480);
}

}  // namespace
