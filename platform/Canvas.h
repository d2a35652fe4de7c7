#pragma once
// TCanvas: drawing onto a device context with a pen, a brush and a font.
// Drawing is immediate: it changes the pixels of the context's bitmap at once.

#include "Gdi.h"

#include <cstdint>
#include <functional>
#include <string>

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum class TBrushStyle { bsSolid, bsClear };

struct TPen {
    TPenStyle Style = TPenStyle::psSolid;
    uint32_t Color = 0x000000;  // 0x00RRGGBB
};

struct TBrush {
    TBrushStyle Style = TBrushStyle::bsSolid;
    uint32_t Color = 0xFFFFFF;
};

struct TFont {
    std::string Name = "Sans Serif";
    int Size = 8;  // points
    uint32_t Color = 0x000000;
};

class TCanvas;

// Rasterises text; the host installs one (the Qt half does). Without one,
// TextOut paints only the background box a solid brush gives.
struct TTextRenderer {
    // Size of Text in pixels in the canvas's font.
    std::function<void(const TCanvas& Canvas, const std::string& Text, int32_t& Width, int32_t& Height)> Measure;
    // Draws Text's glyphs with their top-left corner at (X, Y).
    std::function<void(TCanvas& Canvas, int32_t X, int32_t Y, const std::string& Text)> Draw;
};
void SetTextRenderer(TTextRenderer Renderer);

class TCanvas {
public:
    explicit TCanvas(HDC Handle) : FHandle(Handle) {}

    HDC Handle() const { return FHandle; }
    TPen Pen;
    TBrush Brush;
    TFont Font;

    // The rectangle's outline from (X1, Y1) to (X2 - 1, Y2 - 1) with the pen,
    // its inside filled with the brush.
    void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    // Text with its top-left corner at (X, Y); a solid brush paints a box
    // behind it, a clear one leaves the background.
    void TextOut(int32_t X, int32_t Y, const std::string& Text);
    void FillRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, uint32_t Color);
    void SetPixel(int32_t X, int32_t Y, uint32_t Color);

    // What TextOut was last asked to draw, for hosts without a renderer.
    struct TTextRecord {
        int32_t X = 0, Y = 0;
        std::string Text;
        bool Opaque = false;
    } LastText;
    int TextOutCount = 0;

private:
    HDC FHandle;
};
