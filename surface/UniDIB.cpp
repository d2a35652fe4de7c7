/*
 * Wraps a DIB section selected into its own memory DC, so the picture can be written through Bits
 * or the pixel slots and copied out from MemDC. The constructor settles size, depth and row
 * layout, creates the bitmap and binds the routines for its format. Surfaces of up to 8 bits also
 * carry a palette: SetPalette fills the bitmap's colour table and a logical palette, which is
 * realized on the target DC after each copy.
 */
#include "UniDIB.h"

#include "Exceptions.h"

#include <cstdlib>
#include <cstring>

template <typename Result, typename... Args>
void TPixelSlot<Result (*)(TPixelMemory&, Args...)>::ThrowUnbound()
{
    throw EInvalidOperation("No pixel routine is bound for this surface format (16 bits with a layout above 3)");
}

// ThrowUnbound is defined here but called from the header, so each slot type is instantiated here
// for other files to link against.
template class TPixelSlot<TWritePixelRoutine>;
template class TPixelSlot<TReadPixelRoutine>;
template class TPixelSlot<TWriteNextRoutine>;
template class TPixelSlot<TReadNextRoutine>;

uint8_t DepthFor(uint8_t BitCount)
{
    // A request of 5 stops at 8; 25 passes every entry tried here and gets 32.
    for (int Index = 0; Index < 5; ++Index)
        if (BitDepths[Index] >= BitCount)
            return BitDepths[Index];
    return BitDepths[5];
}

TUniDIB::TUniDIB(int32_t Width, int32_t Height, uint8_t BitCount, uint8_t Layout16, TColourMasks Masks)
{
    MemDC = CreateCompatibleDC(nullptr);

    BITMAPINFOHEADER& Header = BitmapInfo.bmiHeader;
    Header.biSize = 40;
    // A zero or negative width becomes 1; a height keeps its sign, as a negative one means rows
    // stored top line first.
    Header.biWidth = Width > 0 ? Width : 1;
    Header.biHeight = Height != 0 ? Height : 1;
    Header.biPlanes = 1;
    Header.biBitCount = DepthFor(BitCount);
    Header.biCompression = BI_RGB;
    const bool Green6 = Header.biBitCount == 16 && Masks == TColourMasks::Rgb565;
    if (Green6) {
        Header.biCompression = BI_BITFIELDS;
        const uint32_t Rgb565[3] = {0xF800, 0x07E0, 0x001F};
        std::memcpy(BitmapInfo.bmiColors, Rgb565, sizeof Rgb565);
    }

    if (BitCount <= 8) {
        ColorCount = 1u << Header.biBitCount;
        ColorUsage = DIB_PAL_COLORS;
    } else {
        ColorUsage = DIB_RGB_COLORS;
    }

    // Sizes are computed in 64 bits; a picture too large for 32 bits gets no
    // pixel memory, as when the platform cannot create it.
    const int64_t Rows = Header.biHeight < 0 ? -int64_t(Header.biHeight) : Header.biHeight;
    // Rows are padded to whole 32-bit words: 10 pixels of 24 bits need 240 bits, (240 + 31) / 32 =
    // 8 words, so 32 bytes.
    const int64_t RowBytes = (int64_t(Header.biWidth) * Header.biBitCount + 31) / 32 * 4;
    if (RowBytes * Rows <= INT32_MAX) {
        Stride = static_cast<int32_t>(RowBytes);
        ImageSize = static_cast<int32_t>(RowBytes * Rows);
    }

    void* PixelMemory = nullptr;
    Bitmap = CreateDIBSection(MemDC, &BitmapInfo, ColorUsage, &PixelMemory, nullptr, 0);
    Bits = static_cast<uint8_t*>(PixelMemory);

    const TPixelRoutines* Routines = Green6 ? nullptr : PixelRoutinesFor(Header.biBitCount, Layout16);
    if (Routines) {
        WritePixel.Bind(this, Routines->WritePixel);
        ReadPixel.Bind(this, Routines->ReadPixel);
        WriteNext.Bind(this, Routines->WriteNext);
        ReadNext.Bind(this, Routines->ReadNext);
    }

    SelectObject(MemDC, Bitmap);
}

TUniDIB::~TUniDIB()
{
    // The DC goes first, since GDI does not delete a bitmap still selected into one.
    DeleteDC(MemDC);
    DeleteObject(Bitmap);
    if (Palette)
        DeleteObject(Palette);
}

void TUniDIB::Draw(HDC DC, int32_t X, int32_t Y)
{
    DrawPart(DC, X, Y, TArea{0, 0, PictureWidth(), PictureHeight()});
}

void TUniDIB::DrawPart(HDC DC, int32_t X, int32_t Y, const TArea& Part)
{
    // Part moves source and target alike: with X = 100, a Part starting at column 10 lands at
    // column 110.
    BitBlt(DC, X + Part.Left, Y + Part.Top, Part.Right - Part.Left, Part.Bottom - Part.Top, MemDC, Part.Left, Part.Top,
           SRCCOPY);
    RealizeAfterCopy(DC);
}

void TUniDIB::StretchDraw(HDC DC, int32_t X, int32_t Y, int32_t W, int32_t H)
{
    StretchBlt(DC, X, Y, W, H, MemDC, 0, 0, PictureWidth(), PictureHeight(), SRCCOPY);
    RealizeAfterCopy(DC);
}

void TUniDIB::ZoomDraw(HDC DC, int32_t X, int32_t Y, int32_t Zoom, int32_t Rows, std::span<const TArea> Parts)
{
    ZoomBlt(DC, X, Y, Zoom, Rows, MemDC, Parts);
    RealizeAfterCopy(DC);
}

void TUniDIB::RealizeAfterCopy(HDC DC)
{
    if (ColorUsage != DIB_PAL_COLORS)
        return;
    HPALETTE Previous = SelectPalette(DC, Palette, false);
    RealizePalette(DC);
    SelectPalette(DC, Previous, true);
}

void TUniDIB::SetPalette(TPaletteBlock Block)
{
    if (ColorUsage != DIB_PAL_COLORS)
        return;

    RGBQUAD Table[256];
    LOGPALETTE Logical;
    Logical.palVersion = 0x300;
    Logical.palNumEntries = static_cast<uint16_t>(ColorCount);
    for (uint32_t Index = 0; Index < ColorCount; ++Index) {
        const PALETTEENTRY& Entry = Block.palPalEntry[Index];
        // RGBQUAD lists blue first, PALETTEENTRY red first.
        Table[Index] = RGBQUAD{Entry.peBlue, Entry.peGreen, Entry.peRed, Entry.peFlags};
        Logical.palPalEntry[Index] = Entry;
    }

    // OldPalette goes back into MemDC first, so that Palette is no longer selected when it is
    // deleted.
    SelectPalette(MemDC, OldPalette, false);
    if (Palette)
        DeleteObject(Palette);
    Palette = CreatePalette(&Logical);
    SetDIBColorTable(MemDC, 0, ColorCount, Table);
    OldPalette = SelectPalette(MemDC, Palette, false);
}
