#pragma once
// TUniDIB: an off-screen device-independent bitmap of 1 to 32 bits per pixel
// with a colour table and a logical palette, drawn unscaled or stretched.
// It is created in its final shape; to change size or depth, make a new one.

#include "Gdi.h"
#include "PixelRoutines.h"

#include <cstdint>

class TUniDIB;

// A routine bound to its surface, callable as one. An unbound slot throws
// EInvalidOperation when called.
template <typename Routine>
class TPixelSlot;

template <typename Result, typename... Args>
class TPixelSlot<Result (*)(TPixelMemory&, Args...)> {
public:
    using TRoutine = Result (*)(TPixelMemory&, Args...);

    void Bind(TPixelMemory* Object, TRoutine Routine)
    {
        FObject = Object;
        FRoutine = Routine;
    }
    bool Bound() const { return FRoutine != nullptr; }
    Result operator()(Args... Arguments) const
    {
        if (!FRoutine)
            ThrowUnbound();
        return FRoutine(*FObject, Arguments...);
    }

private:
    [[noreturn]] static void ThrowUnbound();
    TPixelMemory* FObject = nullptr;
    TRoutine FRoutine = nullptr;
};

// The palette block a surface takes: the shape of a 256-entry LOGPALETTE.
using TPaletteBlock = LOGPALETTE;

constexpr uint8_t BitDepths[6] = {1, 4, 8, 16, 24, 32};

// How a 16-bit surface shows its words: 5-5-5 (bit 15 unused), or 5-6-5 by
// colour masks. The pixel routines know 5-5-5 words only: a 5-6-5 surface
// gets none bound, and is written as a whole (SetBitmapBits, spans).
enum class TColourMasks : uint8_t { Rgb555, Rgb565 };

class TUniDIB : public TPixelMemory {
public:
    TUniDIB(int32_t Width, int32_t Height, uint8_t BitCount, uint8_t Layout16,
            TColourMasks Masks = TColourMasks::Rgb555);
    ~TUniDIB();
    TUniDIB(const TUniDIB&) = delete;
    TUniDIB& operator=(const TUniDIB&) = delete;

    void Draw(HDC DC, int32_t X, int32_t Y);
    // Only Part of the picture, where Draw would put it.
    void DrawPart(HDC DC, int32_t X, int32_t Y, const TArea& Part);
    void StretchDraw(HDC DC, int32_t X, int32_t Y, int32_t W, int32_t H);
    // Parts of the picture zoomed by whole pixels, with the picture's
    // top-left corner at (X, Y): each column Zoom columns wide, the rows
    // spread over Rows rows by the nearest line (ZoomBlt).
    void ZoomDraw(HDC DC, int32_t X, int32_t Y, int32_t Zoom, int32_t Rows, std::span<const TArea> Parts);
    void SetPalette(TPaletteBlock Block);

    BITMAPINFO BitmapInfo{};
    HBITMAP Bitmap = nullptr;
    HDC MemDC = nullptr;
    HPALETTE Palette = nullptr;
    int32_t ImageSize = 0;
    uint32_t ColorUsage = 0;
    uint32_t ColorCount = 0;
    HPALETTE OldPalette = nullptr;

    TPixelSlot<TWritePixelRoutine> WritePixel;
    TPixelSlot<TReadPixelRoutine> ReadPixel;
    TPixelSlot<TWriteNextRoutine> WriteNext;
    TPixelSlot<TReadNextRoutine> ReadNext;

    // Picture size in pixels.
    int32_t PictureWidth() const { return BitmapInfo.bmiHeader.biWidth; }
    int32_t PictureHeight() const
    {
        const int32_t Height = BitmapInfo.bmiHeader.biHeight;
        return Height < 0 ? -Height : Height;
    }

private:
    void RealizeAfterCopy(HDC DC);
};

// The allowed depth for a requested bit count: the first of the first five
// entries of BitDepths not below it, else 32.
uint8_t DepthFor(uint8_t BitCount);
