/*
 * Turns the result of a walk over an animation file into text: label and value pairs for the
 * header and the frames as a whole, then a table with one row per frame. FileInfoText builds the
 * full text: it takes the pairs from FileInfoLines, sets them in two columns through Line, adds
 * how far the frame data and the pixels were checked, and ends with TableText. FileInfoLines also
 * serves callers that want the pairs alone. The functions only read the walk and keep no state
 * between calls, so the wording rests on the fields the walk has filled in.
 */
#include "FileInfoText.h"

#include "FindingText.h"
#include "FirstDamage.h"
#include "FrameKindName.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

std::string N(int64_t Value)
{
    return GroupedNumber(Value);
}

using TLines = std::vector<TFileInfoLine>;

// The label and its colon are padded to 18 characters so that the values line up. "After last
// frame:" takes 17, which leaves one space; a longer label would touch its value, and one past 22
// characters would be cut by the buffer. The value is joined outside the buffer, so its length
// does not matter.
std::string Line(const TFileInfoLine& Fact)
{
    char Head[24];
    std::snprintf(Head, sizeof Head, "%-18s", (Fact.Label + ":").c_str());
    return Head + Fact.Value + "\n";
}

std::string SpeedText(const TFliHeaderDetails& Header)
{
    // This text stays when the header yields no positive rate, where "0.00 frames per second"
    // would mislead.
    char Rate[48] = "as fast as the timer allows";
    if (Header.FramesPerSecond() > 0)
        std::snprintf(Rate, sizeof Rate, "%.2f frames per second", Header.FramesPerSecond());
    return N(Header.StoredSpeed) + (Header.SpeedInJiffies() ? " jiffies (1/70 s)" : " milliseconds") +
           " as stored: " + N(Header.IntervalMilliseconds()) + " ms per frame, " + Rate;
}

void AddHeaderLines(const TFliFileWalk& Walk, TLines& Lines)
{
    const TFliHeaderDetails& Header = Walk.Header;
    char Flags[8];
    std::snprintf(Flags, sizeof Flags, "0x%04X", unsigned(Header.Flags));
    Lines.push_back({"File size", N(Walk.FileSize) + " bytes (the header records " + N(Header.FileSize) + ")"});
    Lines.push_back({"Type", FlicKindText(Header.Magic, Header.Depth) + ", " + N(Header.Width) + " x " +
                                 N(Header.Height) + ", depth " + N(Header.Depth) + ", flags " + Flags});
    Lines.push_back({"Speed", SpeedText(Header)});
    // The lines below rest on header fields that are shown for an FLC only; other files end with
    // the speed.
    if (!Header.IsFlc())
        return;
    Lines.push_back({"Created", N(Header.Created) + " by " + N(Header.Creator)});
    Lines.push_back({"Updated", N(Header.Updated) + " by " + N(Header.Updater)});
    Lines.push_back({"Aspect", N(Header.AspectDx) + " : " + N(Header.AspectDy) + " (aspect_dx : aspect_dy)"});
    Lines.push_back({"Frame offsets", "oframe1 " + N(Header.OFrame1) + ", oframe2 " + N(Header.OFrame2)});
}

std::string DamageText(const TFliFileWalk& Walk)
{
    const std::optional<TFliFinding> First = FirstDamageOf(Walk);
    if (!First)
        return "none";
    // A file that ends early loses frames without damaging one it holds.
    const uint32_t Damaged = Walk.DamagedFrames();
    // Without a damaged frame the count is left out, so the finding stands alone instead of being
    // followed by "(0 damaged frames)".
    if (Damaged == 0)
        return FindingText(*First);
    return FindingText(*First) + " (" + N(Damaged) + (Damaged == 1 ? " damaged frame)" : " damaged frames)");
}

std::string DataText(const TFliFileWalk& Walk)
{
    if (!Walk.DataChecked)
        return "not decoded";
    // Decoding may have stopped early: with 20 frames declared and 12 checked the text is "decoded
    // up to frame 12". "every frame" therefore means every frame the header declares.
    if (Walk.FramesChecked < Walk.Header.Frames)
        return "decoded up to frame " + N(Walk.FramesChecked);
    return "every frame decoded";
}

std::string PixelsText(const TFliFileWalk& Walk)
{
    // The gap is asked first, because its text also tells how far a partial count got;
    // PixelsCounted alone could not say that.
    if (Walk.PixelsGap)
        return PixelsGapText(Walk);
    return Walk.PixelsCounted ? "counted" : "not counted (--pixels counts them)";
}

void AddFrameLines(const TFliFileWalk& Walk, TLines& Lines)
{
    std::string Prefixes;
    for (const TFliPrefixFrame& Prefix : Walk.PrefixFrames)
        Prefixes += (Prefixes.empty() ? "" : "; ") + std::string("at offset ") + N(Prefix.Offset) + ", " +
                    N(Prefix.Size) + " bytes, before frame " + N(Prefix.BeforeFrame);
    // Null when the walk has no ring frame, so it is tested before its fields are read.
    const TFliFrameInfo* Ring = Walk.RingFrame();
    Lines.push_back({"Frames", N(Walk.Header.Frames) + " declared, " + N(Walk.FramesFound) + " found"});
    Lines.push_back({"Prefix frame", Prefixes.empty() ? "none" : Prefixes});
    Lines.push_back({"Ring frame", Ring ? "frame " + N(Ring->Number) + " at offset " + N(Ring->Offset) + ", " +
                                              N(Ring->Size) + " bytes"
                                        : "none"});
    Lines.push_back({"After last frame", N(Walk.BytesAfterLastFrame) + " bytes"});
    Lines.push_back({"Damage", DamageText(Walk)});
}

const char* StatusText(TFliFileStatus Status)
{
    switch (Status) {
        case TFliFileStatus::Sound: return "sound";
        case TFliFileStatus::Damaged: return "damaged";
        case TFliFileStatus::Unreadable: return "unreadable";
        case TFliFileStatus::Unshowable: return "cannot be shown";
    }
    // Each status returns above, so only a value outside the enum gets here. With no default in
    // the switch, a compiler can warn when a new status lacks its text.
    return "";
}

// Chunks of one type share an entry, with the count in brackets only above 1: a type without a
// name, 99, found twice reads "type 99 (2)". A frame without chunks gives "", which FrameRow turns
// into "-".
std::string ChunksText(const TFliFrameInfo& Frame)
{
    std::string Text;
    for (const TFliChunkTally& Tally : Frame.Chunks) {
        const std::string Name = *ChunkTypeName(Tally.ChunkType) ? ChunkTypeName(Tally.ChunkType)
                                                                  : "type " + N(Tally.ChunkType);
        Text += (Text.empty() ? "" : ", ") + Name + (Tally.Count > 1 ? " (" + N(Tally.Count) + ")" : "");
    }
    return Text;
}

// The table's columns: heading, width, and whether the text is aligned right.
struct TColumn {
    const char* Heading;
    size_t Width;
    bool Right;
};
// The order here must match the order of the cells in FrameRow, as Row pairs them by index. Chunks
// has width 0 because it comes last and may grow freely.
constexpr TColumn Columns[] = {{"Frame", 7, true},  {"Offset", 13, true},  {"Size", 13, true}, {"Kind", 15, false},
                               {"Palette", 8, false}, {"Changed", 11, true}, {"Chunks", 0, false}};

// One row, each cell padded to its column's width, one space between.
std::string Row(const std::string (&Cells)[std::size(Columns)])
{
    std::string Text;
    for (size_t Index = 0; Index < std::size(Columns); ++Index) {
        const TColumn& Column = Columns[Index];
        // The widths are compared before subtracting, as size_t would wrap round to a huge pad. A
        // cell wider than its column is kept whole and pushes the rest of its row to the right.
        const size_t Pad = Column.Width > Cells[Index].size() ? Column.Width - Cells[Index].size() : 0;
        if (Index > 0)
            Text += ' ';
        if (Column.Right)
            Text.append(Pad, ' ');
        Text += Cells[Index];
        // The last column gets no padding, so that rows do not end in spaces.
        if (!Column.Right && Index + 1 < std::size(Columns))
            Text.append(Pad, ' ');
    }
    return Text + "\n";
}

std::string FrameRow(const TFliFrameInfo& Frame)
{
    std::string Kind = FrameKindName(Frame.Kind());
    std::replace(Kind.begin(), Kind.end(), '_', ' ');
    const std::string Chunks = ChunksText(Frame);
    // A missing ChangedPixels gives "-", for not counted; a count of 0 is a value and is shown as
    // a number.
    return Row({N(Frame.Number), N(Frame.Offset), N(Frame.Size), Kind, Frame.PaletteChanges ? "changes" : "-",
                Frame.ChangedPixels ? N(int64_t(*Frame.ChangedPixels)) : "-", Chunks.empty() ? "-" : Chunks});
}

std::string TableText(const TFliFileWalk& Walk)
{
    // The headings go through Row like any frame, so they share its padding and alignment.
    std::string Headings[std::size(Columns)];
    for (size_t Index = 0; Index < std::size(Columns); ++Index)
        Headings[Index] = Columns[Index].Heading;
    std::string Text = Row(Headings);
    // Gathered in the same pass but put after the table, so that the rows stay together. A frame
    // can add several lines: its own damage first, then each finding in its data.
    std::string Damage;
    for (const TFliFrameInfo& Frame : Walk.Frames) {
        Text += FrameRow(Frame);
        if (Frame.Damage)
            Damage += "  " + FindingText(Frame.Damage) + "\n";
        for (const TFliFinding& Finding : Frame.DataFindings)
            Damage += "  " + FindingText(Finding) + "\n";
    }
    return Damage.empty() ? Text : Text + "\nDamaged frames:\n" + Damage;
}

}  // namespace

std::vector<TFileInfoLine> FileInfoLines(const TFliFileWalk& Walk, const std::string& File)
{
    TLines Lines{{"File", File}, {"Status", StatusText(Walk.Status)}};
    if (!Walk.Problem.empty())
        Lines.push_back({"Problem", Walk.Problem});
    // The problem is added before this return, so an unreadable file still tells why; its header
    // and frames are left out.
    if (Walk.Status == TFliFileStatus::Unreadable)
        return Lines;
    AddHeaderLines(Walk, Lines);
    AddFrameLines(Walk, Lines);
    return Lines;
}

std::string FileInfoText(const TFliFileWalk& Walk, const std::string& File)
{
    std::string Text;
    for (const TFileInfoLine& Fact : FileInfoLines(Walk, File))
        Text += Line(Fact);
    return Text + Line({"Frame data", DataText(Walk)}) + Line({"Changed pixels", PixelsText(Walk)}) + "\n" +
           TableText(Walk);
}

std::string PixelsGapText(const TFliFileWalk& Walk)
{
    using TReason = TFliPixelsGap::TReason;
    const TFliPixelsGap& Gap = Walk.PixelsGap;
    // Counted is the last frame with a count, Frame the one that stopped it: Counted 12 and Frame
    // 13 with Missing give "counted up to frame 12: frame 13 is missing".
    const std::string Counted = Gap.Counted == 0 ? "not counted: " : "counted up to frame " + N(Gap.Counted) + ": ";
    const std::string Frame = "frame " + N(Gap.Frame);
    switch (Gap.Reason) {
        case TReason::None: return "";
        case TReason::Damaged: return Counted + Frame + " is damaged";
        case TReason::Missing: return Counted + Frame + " is missing";
        case TReason::FirstFrame: return Counted + "frame 1 is damaged or missing";
        case TReason::TooCostly: return Counted + "decoding this file would take too long";
        // The gap carries no reason of its own here; the walk's Problem supplies it.
        case TReason::Unshowable: return Counted + Walk.Problem;
        case TReason::Undecodable:
            return Counted + Frame + " could not be decoded" + (Gap.Error.empty() ? "" : " (" + Gap.Error + ")");
    }
    return "";
}
