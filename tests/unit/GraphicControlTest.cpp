// The graphic control's picture (the screen under it) and its canvas:
// resizing keeps what is shown, a repaint lays the parent's background
// before the control paints, and rectangles keep to their outline and to
// the picture.

#include "GraphicControl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Picture tells these three apart by equality, so they must stay distinct. No test sets the
// background, so its value has to match what a control lays by default.
constexpr uint32_t Pen = 0x0000FF;
constexpr uint32_t Brush = 0x00FF00;
constexpr uint32_t Background = 0x808080;

// Paint draws nothing, so after a repaint the picture shows just what was laid before it.
class TCountingControl : public TGraphicControl {
public:
    void Paint() override { ++Paints; }
    int Paints = 0;
};

// The picture as text, one character per pixel: P pen, B brush, . the
// background, ? anything else.
std::vector<std::string> Picture(const TGraphicControl& Control)
{
    // Lines run from the top down, so the expected strings read as the picture looks.
    std::vector<std::string> Lines;
    for (int32_t Line = 0; Line < Control.Screen().Rows(); ++Line) {
        std::string Text;
        for (int32_t X = 0; X < Control.Screen().Width; ++X) {
            const uint32_t Rgb = GetPixelRgb(Control.Screen(), X, Line);
            Text += Rgb == Pen ? 'P' : Rgb == Brush ? 'B' : Rgb == Background ? '.' : '?';
        }
        Lines.push_back(Text);
    }
    return Lines;
}

TEST(GraphicControl, ResizeKeepsTheTopLeftPictureAndFillsNewAreaWithTheBackground)
{
    TGraphicControl Control;
    EXPECT_EQ(Control.Screen().Width, 1) << "a control of no size still has a picture";
    Control.SetBounds(3, 2);
    Control.Canvas().FillRect(0, 0, 3, 2, Pen);
    // Growing from 3 x 2 to 4 x 3 adds one column and one row, and just these show the background.
    Control.SetBounds(4, 3);
    EXPECT_EQ(Picture(Control), std::vector<std::string>({"PPP.", "PPP.", "...."}));
    Control.SetBounds(2, 1);
    EXPECT_EQ(Picture(Control), std::vector<std::string>({"PP"}));
    // Negative sizes count as zero.
    Control.SetBounds(-5, -5);
    EXPECT_EQ(Control.Width(), 0);
    EXPECT_EQ(Control.Height(), 0);
}

TEST(GraphicControl, RepaintLaysTheBackgroundThenPaintsOnlyWhenVisible)
{
    TCountingControl Control;
    Control.SetBounds(2, 2);
    // Filled with the pen's colour first, so that the background laid by the repaint can be told
    // from what was there.
    Control.Canvas().FillRect(0, 0, 2, 2, Pen);
    Control.Repaint();
    EXPECT_EQ(Control.Paints, 1);
    EXPECT_EQ(Picture(Control), std::vector<std::string>({"..", ".."}));
    // A hidden control's repaint must not reach Paint: the count stays at 1.
    Control.SetVisible(false);
    Control.Repaint();
    EXPECT_EQ(Control.Paints, 1);
}

// X2 and Y2 lie just outside the rectangle: 1, 0, 5, 4 covers columns 1 to 4 and rows 0 to 3.
struct TRectangleCase {
    const char* Name;
    TPenStyle PenStyle;
    TBrushStyle BrushStyle;
    int32_t X1, Y1, X2, Y2;
    std::vector<std::string> Picture;  // of a 6 x 4 control
};

void PrintTo(const TRectangleCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// A clear pen still keeps its one-pixel outline free: 0, 0, 4, 4 fills just columns 1 and 2 of
// rows 1 and 2. In the clipped case the left, top and right edges fall outside the picture, so row
// 2, the bottom edge, is all that shows of the pen.
const TRectangleCase RectangleCases[] = {
    {"SolidPenAndBrush", TPenStyle::psSolid, TBrushStyle::bsSolid, 1, 0, 5, 4,
     {".PPPP.", ".PBBP.", ".PBBP.", ".PPPP."}},
    {"ClearBrushKeepsTheInside", TPenStyle::psSolid, TBrushStyle::bsClear, 0, 0, 4, 3,
     {"PPPP..", "P..P..", "PPPP..", "......"}},
    {"ClearPenFillsOnlyTheInside", TPenStyle::psClear, TBrushStyle::bsSolid, 0, 0, 4, 4,
     {"......", ".BB...", ".BB...", "......"}},
    {"OnePixel", TPenStyle::psSolid, TBrushStyle::bsSolid, 2, 1, 3, 2,
     {"......", "..P...", "......", "......"}},
    {"ClippedAtEveryEdge", TPenStyle::psSolid, TBrushStyle::bsSolid, -2, -1, 9, 3,
     {"BBBBBB", "BBBBBB", "PPPPPP", "......"}},
};

class CanvasRectangle : public testing::TestWithParam<TRectangleCase> {};

TEST_P(CanvasRectangle, OutlineWithThePenInsideWithTheBrush)
{
    const TRectangleCase& Case = GetParam();
    TGraphicControl Control;
    // The size must match the expected strings, which cover the whole control and so also catch
    // pixels drawn outside the rectangle.
    Control.SetBounds(6, 4);
    TCanvas& Canvas = Control.Canvas();
    Canvas.Pen = {Case.PenStyle, Pen};
    Canvas.Brush = {Case.BrushStyle, Brush};
    Canvas.Rectangle(Case.X1, Case.Y1, Case.X2, Case.Y2);
    EXPECT_EQ(Picture(Control), Case.Picture);
}

// The names become part of the test names, so each must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasRectangle, testing::ValuesIn(RectangleCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
