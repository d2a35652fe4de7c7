#pragma once
// The graphics calls the surface and the player make, over pixel buffers in
// memory. A device context draws onto the DIB section selected into it; the
// "screen" under a control is such a buffer too (32 bits, top-down), so one
// set of copy routines serves every direction. The display is true colour:
// palette calls keep their bookkeeping and realise nothing.
//
// Live objects are counted per kind, so a test can say "exactly one palette
// alive".

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

struct BITMAPINFOHEADER {
    uint32_t biSize = 0;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 0;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};

struct RGBQUAD {
    uint8_t rgbBlue = 0;
    uint8_t rgbGreen = 0;
    uint8_t rgbRed = 0;
    uint8_t rgbReserved = 0;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[256];
};

struct PALETTEENTRY {
    uint8_t peRed = 0;
    uint8_t peGreen = 0;
    uint8_t peBlue = 0;
    uint8_t peFlags = 0;
};

// A logical palette of up to 256 entries; palNumEntries says how many count.
struct LOGPALETTE {
    uint16_t palVersion = 0;
    uint16_t palNumEntries = 0;
    PALETTEENTRY palPalEntry[256];
};

constexpr uint32_t BI_RGB = 0;
// 16 bits: three colour masks, as 32-bit words, take the colour table's
// place. Red 0xF800, green 0x07E0, blue 0x001F (5-6-5) and the 5-5-5 of
// BI_RGB are the masks taken.
constexpr uint32_t BI_BITFIELDS = 3;
constexpr uint32_t DIB_RGB_COLORS = 0;
constexpr uint32_t DIB_PAL_COLORS = 1;
constexpr uint32_t SRCCOPY = 0x00CC0020;

// Largest pixel memory one DIB section may have; larger requests fail as
// the platform's allocation would.
constexpr int64_t MaxDibSectionBytes = int64_t(1) << 30;

enum class TGdiKind { Bitmap, Palette, DeviceContext };

class TGdiObject {
public:
    explicit TGdiObject(TGdiKind Kind);
    virtual ~TGdiObject();
    TGdiObject(const TGdiObject&) = delete;
    TGdiObject& operator=(const TGdiObject&) = delete;

    TGdiKind Kind() const { return FKind; }
    int SelectCount = 0;   // device contexts it is selected into
    bool Stock = false;    // stock objects are never deleted

private:
    TGdiKind FKind;
};

// A device-independent bitmap with its own pixel memory.
class TDibSection final : public TGdiObject {
public:
    TDibSection(int32_t Width, int32_t Height, uint16_t BitCount);
    ~TDibSection() override;

    int32_t Width;         // pixels, at least 1
    int32_t Height;        // rows, as given: positive means bottom-up
    uint16_t BitCount;     // 1, 4, 8, 16, 24 or 32
    bool Green6 = false;   // 16 bits: 5-6-5 rather than 5-5-5
    int32_t Stride;        // bytes per row, a multiple of 4
    uint8_t* Bits;         // pixel memory, zeroed at creation
    std::array<RGBQUAD, 256> ColorTable{};  // for 1, 4 and 8 bits

    int32_t Rows() const { return Height < 0 ? -Height : Height; }
    bool TopDown() const { return Height < 0; }
    // The row that shows picture line Line (0 = top).
    uint8_t* PictureRow(int32_t Line) const
    {
        const int32_t Row = TopDown() ? Line : Rows() - 1 - Line;
        return Bits + static_cast<ptrdiff_t>(Row) * Stride;
    }
};

class TPalette final : public TGdiObject {
public:
    explicit TPalette(const LOGPALETTE& Source);
    LOGPALETTE Entries;
};

// A part of a picture: columns Left .. Right - 1 of its lines Top ..
// Bottom - 1, lines counted from the top as PictureRow counts them.
struct TArea {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    bool Empty() const { return Left >= Right || Top >= Bottom; }
    // Grows to take in Other as well.
    void Include(const TArea& Other)
    {
        if (Other.Empty())
            return;
        if (Empty()) {
            *this = Other;
            return;
        }
        Left = Other.Left < Left ? Other.Left : Left;
        Top = Other.Top < Top ? Other.Top : Top;
        Right = Other.Right > Right ? Other.Right : Right;
        Bottom = Other.Bottom > Bottom ? Other.Bottom : Bottom;
    }
};

class TDeviceContext final : public TGdiObject {
public:
    TDeviceContext();
    ~TDeviceContext() override;

    TDibSection* Bitmap = nullptr;  // what it draws on
    TPalette* Palette = nullptr;    // selected logical palette
    // Called after something has been drawn onto this context, with the
    // part of its picture that the drawing may have changed.
    std::function<void(const TArea&)> OnDrawn;
    void Drawn(const TArea& Area) const
    {
        if (OnDrawn)
            OnDrawn(Area);
    }
    // Anywhere in the picture.
    void Drawn() const
    {
        if (OnDrawn && Bitmap)
            OnDrawn(TArea{0, 0, Bitmap->Width, Bitmap->Rows()});
    }
};

using HGDIOBJ = TGdiObject*;
using HBITMAP = TDibSection*;
using HPALETTE = TPalette*;
using HDC = TDeviceContext*;

// Number of live objects of a kind (stock objects not counted).
int GdiObjectCount(TGdiKind Kind);

HPALETTE GetDefaultPalette();

HDC CreateCompatibleDC(HDC Reference);
bool DeleteDC(HDC DC);
HBITMAP CreateDIBSection(HDC DC, const BITMAPINFO* Info, uint32_t Usage, void** Bits, void* Section, uint32_t Offset);
HGDIOBJ SelectObject(HDC DC, HGDIOBJ Object);
// Deleting an object that is still selected somewhere fails, as it does in
// the graphics calls these stand in for.
bool DeleteObject(HGDIOBJ Object);

bool BitBlt(HDC Dest, int32_t X, int32_t Y, int32_t Width, int32_t Height, HDC Source, int32_t SourceX,
            int32_t SourceY, uint32_t Rop);
// Nearest-pixel scaling of the source rectangle into the destination one:
// each destination column and row takes the source one under its left or
// top edge (StretchSourceOffset).
bool StretchBlt(HDC Dest, int32_t X, int32_t Y, int32_t Width, int32_t Height, HDC Source, int32_t SourceX,
                int32_t SourceY, int32_t SourceWidth, int32_t SourceHeight, uint32_t Rop);
// Whole-pixel zoom: the source picture, its top-left corner at (X, Y), shows
// each of its columns as Zoom columns and spreads its rows over Rows rows,
// each of which shows the source line under its centre (NearestSourceLine).
// Only what shows the source's Parts is drawn, and the destination hears of
// it once. Each source pixel is written as one run of Zoom pixels, and a
// row that shows the same line as the row above it is a copy of that row.
bool ZoomBlt(HDC Dest, int32_t X, int32_t Y, int32_t Zoom, int32_t Rows, HDC Source, std::span<const TArea> Parts);
// The source column (row) that the destination column (row) Offset of a
// stretch shows, both counted from their rectangles' edges.
inline int64_t StretchSourceOffset(int64_t Offset, int32_t SourceSize, int32_t Size)
{
    return Offset * SourceSize / Size;
}
// The source line that row Row of a picture of SourceRows lines spread over
// Rows rows shows.
inline int32_t NearestSourceLine(int64_t Row, int32_t SourceRows, int32_t Rows)
{
    return static_cast<int32_t>((2 * Row + 1) * SourceRows / (2 * int64_t(Rows)));
}
// Fills a rectangle of the context's picture with one colour (0x00RRGGBB).
bool FillSolidRect(HDC DC, int32_t X, int32_t Y, int32_t Width, int32_t Height, uint32_t Rgb);
// Fills the bitmap from packed rows, top line first, each row
// ceil(Width * BitCount / 8) bytes with no padding; returns the bytes used.
int32_t SetBitmapBits(HBITMAP Bitmap, uint32_t Count, const void* Bits);
// Copies only picture lines First .. First + Count - 1 from packed rows that
// start with line First.
int32_t SetBitmapLines(HBITMAP Bitmap, int32_t First, int32_t Count, const void* Bits);
// Copies Count pixels into picture line Line from column Left on, from Bits
// (the first of them); for bitmaps of whole bytes per pixel (8 bits or more).
// Returns the bytes copied.
int32_t SetBitmapSpan(HBITMAP Bitmap, int32_t Line, int32_t Left, int32_t Count, const void* Bits);
// A hint that SetBitmapSpan will soon write that span: its bytes are asked
// for now, so that they arrive while other work goes on. Changes nothing.
void PrefetchBitmapSpan(HBITMAP Bitmap, int32_t Line, int32_t Left, int32_t Count);
uint32_t SetDIBColorTable(HDC DC, uint32_t Start, uint32_t Count, const RGBQUAD* Colors);

HPALETTE CreatePalette(const LOGPALETTE* Palette);
HPALETTE SelectPalette(HDC DC, HPALETTE Palette, bool ForceBackground);
uint32_t RealizePalette(HDC DC);
bool UpdateColors(HDC DC);

// Reading back, for the clipboard, the host widget and tests: the colour of
// a picture pixel as 0x00RRGGBB.
uint32_t GetPixelRgb(const TDibSection& Bitmap, int32_t X, int32_t Line);
