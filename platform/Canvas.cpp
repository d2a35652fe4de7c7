/*
 * Draws outlines, fills and text on a device context. Pixels and boxes both end in FillSolidRect,
 * and an outline is plotted pixel by pixel through the pen's pattern. Glyphs are left to one
 * renderer shared by every canvas, which SetTextRenderer replaces.
 */
#include "Canvas.h"

namespace {

TTextRenderer& Renderer()
{
    static TTextRenderer Current;
    return Current;
}

// Whether the pen draws the pixel at position Step along a line.
bool PenOn(TPenStyle Style, int64_t Step)
{
    switch (Style) {
    case TPenStyle::psSolid: return true;
    case TPenStyle::psClear: return false;
    case TPenStyle::psDash: return Step % 24 < 18;
    case TPenStyle::psDot: return Step % 6 < 3;
    case TPenStyle::psDashDot: return Step % 24 < 9 || (Step % 24 >= 15 && Step % 24 < 18);
    case TPenStyle::psDashDotDot: {
        // dash, gap, dot, gap, dot, gap
        const int64_t Phase = Step % 24;
        return Phase < 9 || (Phase >= 12 && Phase < 15) || (Phase >= 18 && Phase < 21);
    }
    }
    return true;
}

}  // namespace

void SetTextRenderer(TTextRenderer NewRenderer)
{
    Renderer() = std::move(NewRenderer);
}

void TCanvas::SetPixel(int32_t X, int32_t Y, uint32_t Color)
{
    FillRect(X, Y, X + 1, Y + 1, Color);
}

void TCanvas::FillRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, uint32_t Color)
{
    FillSolidRect(FHandle, X1, Y1, X2 - X1, Y2 - Y1, Color);
}

void TCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    // The fill stays one pixel inside the outline, so a clear pen leaves the border pixels as they
    // were.
    if (Brush.Style == TBrushStyle::bsSolid)
        FillRect(X1 + 1, Y1 + 1, X2 - 1, Y2 - 1, Brush.Color);
    if (Pen.Style == TPenStyle::psClear || X2 <= X1 || Y2 <= Y1)
        return;
    // Walk the outline clockwise so the pattern runs on around the corners.
    int64_t Step = 0;
    const auto Plot = [&](int32_t X, int32_t Y) {
        if (PenOn(Pen.Style, Step++))
            SetPixel(X, Y, Pen.Color);
    };
    // From (0, 0) to (3, 3) each side plots 2 pixels and leaves its last to the next side: 8 in
    // all, no corner drawn twice.
    for (int32_t X = X1; X < X2 - 1; ++X) Plot(X, Y1);
    for (int32_t Y = Y1; Y < Y2 - 1; ++Y) Plot(X2 - 1, Y);
    for (int32_t X = X2 - 1; X > X1; --X) Plot(X, Y2 - 1);
    for (int32_t Y = Y2 - 1; Y > Y1; --Y) Plot(X1, Y);
    // A single pixel leaves all four loops empty, so it is plotted here.
    if (X2 - X1 == 1 && Y2 - Y1 == 1)
        Plot(X1, Y1);
}

void TCanvas::TextOut(int32_t X, int32_t Y, const std::string& Text)
{
    LastText = {X, Y, Text, Brush.Style == TBrushStyle::bsSolid};
    ++TextOutCount;
    const TTextRenderer& Current = Renderer();
    // The box goes down before the glyphs: drawing is immediate, so painted later it would cover
    // them.
    if (Brush.Style == TBrushStyle::bsSolid) {
        int32_t Width = 0, Height = 0;
        if (Current.Measure)
            Current.Measure(*this, Text, Width, Height);
        FillRect(X, Y, X + Width, Y + Height, Brush.Color);
    }
    if (Current.Draw)
        Current.Draw(*this, X, Y, Text);
}
