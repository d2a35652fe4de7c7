/*
 * Owns a memory DC with a 32-bit picture selected into it, and replaces that picture at each
 * change of size. Setters that change something tell the host through OnBoundsChanged; size and
 * visibility also invalidate. None of them paints: drawing waits until Repaint fills the
 * background and calls Paint.
 */
#include "GraphicControl.h"

#include <algorithm>
#include <cstring>

TGraphicControl::TGraphicControl()
{
    FScreenDC = CreateCompatibleDC(nullptr);
    FScreenDC->OnDrawn = [this](const TArea& Area) {
        if (OnScreenChanged)
            OnScreenChanged(Area);
    };
    FCanvas = std::make_unique<TCanvas>(FScreenDC);
    MakeScreen(0, 0);
}

TGraphicControl::~TGraphicControl()
{
    // The DC goes first, because GDI does not delete a bitmap that is still selected into one.
    DeleteDC(FScreenDC);
    DeleteObject(FScreen);
}

void TGraphicControl::MakeScreen(int32_t Width, int32_t Height)
{
    // A control of no size still owns a one-pixel picture, so drawing needs
    // no special case.
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = 40;
    Info.bmiHeader.biWidth = std::max(Width, 1);
    // A negative height makes the rows run top-down, so row 0 is the top line.
    Info.bmiHeader.biHeight = -std::max(Height, 1);
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;
    HBITMAP Screen = CreateDIBSection(FScreenDC, &Info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    if (!Screen)  // too large to hold: keep a minimal picture
        return MakeScreen(1, 1);
    for (int32_t Line = 0; Line < Screen->Rows(); ++Line) {
        auto* Row = reinterpret_cast<uint32_t*>(Screen->PictureRow(Line));
        std::fill(Row, Row + Screen->Width, ParentColor);
    }
    if (FScreen) {
        // Going from 100x50 to 60x80 copies 60 columns (240 bytes) of 50 rows; rows 50 to 79 keep
        // ParentColor.
        const int32_t Columns = std::min(FScreen->Width, Screen->Width);
        for (int32_t Line = 0; Line < std::min(FScreen->Rows(), Screen->Rows()); ++Line)
            std::memcpy(Screen->PictureRow(Line), FScreen->PictureRow(Line), size_t(Columns) * 4);
    }
    SelectObject(FScreenDC, Screen);
    DeleteObject(FScreen);
    FScreen = Screen;
    ++FScreenGeneration;
}

void TGraphicControl::SetBounds(int32_t Width, int32_t Height)
{
    Width = std::max(Width, 0);
    Height = std::max(Height, 0);
    if (Width == FWidth && Height == FHeight)
        return;
    FWidth = Width;
    FHeight = Height;
    MakeScreen(Width, Height);
    if (OnBoundsChanged)
        OnBoundsChanged();
    Invalidate();
}

void TGraphicControl::SetAlign(TAlign Value)
{
    if (Value == FAlign)
        return;
    FAlign = Value;
    if (OnBoundsChanged)
        OnBoundsChanged();
}

void TGraphicControl::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    FVisible = Value;
    if (OnBoundsChanged)
        OnBoundsChanged();
    Invalidate();
}

void TGraphicControl::Invalidate()
{
    ++FInvalidateCount;
    if (OnInvalidate)
        OnInvalidate();
}

void TGraphicControl::InvalidateWindow()
{
    Invalidate();
}

void TGraphicControl::Repaint()
{
    // Raised before Paint runs, so a Paint that compares generations sees that its earlier drawing
    // is gone.
    ++FScreenGeneration;
    // Uses the picture's own size, which differs from FWidth and FHeight after the one-pixel
    // fallback.
    FillSolidRect(FScreenDC, 0, 0, FScreen->Width, FScreen->Rows(), ParentColor);
    if (FVisible)
        Paint();
}
