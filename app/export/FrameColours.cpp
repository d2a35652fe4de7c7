/*
 * Turns pictures into one-byte indices and the palette that goes with them. With a fixed palette,
 * colours are only looked up, and a missing one raises. Without one, an Indexed8 picture keeps its
 * own indices and table, and a picture of another format has its colours placed in a palette that
 * carries over from the frame before. FColours, FAssigned and FIndexOf hold that palette between
 * calls, so the result for a frame depends on those mapped earlier and frames must come in playing
 * order.
 */
#include "FrameColours.h"

#include "Exceptions.h"

#include <algorithm>
#include <cstdio>

namespace {

QRgb EntryColour(const TFliColours& Colours, int Index)
{
    return qRgb(Colours[size_t(3 * Index)], Colours[size_t(3 * Index + 1)], Colours[size_t(3 * Index + 2)]);
}

void SetEntry(TFliColours& Colours, int Index, QRgb Colour)
{
    Colours[size_t(3 * Index)] = uint8_t(qRed(Colour));
    Colours[size_t(3 * Index + 1)] = uint8_t(qGreen(Colour));
    Colours[size_t(3 * Index + 2)] = uint8_t(qBlue(Colour));
}

std::string FrameText(uint32_t FrameNo)
{
    return "Frame " + std::to_string(FrameNo);
}

// Valid for 32-bit pixels only; Map converts other formats before the callers of this get the
// picture.
const QRgb* RgbRow(const QImage& Frame, int Y)
{
    return reinterpret_cast<const QRgb*>(Frame.constScanLine(Y));
}

}  // namespace

std::string ColourText(QRgb Colour)
{
    // The hash sign, six hex digits and the closing zero fill the 8 bytes exactly.
    char Text[8];
    std::snprintf(Text, sizeof Text, "#%02x%02x%02x", qRed(Colour), qGreen(Colour), qBlue(Colour));
    return Text;
}

TFrameColours::TFrameColours(std::optional<TFixedPalette> Fixed) : FFixed(std::move(Fixed))
{
    if (!FFixed)
        return;
    FColours = FFixed->Colours;
    // Goes from the last entry down because insert replaces: where entries 3 and 7 have one
    // colour, 3 is the index that stays. Entries from Count on are not matched. The mask drops the
    // alpha byte that qRgb sets.
    for (int Index = FFixed->Count - 1; Index >= 0; --Index)
        FIndexOf.insert(EntryColour(FColours, Index) & 0xFFFFFF, Index);
}

void TFrameColours::Map(const QImage& Frame, uint32_t FrameNo, std::vector<uint8_t>& Pixels, TFliColours& Colours)
{
    Pixels.resize(size_t(Frame.width()) * size_t(Frame.height()));
    if (!FFixed && Frame.format() == QImage::Format_Indexed8) {
        KeepIndices(Frame, Pixels);
    } else {
        // Colours are read as 32-bit pixels, whatever the picture's format.
        const QImage Colours = Frame.format() == QImage::Format_RGB32 ? Frame : Frame.convertToFormat(QImage::Format_RGB32);
        if (FFixed)
            MapToFixed(Colours, FrameNo, Pixels);
        else
            MapToFree(Colours, FrameNo, Pixels);
    }
    // Colours is the parameter again here; the image of the same name ended with the block above.
    // The caller gets a copy of the whole palette, not just the entries this frame uses.
    Colours = FColours;
}

void TFrameColours::Map(const QImage& Frame, uint32_t FrameNo, TExportFrame& Out)
{
    TFliColours Colours;
    Map(Frame, FrameNo, Out.Pixels, Colours);
    Out.FrameNo = uint16_t(std::min<uint32_t>(FrameNo, UINT16_MAX));
    Out.Width = Frame.width();
    Out.Height = Frame.height();
    Out.Colours.clear();
    for (size_t Index = 0; Index < Out.Palette.size(); ++Index)
        Out.Palette[Index] = uint32_t(Colours[3 * Index]) << 16 | uint32_t(Colours[3 * Index + 1]) << 8 |
                             Colours[3 * Index + 2];
}

void TFrameColours::KeepIndices(const QImage& Frame, std::vector<uint8_t>& Pixels)
{
    // Copied row by row because QImage pads its scan lines to 4 bytes: a row 5 pixels wide takes 8
    // bytes in Frame but 5 in Pixels.
    for (int Y = 0; Y < Frame.height(); ++Y)
        std::copy_n(Frame.constScanLine(Y), Frame.width(), Pixels.data() + size_t(Y) * size_t(Frame.width()));
    // The frame's own palette, which a frame of colours after it goes on from.
    FColours.fill(0);
    FAssigned.fill(false);
    FIndexOf.clear();
    const QList<QRgb> Table = Frame.colorTable();
    // Downwards, as in the constructor, so that a repeated colour is looked up at its lowest
    // index; a table longer than 256 is cut there.
    for (int Index = std::min(int(Table.size()), 256) - 1; Index >= 0; --Index) {
        SetEntry(FColours, Index, Table[Index]);
        FAssigned[size_t(Index)] = true;
        FIndexOf.insert(Table[Index] & 0xFFFFFF, Index);
    }
}

void TFrameColours::MapToFixed(const QImage& Frame, uint32_t FrameNo, std::vector<uint8_t>& Pixels)
{
    // The whole frame is checked before anything is translated, since Translate would write index
    // 0 for a colour it does not find.
    for (int Y = 0; Y < Frame.height(); ++Y) {
        const QRgb* Row = RgbRow(Frame, Y);
        for (int X = 0; X < Frame.width(); ++X)
            if (!FIndexOf.contains(Row[X] & 0xFFFFFF))
                throw Exception(FrameText(FrameNo) + ": colour " + ColourText(Row[X]) + " (at " + std::to_string(X) +
                                ", " + std::to_string(Y) + ") is not in the palette");
    }
    Translate(Frame, Pixels);
}

void TFrameColours::MapToFree(const QImage& Frame, uint32_t FrameNo, std::vector<uint8_t>& Pixels)
{
    // DistinctColours raises for a frame with too many colours before PlaceColours starts, so the
    // palette is then still as the last frame left it.
    PlaceColours(DistinctColours(Frame, FrameNo));
    Translate(Frame, Pixels);
}

const std::vector<QRgb>& TFrameColours::DistinctColours(const QImage& Frame, uint32_t FrameNo)
{
    QHash<QRgb, bool> Seen;
    FDistinct.clear();
    for (int Y = 0; Y < Frame.height(); ++Y) {
        const QRgb* Row = RgbRow(Frame, Y);
        QRgb Last = ~Row[0];
        for (int X = 0; X < Frame.width(); ++X) {
            const QRgb Colour = Row[X] & 0xFFFFFF;
            if (Colour == Last || Seen.contains(Colour))
                continue;
            Last = Colour;
            Seen.insert(Colour, true);
            FDistinct.push_back(Colour);
        }
    }
    // Tested after the last row rather than at the 257th colour, so that the message can give the
    // count. The list returned is the member itself, which the next call refills.
    if (FDistinct.size() > 256)
        throw Exception(FrameText(FrameNo) + " has " + std::to_string(FDistinct.size()) +
                        " colours; a frame can hold 256");
    return FDistinct;
}

// Colours already in the palette stay where they are; a new colour takes
// an entry never used, else one whose colour this frame does not show.
void TFrameColours::PlaceColours(const std::vector<QRgb>& Colours)
{
    // Entries of known colours are marked before any new colour is placed. Otherwise a new colour
    // early in the list could take the entry of a known one further down.
    std::array<bool, 256> Taken{};
    for (const QRgb Colour : Colours)
        if (const auto Found = FIndexOf.constFind(Colour); Found != FIndexOf.cend())
            Taken[size_t(*Found)] = true;
    const auto FreeEntry = [&] {
        // The first round accepts entries not yet assigned, the second those assigned but not
        // taken by this frame; each takes the lowest index. With entries 0 to 9 assigned, the
        // first new colour gets 10 even if 4 is not shown.
        for (const bool Unassigned : {true, false})
            for (int Index = 0; Index < 256; ++Index)
                if (!Taken[size_t(Index)] && FAssigned[size_t(Index)] != Unassigned)
                    return Index;
        return 0;  // not reached: a frame has at most 256 colours
    };
    for (const QRgb Colour : Colours) {
        if (FIndexOf.contains(Colour))
            continue;
        const int Index = FreeEntry();
        if (FAssigned[size_t(Index)])
            FIndexOf.remove(EntryColour(FColours, Index) & 0xFFFFFF);
        SetEntry(FColours, Index, Colour);
        FAssigned[size_t(Index)] = true;
        Taken[size_t(Index)] = true;
        FIndexOf.insert(Colour, Index);
    }
}

void TFrameColours::Translate(const QImage& Frame, std::vector<uint8_t>& Pixels) const
{
    uint8_t* Out = Pixels.data();
    for (int Y = 0; Y < Frame.height(); ++Y) {
        const QRgb* Row = RgbRow(Frame, Y);
        // The complement differs from the first pixel's colour in the low 24 bits, so the first
        // pixel is always looked up. After that a run of one colour costs a single lookup.
        QRgb Last = ~Row[0];
        uint8_t Index = 0;
        for (int X = 0; X < Frame.width(); ++X) {
            const QRgb Colour = Row[X] & 0xFFFFFF;
            if (Colour != Last) {
                Last = Colour;
                Index = uint8_t(FIndexOf.value(Colour));
            }
            *Out++ = Index;
        }
    }
}
