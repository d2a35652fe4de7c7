/*
 * Keeps bitmaps, palettes and contexts as heap objects and draws by copying pixels between bitmaps
 * in memory. The drawing calls clip to the pictures, convert pixels through 0x00RRGGBB values
 * unless a quicker path fits, and then report the changed area once through the destination
 * context. Calls that write straight into a bitmap, such as SetBitmapLines, know no context and
 * report nothing, so a redraw after them is up to the caller. Selection goes through SelectInto,
 * whose counts let DeleteObject refuse a bitmap or palette still in use; a context does not own
 * what it selects.
 */
#include "Gdi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

int& LiveCount(TGdiKind Kind)
{
    static int Counts[3] = {0, 0, 0};
    return Counts[static_cast<int>(Kind)];
}

// Rounds a row up to whole 32-bit words. Five pixels of 24 bits are 120 bits: (120 + 31) / 32 = 4
// words, so 16 bytes, one of them padding.
int64_t StrideFor(int64_t Width, int64_t BitCount)
{
    return (Width * BitCount + 31) / 32 * 4;
}

bool ValidDepth(uint16_t BitCount)
{
    return BitCount == 1 || BitCount == 4 || BitCount == 8 || BitCount == 16 || BitCount == 24 || BitCount == 32;
}

// Zero above 8 bits, which makes the loops and copies over the colour table do nothing for bitmaps
// that have none.
uint32_t ColorCountOf(const TDibSection& Bitmap)
{
    return Bitmap.BitCount <= 8 ? 1u << Bitmap.BitCount : 0;
}

uint32_t QuadToRgb(const RGBQUAD& Quad)
{
    return (uint32_t(Quad.rgbRed) << 16) | (uint32_t(Quad.rgbGreen) << 8) | Quad.rgbBlue;
}

// Colour index of pixel X in an indexed row.
uint32_t ReadIndex(const uint8_t* Row, uint16_t BitCount, int32_t X)
{
    switch (BitCount) {
    // The leftmost pixel is the top bit of its byte: pixel 10 is in byte 1, shifted down by 7 - 2
    // = 5.
    case 1: return (Row[X >> 3] >> (7 - (X & 7))) & 1u;
    // Even pixels take the high half of the byte, odd ones the low half.
    case 4: return (X & 1) ? Row[X >> 1] & 0x0Fu : Row[X >> 1] >> 4;
    default: return Row[X];
    }
}

uint32_t ReadRgb(const TDibSection& Bitmap, const uint8_t* Row, int32_t X)
{
    switch (Bitmap.BitCount) {
    case 16: {
        // Each component widened to 8 bits by repeating its top bits, so
        // that full intensity stays full.
        const uint32_t Word = Row[2 * X] | (uint32_t(Row[2 * X + 1]) << 8);
        // 31 becomes 248 | 7 = 255 and 16 becomes 128 | 4 = 132; a plain shift would leave full
        // intensity at 248.
        const auto Expand = [](uint32_t Five) { return (Five << 3) | (Five >> 2); };
        if (Bitmap.Green6) {
            const uint32_t Green = (Word >> 5) & 63;
            return (Expand(Word >> 11) << 16) | (((Green << 2) | (Green >> 4)) << 8) | Expand(Word & 31);
        }
        return (Expand((Word >> 10) & 31) << 16) | (Expand((Word >> 5) & 31) << 8) | Expand(Word & 31);
    }
    // The bytes lie blue, green, red, so reading them low byte first already gives 0x00RRGGBB.
    case 24: return Row[3 * X] | (uint32_t(Row[3 * X + 1]) << 8) | (uint32_t(Row[3 * X + 2]) << 16);
    case 32: return Row[4 * X] | (uint32_t(Row[4 * X + 1]) << 8) | (uint32_t(Row[4 * X + 2]) << 16);
    default: return QuadToRgb(Bitmap.ColorTable[ReadIndex(Row, Bitmap.BitCount, X)]);
    }
}

// Searches the whole table for the smallest sum of squared channel differences. Only a strictly
// smaller distance replaces the best, so among equal entries the lowest index wins. With black at
// 0 and white at 1, 0x808080 is 3 * 128 * 128 = 49152 from black and 3 * 127 * 127 = 48387 from
// white, so it gives 1.
uint32_t NearestIndex(const TDibSection& Bitmap, uint32_t Rgb)
{
    uint32_t Best = 0;
    int64_t BestDistance = INT64_MAX;
    for (uint32_t Index = 0; Index < ColorCountOf(Bitmap); ++Index) {
        const uint32_t Entry = QuadToRgb(Bitmap.ColorTable[Index]);
        int64_t Distance = 0;
        for (int Shift = 0; Shift <= 16; Shift += 8) {
            const int64_t Delta = int64_t((Entry >> Shift) & 255) - int64_t((Rgb >> Shift) & 255);
            Distance += Delta * Delta;
        }
        if (Distance < BestDistance) {
            BestDistance = Distance;
            Best = Index;
        }
    }
    return Best;
}

void WriteRgb(const TDibSection& Bitmap, uint8_t* Row, int32_t X, uint32_t Rgb)
{
    switch (Bitmap.BitCount) {
    case 16: {
        // Keeps the top bits of each channel and drops the rest. In 5-6-5, 0xFF8040 gives red 31,
        // green 32 and blue 8, which is 0xF800 | 0x0400 | 0x0008 = 0xFC08.
        const uint32_t Word = Bitmap.Green6
                                  ? (((Rgb >> 19) & 31) << 11) | (((Rgb >> 10) & 63) << 5) | ((Rgb >> 3) & 31)
                                  : (((Rgb >> 19) & 31) << 10) | (((Rgb >> 11) & 31) << 5) | ((Rgb >> 3) & 31);
        Row[2 * X] = uint8_t(Word);
        Row[2 * X + 1] = uint8_t(Word >> 8);
        return;
    }
    case 24:
        Row[3 * X] = uint8_t(Rgb);
        Row[3 * X + 1] = uint8_t(Rgb >> 8);
        Row[3 * X + 2] = uint8_t(Rgb >> 16);
        return;
    case 32:
        Row[4 * X] = uint8_t(Rgb);
        Row[4 * X + 1] = uint8_t(Rgb >> 8);
        Row[4 * X + 2] = uint8_t(Rgb >> 16);
        // Zero here matches the top byte of the Lookup values, so the slow and the quick path
        // write the same 32-bit pixel.
        Row[4 * X + 3] = 0;
        return;
    default: {
        const uint32_t Index = NearestIndex(Bitmap, Rgb);
        if (Bitmap.BitCount == 8) {
            Row[X] = uint8_t(Index);
        } else if (Bitmap.BitCount == 4) {
            // Two pixels share the byte, so only this pixel's half is cleared and set; the
            // neighbour must survive. The 1-bit case below does the same with single bits.
            const int Shift = (X & 1) ? 0 : 4;
            Row[X >> 1] = uint8_t((Row[X >> 1] & ~(0x0F << Shift)) | (Index << Shift));
        } else {
            const int Bit = 7 - (X & 7);
            Row[X >> 3] = uint8_t((Row[X >> 3] & ~(1 << Bit)) | (Index << Bit));
        }
    }
    }
}

// The colour masks of a 16-bit BI_BITFIELDS bitmap: 5-6-5 or 5-5-5.
bool TakeColourMasks(TDibSection& Bitmap, const BITMAPINFO& Info)
{
    uint32_t Masks[3];
    // The masks lie where the colour table would start, so they are copied out as raw 32-bit
    // words.
    std::memcpy(Masks, Info.bmiColors, sizeof Masks);
    if (Bitmap.BitCount != 16 || Masks[2] != 0x001F)
        return false;
    if (Masks[0] == 0xF800 && Masks[1] == 0x07E0)
        Bitmap.Green6 = true;
    // The 5-5-5 masks leave Green6 false, which is how ReadRgb and WriteRgb tell the two layouts
    // apart.
    return Bitmap.Green6 || (Masks[0] == 0x7C00 && Masks[1] == 0x03E0);
}

// The colour table as 32-bit pixels, for the common 8-bit to 32-bit copy.
std::array<uint32_t, 256> RgbLookup(const TDibSection& Bitmap)
{
    std::array<uint32_t, 256> Lookup{};
    for (size_t Index = 0; Index < Lookup.size(); ++Index)
        Lookup[Index] = QuadToRgb(Bitmap.ColorTable[Index]);
    return Lookup;
}

// Compares only the entries that A's depth can use, so both bitmaps must have the same depth. The
// bytes are compared as they are, rgbReserved included.
bool SameIndexedColors(const TDibSection& A, const TDibSection& B)
{
    return std::memcmp(A.ColorTable.data(), B.ColorTable.data(), ColorCountOf(A) * sizeof(RGBQUAD)) == 0;
}

// A run of pixels of one picture line, gathered from source columns. Columns
// is either null (consecutive columns from SourceX) or one column per pixel.
struct TRowCopy {
    const TDibSection& Source;
    const TDibSection& Dest;
    std::array<uint32_t, 256> Lookup;
    bool Direct;  // same format: whole bytes can be copied as they are

    // Built once per drawing call, so the table comparison and the lookup are not repeated for
    // each row. Depths below 8 bits are never Direct, because a run could start or end inside a
    // byte. Equal index values mean equal colours only when the tables agree; otherwise 8-bit
    // pixels go through their colour and NearestIndex.
    TRowCopy(const TDibSection& S, const TDibSection& D)
        : Source(S), Dest(D), Lookup(S.BitCount == 8 ? RgbLookup(S) : std::array<uint32_t, 256>{}),
          Direct(S.BitCount == D.BitCount && S.Green6 == D.Green6 && S.BitCount >= 8 &&
                 (S.BitCount > 8 || SameIndexedColors(S, D)))
    {
    }

    void Copy(const uint8_t* SourceRow, int32_t SourceX, uint8_t* DestRow, int32_t DestX, int32_t Count) const
    {
        if (Direct) {
            const int32_t Bytes = Source.BitCount / 8;
            // Source and destination may be the same bitmap, and then the two spans of a row can
            // overlap; memcpy would not allow that.
            std::memmove(DestRow + DestX * Bytes, SourceRow + SourceX * Bytes, size_t(Count) * Bytes);
        } else if (Source.BitCount == 8 && Dest.BitCount == 32) {
            // The stride is a multiple of 4, so every row starts on a 32-bit boundary and can be
            // written as whole words.
            auto* Out = reinterpret_cast<uint32_t*>(DestRow) + DestX;
            const uint8_t* In = SourceRow + SourceX;
            for (int32_t I = 0; I < Count; ++I)
                Out[I] = Lookup[In[I]];
        } else {
            for (int32_t I = 0; I < Count; ++I)
                WriteRgb(Dest, DestRow, DestX + I, ReadRgb(Source, SourceRow, SourceX + I));
        }
    }

    // Each column must already lie inside the source, since nothing is checked here. The columns
    // need not be neighbours, so Direct's block copy does not apply.
    void Gather(const uint8_t* SourceRow, const int32_t* Columns, uint8_t* DestRow, int32_t DestX,
                int32_t Count) const
    {
        if (Source.BitCount == 8 && Dest.BitCount == 32) {
            auto* Out = reinterpret_cast<uint32_t*>(DestRow) + DestX;
            for (int32_t I = 0; I < Count; ++I)
                Out[I] = Lookup[SourceRow[Columns[I]]];
        } else {
            for (int32_t I = 0; I < Count; ++I)
                WriteRgb(Dest, DestRow, DestX + I, ReadRgb(Source, SourceRow, Columns[I]));
        }
    }
};

// Keeps SelectCount equal to the number of context slots that hold the object, which DeleteObject
// relies on. Selecting the same object again takes one off and adds it back.
void Select(TGdiObject*& Slot, TGdiObject* Object)
{
    if (Slot)
        --Slot->SelectCount;
    Slot = Object;
    if (Slot)
        ++Slot->SelectCount;
}

// A T*& cannot bind to the TGdiObject*& that Select takes, so the pointer goes through a local
// copy. The cast back is valid because Select stores exactly the T it was given.
template <typename T>
void SelectInto(T*& Slot, T* Object)
{
    TGdiObject* Generic = Slot;
    Select(Generic, Object);
    Slot = static_cast<T*>(Generic);
}

}  // namespace

TGdiObject::TGdiObject(TGdiKind Kind) : FKind(Kind)
{
    ++LiveCount(Kind);
}

TGdiObject::~TGdiObject()
{
    --LiveCount(FKind);
}

TDibSection::TDibSection(int32_t W, int32_t H, uint16_t Depth)
    : TGdiObject(TGdiKind::Bitmap), Width(W), Height(H), BitCount(Depth),
      Stride(static_cast<int32_t>(StrideFor(W, Depth)))
{
    Bits = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(Stride) * Rows(), 1));
    // The base class is already built at this point, so the throw runs its destructor and the live
    // count drops back. TDibSection's own destructor does not run.
    if (!Bits)
        throw std::bad_alloc();
}

TDibSection::~TDibSection()
{
    std::free(Bits);
}

TPalette::TPalette(const LOGPALETTE& Source) : TGdiObject(TGdiKind::Palette), Entries(Source)
{
    // The array holds 256 entries, so the count is cut to that; code that checks an index against
    // palNumEntries then stays inside the array.
    Entries.palNumEntries = std::min<uint16_t>(Source.palNumEntries, 256);
}

TDeviceContext::TDeviceContext() : TGdiObject(TGdiKind::DeviceContext) {}

TDeviceContext::~TDeviceContext()
{
    // Gives back the selections so that the bitmap and the palette can be deleted after the
    // context is gone.
    SelectInto(Bitmap, static_cast<TDibSection*>(nullptr));
    SelectInto(Palette, static_cast<TPalette*>(nullptr));
}

int GdiObjectCount(TGdiKind Kind)
{
    // The stock palette lives for the whole run and is not counted.
    static const HPALETTE Stock = GetDefaultPalette();
    // Stock is set before the count is read, so the stock palette exists by then. Otherwise the
    // subtraction could give -1 before its first use.
    return LiveCount(Kind) - (Kind == TGdiKind::Palette && Stock ? 1 : 0);
}

HPALETTE GetDefaultPalette()
{
    // Made on first use and kept for the whole run. Entries 0 to 18 keep their default, black, and
    // only entry 19 is white.
    static TPalette* const Default = [] {
        LOGPALETTE Source;
        Source.palVersion = 0x300;
        Source.palNumEntries = 20;
        Source.palPalEntry[19] = {255, 255, 255, 0};
        auto* Palette = new TPalette(Source);
        Palette->Stock = true;
        return Palette;
    }();
    return Default;
}

HDC CreateCompatibleDC(HDC /*Reference*/)
{
    auto* DC = new TDeviceContext();
    // A new context starts with the stock palette, so the first SelectPalette has a previous
    // palette to return. It has no bitmap, and drawing calls return false until one is selected.
    SelectInto(DC->Palette, GetDefaultPalette());
    return DC;
}

bool DeleteDC(HDC DC)
{
    delete DC;
    return DC != nullptr;
}

HBITMAP CreateDIBSection(HDC DC, const BITMAPINFO* Info, uint32_t Usage, void** Bits, void* /*Section*/,
                         uint32_t /*Offset*/)
{
    // Cleared before any check, so the caller finds null here after every failure.
    if (Bits)
        *Bits = nullptr;
    if (!Info)
        return nullptr;
    const BITMAPINFOHEADER& Header = Info->bmiHeader;
    if (Header.biWidth <= 0 || Header.biHeight == 0 || !ValidDepth(Header.biBitCount))
        return nullptr;
    // Negated in 64 bits because -2^31 has no positive 32-bit counterpart. The size check below
    // then turns such a height away, since a row takes at least 4 bytes, and so Rows() can negate
    // Height in 32 bits.
    const int64_t Rows = Header.biHeight < 0 ? -int64_t(Header.biHeight) : Header.biHeight;
    const int64_t Stride = StrideFor(Header.biWidth, Header.biBitCount);
    // The stride is tested first: with both factors at most 2^31, the product fits in 64 bits. The
    // test also makes the narrowing to a 32-bit stride in the constructor exact.
    if (Stride > INT32_MAX || Stride * Rows > MaxDibSectionBytes)
        return nullptr;

    TDibSection* Bitmap = nullptr;
    try {
        Bitmap = new TDibSection(Header.biWidth, Header.biHeight, Header.biBitCount);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // Must come before the colour table is read, as the masks take its place. Only 16-bit bitmaps
    // get past this, and their colour count is 0, so the masks are never taken for colours.
    if (Header.biCompression == BI_BITFIELDS && !TakeColourMasks(*Bitmap, *Info)) {
        delete Bitmap;
        return nullptr;
    }
    const uint32_t Colors = ColorCountOf(*Bitmap);
    if (Usage == DIB_PAL_COLORS) {
        // The colour table holds 16-bit indexes into the context's palette.
        const HPALETTE Palette = DC && DC->Palette ? DC->Palette : GetDefaultPalette();
        const auto* Indexes = reinterpret_cast<const uint8_t*>(Info->bmiColors);
        for (uint32_t I = 0; I < Colors; ++I) {
            const uint32_t Index = Indexes[2 * I] | (uint32_t(Indexes[2 * I + 1]) << 8);
            // An index beyond the palette's entries gives black instead of reading past those in
            // use.
            const PALETTEENTRY Entry =
                Index < Palette->Entries.palNumEntries ? Palette->Entries.palPalEntry[Index] : PALETTEENTRY{};
            Bitmap->ColorTable[I] = RGBQUAD{Entry.peBlue, Entry.peGreen, Entry.peRed, 0};
        }
    } else {
        std::copy(Info->bmiColors, Info->bmiColors + Colors, Bitmap->ColorTable.begin());
    }
    // The memory belongs to the bitmap, so this pointer is good only until the bitmap is deleted.
    if (Bits)
        *Bits = Bitmap->Bits;
    return Bitmap;
}

// Takes bitmaps only; palettes go through SelectPalette. Null is returned for a refused call and
// also for a context's first bitmap, when there is no previous one. As a null object is refused, a
// bitmap is released by selecting another or by deleting the context.
HGDIOBJ SelectObject(HDC DC, HGDIOBJ Object)
{
    if (!DC || !Object || Object->Kind() != TGdiKind::Bitmap)
        return nullptr;
    TDibSection* Previous = DC->Bitmap;
    SelectInto(DC->Bitmap, static_cast<TDibSection*>(Object));
    return Previous;
}

bool DeleteObject(HGDIOBJ Object)
{
    if (!Object || Object->SelectCount > 0)
        return false;
    // Deleting a stock object reports success but keeps it, as other contexts go on using it.
    if (!Object->Stock)
        delete Object;
    return true;
}

bool BitBlt(HDC Dest, int32_t X, int32_t Y, int32_t Width, int32_t Height, HDC Source, int32_t SourceX,
            int32_t SourceY, uint32_t Rop)
{
    if (Rop != SRCCOPY || !Dest || !Source || !Dest->Bitmap || !Source->Bitmap)
        return false;
    const TDibSection& S = *Source->Bitmap;
    const TDibSection& D = *Dest->Bitmap;
    // Clip against both pictures, in 64 bits so no sum can overflow.
    int64_t Left = std::max<int64_t>({0, X, int64_t(X) - SourceX});
    // X - SourceX is where source column 0 would land, and X + S.Width - SourceX is where the
    // source ends; the same holds for rows. With X = -3, SourceX = 2, Width = 10 and a source 6
    // wide, Left is 0 and Right is 1. The one column left shows source column 0 + 3 + 2 = 5, the
    // last.
    int64_t Top = std::max<int64_t>({0, Y, int64_t(Y) - SourceY});
    int64_t Right = std::min<int64_t>({D.Width, int64_t(X) + Width, int64_t(X) + S.Width - SourceX});
    int64_t Bottom = std::min<int64_t>({D.Rows(), int64_t(Y) + Height, int64_t(Y) + S.Rows() - SourceY});
    // A copy clipped away entirely still succeeds, but OnDrawn is not called for it.
    if (Left < Right && Top < Bottom) {
        const TRowCopy Row(S, D);
        for (int64_t Line = Top; Line < Bottom; ++Line)
            Row.Copy(S.PictureRow(int32_t(Line - Y + SourceY)), int32_t(Left - X + SourceX), D.PictureRow(int32_t(Line)),
                     int32_t(Left), int32_t(Right - Left));
        Dest->Drawn(TArea{int32_t(Left), int32_t(Top), int32_t(Right), int32_t(Bottom)});
    }
    return true;
}

bool StretchBlt(HDC Dest, int32_t X, int32_t Y, int32_t Width, int32_t Height, HDC Source, int32_t SourceX,
                int32_t SourceY, int32_t SourceWidth, int32_t SourceHeight, uint32_t Rop)
{
    if (Rop != SRCCOPY || !Dest || !Source || !Dest->Bitmap || !Source->Bitmap)
        return false;
    const TDibSection& S = *Source->Bitmap;
    const TDibSection& D = *Dest->Bitmap;
    // Sizes of zero or less draw nothing and still return true; negative sizes do not mirror. The
    // test also keeps the division by Width and Height valid.
    if (Width > 0 && Height > 0 && SourceWidth > 0 && SourceHeight > 0) {
        const int64_t Left = std::max<int64_t>(0, X), Right = std::min<int64_t>(D.Width, int64_t(X) + Width);
        const int64_t Top = std::max<int64_t>(0, Y), Bottom = std::min<int64_t>(D.Rows(), int64_t(Y) + Height);
        // Each destination column takes the source column under its left edge;
        // columns that fall outside the source are left as they are. The
        // mapping only grows, so the columns kept are consecutive from First.
        std::vector<int32_t> Columns;
        int64_t First = Left;
        for (int64_t Column = Left; Column < Right; ++Column) {
            // Column starts at X or later, so the offset is never negative and the division rounds
            // down. Stretching 3 columns over 7 shows source columns 0, 0, 0, 1, 1, 2, 2.
            const int64_t Sx = SourceX + StretchSourceOffset(Column - X, SourceWidth, Width);
            if (Sx < 0 || Sx >= S.Width)
                continue;
            if (Columns.empty())
                First = Column;
            Columns.push_back(int32_t(Sx));
        }
        // The column mapping is the same for every row, so it is worked out once and used by each
        // Gather.
        const auto Count = static_cast<int32_t>(Columns.size());
        if (Count > 0) {
            const TRowCopy Row(S, D);
            for (int64_t Line = Top; Line < Bottom; ++Line) {
                const int64_t Sy = SourceY + StretchSourceOffset(Line - Y, SourceHeight, Height);
                if (Sy >= 0 && Sy < S.Rows())
                    Row.Gather(S.PictureRow(int32_t(Sy)), Columns.data(), D.PictureRow(int32_t(Line)), int32_t(First),
                               Count);
            }
            // Rows whose source line lies outside the source were skipped but are inside this
            // area, which says what may have changed.
            Dest->Drawn(TArea{int32_t(First), int32_t(Top), int32_t(First) + Count, int32_t(Bottom)});
        }
    }
    return true;
}

namespace {

using TRgbLookup = std::array<uint32_t, 256>;

// Count source pixels, each written as a run of Zoom copies of its colour.
// A fixed Zoom lets the compiler write each run as one block.
template <int32_t Zoom>
void ExpandRuns(uint32_t* Out, const uint8_t* In, int32_t Count, const TRgbLookup& Lookup)
{
    for (int32_t I = 0; I < Count; ++I) {
        const uint32_t Colour = Lookup[In[I]];
        for (int32_t K = 0; K < Zoom; ++K)
            Out[I * Zoom + K] = Colour;
    }
}

void ExpandRuns(uint32_t* Out, const uint8_t* In, int32_t Count, int32_t Zoom, const TRgbLookup& Lookup)
{
    switch (Zoom) {
    case 1: return ExpandRuns<1>(Out, In, Count, Lookup);
    case 2: return ExpandRuns<2>(Out, In, Count, Lookup);
    case 3: return ExpandRuns<3>(Out, In, Count, Lookup);
    case 4: return ExpandRuns<4>(Out, In, Count, Lookup);
    case 5: return ExpandRuns<5>(Out, In, Count, Lookup);
    case 6: return ExpandRuns<6>(Out, In, Count, Lookup);
    case 7: return ExpandRuns<7>(Out, In, Count, Lookup);
    case 8: return ExpandRuns<8>(Out, In, Count, Lookup);
    // Larger zooms have no fixed version; their runs are long enough to be filled one by one.
    default:
        for (int32_t I = 0; I < Count; ++I)
            std::fill_n(Out + int64_t(I) * Zoom, Zoom, Lookup[In[I]]);
    }
}

// One row of a zoomed picture whose source column 0 lands at X: writes
// destination columns First .. Last - 1 from a source line.
struct TZoomRow {
    const TDibSection& Source;
    const TDibSection& Dest;
    int64_t X;
    int32_t Zoom;
    bool Fast;  // 8-bit indexes onto 32-bit pixels, the screen's case
    TRgbLookup Lookup;

    // The lookup is filled only for the fast case, because the table is not read through it
    // otherwise.
    TZoomRow(const TDibSection& S, const TDibSection& D, int64_t At, int32_t By)
        : Source(S), Dest(D), X(At), Zoom(By), Fast(S.BitCount == 8 && D.BitCount == 32),
          Lookup(Fast ? RgbLookup(S) : TRgbLookup{})
    {
    }

    // First must not lie left of X, and Last must not pass the end of the zoomed source; ZoomPart
    // cuts them so. With X = -5, Zoom = 4, First = 0 and Last = 10, Pixel starts at 1 and HeadEnd
    // is 3. Columns 0 to 2 show pixel 1, one whole run fills 3 to 6 with pixel 2, and 7 to 9 show
    // pixel 3.
    void Write(const uint8_t* In, uint8_t* DestRow, int64_t First, int64_t Last) const
    {
        auto Column = int32_t(First);
        auto Pixel = int32_t((First - X) / Zoom);
        if (!Fast) {
            for (; Column < Last; ++Column)
                WriteRgb(Dest, DestRow, Column, ReadRgb(Source, In, int32_t((Column - X) / Zoom)));
            return;
        }
        auto* Out = reinterpret_cast<uint32_t*>(DestRow);
        // A run cut short by the left edge, then whole runs, then one cut
        // short by the right edge.
        const auto HeadEnd = int32_t(std::min<int64_t>(Last, X + int64_t(Pixel + 1) * Zoom));
        // Also true when Last cuts the first run; Column then reaches Last and nothing more is
        // written. A full first run is left to ExpandRuns.
        if (HeadEnd - Column < Zoom) {
            std::fill(Out + Column, Out + HeadEnd, Lookup[In[Pixel]]);
            Column = HeadEnd;
            ++Pixel;
        }
        const auto Whole = int32_t((Last - Column) / Zoom);
        ExpandRuns(Out + Column, In + Pixel, Whole, Zoom, Lookup);
        Column += Whole * Zoom;
        Pixel += Whole;
        // When the row ends on a whole run, Pixel may already be one past the source row, so it
        // must not be read.
        if (Column < Last)
            std::fill(Out + Column, Out + Last, Lookup[In[Pixel]]);
    }
};

// The first of Rows rows that shows source line Line or a later one
// (Rows when none does).
int64_t FirstRowShowing(int32_t Line, int32_t SourceRows, int32_t Rows)
{
    if (Line <= 0)
        return 0;
    if (Line >= SourceRows)
        return Rows;
    // Near Line * Rows / SourceRows; the centre rule moves it by a row or so.
    int64_t Row = std::max<int64_t>(0, int64_t(Line) * Rows / SourceRows - 1);
    while (Row < Rows && NearestSourceLine(Row, SourceRows, Rows) < Line)
        ++Row;
    // The estimate may lie past the first matching row, so step back while the row before also
    // qualifies.
    while (Row > 0 && NearestSourceLine(Row - 1, SourceRows, Rows) >= Line)
        --Row;
    return Row;
}

}  // namespace

namespace {

// Draws one part of a zoom (ZoomBlt); returns what it drew.
TArea ZoomPart(const TZoomRow& Row, int32_t Y, int32_t Rows, const TArea& Part)
{
    const TDibSection& S = Row.Source;
    const TDibSection& D = Row.Dest;
    // Cut to the source first, so that every pixel and line read below exists.
    const int32_t Left = std::max(Part.Left, 0), Right = std::min(Part.Right, S.Width);
    const int32_t Top = std::max(Part.Top, 0), Bottom = std::min(Part.Bottom, S.Rows());
    if (Left >= Right || Top >= Bottom)
        return {};
    // Where the part lands, cut to the destination; in 64 bits, so no sum
    // can overflow.
    const int64_t First = std::max<int64_t>(0, Row.X + int64_t(Left) * Row.Zoom);
    const int64_t Last = std::min<int64_t>(D.Width, Row.X + int64_t(Right) * Row.Zoom);
    const int64_t FirstLine = std::max<int64_t>(0, Y + FirstRowShowing(Top, S.Rows(), Rows));
    const int64_t LastLine = std::min<int64_t>(D.Rows(), Y + FirstRowShowing(Bottom, S.Rows(), Rows));
    if (First >= Last || FirstLine >= LastLine)
        return {};
    // Zero for 1 and 4 bits, where a span may begin inside a byte; such rows are always written
    // pixel by pixel.
    const int32_t PixelBytes = D.BitCount / 8;
    // No source line is -1, so the first row is always drawn from the source. The row above it
    // lies outside this part and may hold something else.
    int32_t Above = -1;  // the source line the row above shows
    for (int64_t Line = FirstLine; Line < LastLine; ++Line) {
        const int32_t SourceLine = NearestSourceLine(Line - Y, S.Rows(), Rows);
        uint8_t* Out = D.PictureRow(int32_t(Line));
        if (SourceLine == Above && PixelBytes > 0)
            std::memcpy(Out + First * PixelBytes, D.PictureRow(int32_t(Line - 1)) + First * PixelBytes,
                        size_t(Last - First) * PixelBytes);
        else
            Row.Write(S.PictureRow(SourceLine), Out, First, Last);
        Above = SourceLine;
    }
    return TArea{int32_t(First), int32_t(FirstLine), int32_t(Last), int32_t(LastLine)};
}

}  // namespace

bool ZoomBlt(HDC Dest, int32_t X, int32_t Y, int32_t Zoom, int32_t Rows, HDC Source, std::span<const TArea> Parts)
{
    if (!Dest || !Source || !Dest->Bitmap || !Source->Bitmap || Zoom < 1 || Rows < 1)
        return false;
    // One row writer serves all the parts, so the colour lookup is built once per call.
    const TZoomRow Row(*Source->Bitmap, *Dest->Bitmap, X, Zoom);
    TArea Drawn;
    for (const TArea& Part : Parts)
        Drawn.Include(ZoomPart(Row, Y, Rows, Part));
    // This is the box around all the parts, so it can cover pixels that were not drawn: parts
    // landing on columns 0 to 9 and 50 to 59 are reported as 0 to 59.
    if (!Drawn.Empty())
        Dest->Drawn(Drawn);
    return true;
}

bool FillSolidRect(HDC DC, int32_t X, int32_t Y, int32_t Width, int32_t Height, uint32_t Rgb)
{
    if (!DC || !DC->Bitmap)
        return false;
    const TDibSection& D = *DC->Bitmap;
    const int64_t Left = std::max<int64_t>(0, X), Right = std::min<int64_t>(D.Width, int64_t(X) + Width);
    const int64_t Top = std::max<int64_t>(0, Y), Bottom = std::min<int64_t>(D.Rows(), int64_t(Y) + Height);
    for (int64_t Line = Top; Line < Bottom; ++Line) {
        uint8_t* Row = D.PictureRow(int32_t(Line));
        // WriteRgb converts to the bitmap's format, so an indexed bitmap gets the nearest colour
        // in its table, not always Rgb itself.
        for (int64_t Column = Left; Column < Right; ++Column)
            WriteRgb(D, Row, int32_t(Column), Rgb);
    }
    if (Left < Right && Top < Bottom)
        DC->Drawn(TArea{int32_t(Left), int32_t(Top), int32_t(Right), int32_t(Bottom)});
    return true;
}

int32_t SetBitmapLines(HBITMAP Bitmap, int32_t First, int32_t Count, const void* Bits)
{
    if (!Bitmap || !Bits || First < 0 || Count <= 0 || First >= Bitmap->Rows())
        return 0;
    // Packed rows have no padding while bitmap rows do: 5 pixels of 24 bits are 15 bytes here but
    // 16 in the bitmap. Hence the copy goes row by row, with In moving on by RowBytes.
    const int64_t RowBytes = (int64_t(Bitmap->Width) * Bitmap->BitCount + 7) / 8;
    // Lines past the bottom are dropped, and the byte count returned covers only those copied.
    const int32_t Last = static_cast<int32_t>(std::min<int64_t>(int64_t(First) + Count, Bitmap->Rows()));
    const auto* In = static_cast<const uint8_t*>(Bits);
    for (int32_t Line = First; Line < Last; ++Line, In += RowBytes)
        std::memcpy(Bitmap->PictureRow(Line), In, size_t(RowBytes));
    return static_cast<int32_t>((Last - First) * RowBytes);
}

namespace {

// The bytes of Count pixels of picture line Line from column Left on, cut
// to the line; empty when the span lies outside the picture or the bitmap
// has no whole bytes per pixel.
struct TSpanBytes {
    uint8_t* Start = nullptr;
    size_t Length = 0;
};

TSpanBytes SpanBytes(HBITMAP Bitmap, int32_t Line, int32_t Left, int32_t Count)
{
    if (!Bitmap || Bitmap->BitCount < 8 || Line < 0 || Line >= Bitmap->Rows() || Left < 0 || Count <= 0 ||
        Left >= Bitmap->Width)
        return {};
    const size_t PixelBytes = size_t(Bitmap->BitCount / 8);
    // Compares Count with the room left in the line instead of adding it to Left, as that sum
    // could overflow.
    const size_t Pixels = size_t(std::min(Count, Bitmap->Width - Left));
    return {Bitmap->PictureRow(Line) + size_t(Left) * PixelBytes, Pixels * PixelBytes};
}

}  // namespace

int32_t SetBitmapSpan(HBITMAP Bitmap, int32_t Line, int32_t Left, int32_t Count, const void* Bits)
{
    const TSpanBytes Span = SpanBytes(Bitmap, Line, Left, Count);
    if (!Bits || Span.Length == 0)
        return 0;
    // Bits must hold the whole span after cutting, and must not overlap the bitmap row.
    std::memcpy(Span.Start, Bits, Span.Length);
    return int32_t(Span.Length);
}

void PrefetchBitmapSpan(HBITMAP Bitmap, int32_t Line, int32_t Left, int32_t Count)
{
#if defined(__GNUC__) || defined(__clang__)
    const TSpanBytes Span = SpanBytes(Bitmap, Line, Left, Count);
    constexpr size_t CacheLine = 64;
    // One request per cache line is enough, as each brings in the whole line; the arguments 1 and
    // 3 announce a write and ask to keep the data cached.
    for (size_t At = 0; At < Span.Length; At += CacheLine)
        __builtin_prefetch(Span.Start + At, 1, 3);
#else
    (void)Bitmap, (void)Line, (void)Left, (void)Count;
#endif
}

int32_t SetBitmapBits(HBITMAP Bitmap, uint32_t Count, const void* Bits)
{
    if (!Bitmap)
        return 0;
    const int64_t RowBytes = (int64_t(Bitmap->Width) * Bitmap->BitCount + 7) / 8;
    // Only whole rows count. For 5 pixels of 24 bits, a Count of 40 gives 40 / 15 = 2 lines and a
    // result of 30. A Count below one row gives 0 lines, which SetBitmapLines answers with 0.
    const int64_t Lines = std::min<int64_t>(Count / RowBytes, Bitmap->Rows());
    return SetBitmapLines(Bitmap, 0, int32_t(Lines), Bits);
}

uint32_t SetDIBColorTable(HDC DC, uint32_t Start, uint32_t Count, const RGBQUAD* Colors)
{
    if (!DC || !DC->Bitmap || !Colors)
        return 0;
    const uint32_t Available = ColorCountOf(*DC->Bitmap);
    if (Start >= Available)
        return 0;
    // Start is below Available here, so the subtraction cannot wrap. For a 4-bit bitmap, Start 10
    // and Count 20 copy 6 entries. Pixels keep their indexes and show the new colours when next
    // read.
    const uint32_t Copied = std::min(Count, Available - Start);
    std::copy(Colors, Colors + Copied, DC->Bitmap->ColorTable.begin() + Start);
    return Copied;
}

HPALETTE CreatePalette(const LOGPALETTE* Palette)
{
    return Palette ? new TPalette(*Palette) : nullptr;
}

// Returns the palette it replaces so that the caller can select it again. Null is refused, so a
// context from CreateCompatibleDC always has a palette.
HPALETTE SelectPalette(HDC DC, HPALETTE Palette, bool /*ForceBackground*/)
{
    if (!DC || !Palette)
        return nullptr;
    TPalette* Previous = DC->Palette;
    SelectInto(DC->Palette, Palette);
    return Previous;
}

uint32_t RealizePalette(HDC /*DC*/)
{
    return 0;  // a true-colour display has no system palette to change
}

bool UpdateColors(HDC DC)
{
    return DC != nullptr;
}

// Outside the picture the result is 0, the same value as a black pixel.
uint32_t GetPixelRgb(const TDibSection& Bitmap, int32_t X, int32_t Line)
{
    if (X < 0 || X >= Bitmap.Width || Line < 0 || Line >= Bitmap.Rows())
        return 0;
    return ReadRgb(Bitmap, Bitmap.PictureRow(Line), X);
}
