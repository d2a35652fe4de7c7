// The transfer moves only what the decoders changed since the last one; the
// surface must nevertheless hold exactly the page's picture whenever a frame
// has been shown: in playback, across the wrap to frame 1, after GotoFrame
// forwards and back, after palette-only and empty frames, after chunks that
// set the whole page, after writes that cross a row's end, wrap the column
// or are clipped at the page's end, and with a new surface after Play.
// Likewise the control's picture, where a paint after a shown frame draws
// only what changed: it must always show the whole surface at its place,
// across placements, sizes, repaints and palette changes.

#include "Exceptions.h"
#include "FliPlayerProbe.h"
#include "FliPlayerTimer.h"
#include "FlicWriter.h"
#include "TestDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The first row whose picture on the surface differs from the page's, or
// "" when they are the same.
std::string SurfaceDifference(const TFliPlayerTimer& Fli)
{
    const TDibSection& Surface = *Fli.Dib().Bitmap;
    const size_t Width = TFliPlayerProbe::PageWidth(Fli);
    for (int32_t Row = 0; Row < TFliPlayerProbe::PageHeight(Fli); ++Row)
        if (std::memcmp(Surface.PictureRow(Row), Fli.Page() + Row * Width, Width) != 0)
            return "row " + std::to_string(Row);
    return "";
}

// The first place where the control's picture does not show the surface
// at its place (as the paint puts it), or "" when it shows it whole.
std::string ScreenDifference(const TFliPlayerTimer& Fli)
{
    if (Fli.Stretch() || !Fli.HaveFrame())
        return "";
    const int32_t Width = TFliPlayerProbe::PageWidth(Fli), Height = TFliPlayerProbe::PageHeight(Fli);
    int32_t X = 0, Y = 0;
    if (Fli.FliPos() == FliCentre) {
        X = (Fli.Width() - Width) / 2;
        Y = (Fli.Height() - Height) / 2;
    } else if (Fli.FliPos() == FliRight) {
        X = Fli.Width() - Width;
    }
    const TDibSection& Screen = Fli.Screen();
    const TDibSection& Surface = *Fli.Dib().Bitmap;
    for (int32_t Row = std::max(0, -Y); Row < Height && Y + Row < Screen.Rows(); ++Row)
        for (int32_t Column = std::max(0, -X); Column < Width && X + Column < Screen.Width; ++Column)
            if (GetPixelRgb(Screen, X + Column, Y + Row) != GetPixelRgb(Surface, Column, Row))
                return "column " + std::to_string(Column) + " row " + std::to_string(Row);
    return "";
}

// A picture made by a small generator of its own, so that every run gets the
// same animations: a noisy background with rectangles that move.
struct TScene {
    uint16_t Width, Height;
    uint32_t Seed = 7;

    uint32_t Next()
    {
        Seed = Seed * 1103515245u + 12345u;
        return Seed >> 16;
    }
    flic::Bytes Background()
    {
        flic::Bytes Page(size_t(Width) * Height);
        for (uint8_t& Pixel : Page)
            Pixel = uint8_t(Next() % 5);
        return Page;
    }
    // Frame is the frame's number: the rectangles move with it.
    flic::Bytes Picture(const flic::Bytes& Background, int Frame)
    {
        flic::Bytes Page = Background;
        for (int Box = 0; Box < 3; ++Box) {
            const int Size = 3 + Box * 4;
            const int Left = (Frame * (Box + 2) + Box * 17) % std::max(1, Width - Size);
            const int Top = (Frame * (Box + 1) + Box * 5) % std::max(1, Height - Size);
            for (int Y = Top; Y < std::min<int>(Height, Top + Size); ++Y)
                for (int X = Left; X < std::min<int>(Width, Left + Size); ++X)
                    Page[size_t(Y) * Width + X] = uint8_t(16 + Box * 8 + (X + Y) % 3);
        }
        return Page;
    }
};

flic::Chunk Palette(int Shift = 0)
{
    flic::Bytes Rgb(768);
    for (size_t I = 0; I < Rgb.size(); ++I)
        Rgb[I] = uint8_t(I * 5 + Shift);
    return flic::FullPalette256(Rgb);
}

flic::Chunk Delta(uint16_t Magic, const flic::Bytes& Before, const flic::Bytes& After, int Width, int Height)
{
    return Magic == FliMagic ? flic::DeltaFli(Before, After, Width, Height)
                             : flic::DeltaFlc(Before, After, Width, Height);
}

// DELTA_FLC chunks by hand, for writes the encoder never makes.
flic::Chunk HandFlc(uint16_t Lines, const flic::Bytes& Body)
{
    flic::Bytes Data;
    flic::PutWord(Data, Lines);
    Data.insert(Data.end(), Body.begin(), Body.end());
    return flic::Raw(7, Data);
}

// Line 0: a literal of 2 words starting one word before the row's end, so
// its second word lands at the start of row 1; then the value of row 1's
// last pixel (odd widths).
flic::Chunk CrossingRowEndFlc(uint16_t Width)
{
    flic::Bytes Body;
    flic::PutWord(Body, 1);  // one packet
    const uint16_t Skip = uint16_t(Width - 2);
    // Skips of more than 255 columns take empty literals.
    for (uint16_t Left = Skip; Left > 0;) {
        const uint8_t Part = uint8_t(std::min<uint16_t>(Left, 255));
        Left = uint16_t(Left - Part);
        if (Left > 0) {
            Body.insert(Body.end(), {Part, 0});
            Body[0] = uint8_t(Body[0] + 1);  // one packet more
        } else {
            Body.insert(Body.end(), {Part, 2, 40, 41, 42, 43});
        }
    }
    flic::PutWord(Body, 0x8000 | 44);  // line 1's last pixel
    flic::PutWord(Body, 0);            // line 1: no packets
    return HandFlc(2, Body);
}

// A line whose column passes 65535 and goes on at the row's start: 129
// literals of 127 words, each after a skip of 255, bring it to column 125,
// left of where the first literal went; one more literal lands there.
flic::Chunk WrappingColumnFlc()
{
    flic::Bytes Body;
    flic::PutWord(Body, 130);
    for (int Packet = 0; Packet < 130; ++Packet) {
        Body.insert(Body.end(), {uint8_t(Packet < 129 ? 255 : 0), 127});
        for (int Byte = 0; Byte < 254; ++Byte)
            Body.push_back(uint8_t(60 + Packet % 7));
    }
    return HandFlc(1, Body);
}

// Skips to the last row and writes runs there and past the page's end.
flic::Chunk PastThePageEndFlc(uint16_t Height)
{
    flic::Bytes Body;
    flic::PutWord(Body, uint16_t(-(Height - 1)));  // line skip
    flic::PutWord(Body, 1);
    Body.insert(Body.end(), {0, uint8_t(-100), 70, 71});
    flic::PutWord(Body, 1);  // the line after the last: clipped whole
    Body.insert(Body.end(), {0, uint8_t(-3), 72, 73});
    return HandFlc(2, Body);
}

// A DELTA_FLI row whose run goes on past the row's end into the next row.
flic::Chunk CrossingRowEndFli(uint16_t Width, uint16_t Row)
{
    flic::Bytes Data;
    flic::PutWord(Data, Row);
    flic::PutWord(Data, 1);
    Data.insert(Data.end(), {1, uint8_t(Width - 3 > 255 ? 255 : Width - 3), uint8_t(-6), 50});
    return flic::Raw(12, Data);
}

// An animation with every kind of change a frame can make: moving shapes
// in deltas between frames of the other kinds.
flic::Animation Mixed(uint16_t Magic, uint16_t Width, uint16_t Height)
{
    TScene Scene{Width, Height};
    const flic::Bytes Background = Scene.Background();
    flic::Animation Result{Magic, Width, Height, 5, {}, {}};
    flic::Bytes Previous;
    const auto Add = [&Result](std::vector<flic::Chunk> Chunks) {
        flic::Frame Frame;
        Frame.Chunks = std::move(Chunks);
        Result.Frames.push_back(std::move(Frame));
    };
    // The page the next delta starts from is the one the frame before left;
    // hand-made chunks change it in ways the encoder does not follow, so
    // each is followed by a whole page.
    const auto Whole = [&](int Frame) {
        Previous = Scene.Picture(Background, Frame);
        return flic::ByteRun(Previous, Width, Height);
    };
    const auto Moved = [&](int Frame) {
        const flic::Bytes Next = Scene.Picture(Background, Frame);
        flic::Chunk Chunk = Delta(Magic, Previous, Next, Width, Height);
        Previous = Next;
        return Chunk;
    };
    Add({Palette(), Whole(1)});
    for (int Frame = 2; Frame <= 6; ++Frame)
        Add({Moved(Frame)});
    Add({Palette(1)});  // palette only
    Add({});           // nothing at all
    Add({Moved(7), Moved(8)});  // two deltas in one frame
    Add({flic::Black()});
    Previous.assign(Previous.size(), 0);
    Add({Moved(9)});
    // BLACK between the writes of one frame, twice in a row, and last.
    {
        const flic::Chunk Before = Moved(21);
        Previous.assign(Previous.size(), 0);
        Add({Before, flic::Black(), flic::Black(), Moved(22)});
        Add({Moved(23), flic::Black()});
        Previous.assign(Previous.size(), 0);
    }
    Previous = Scene.Picture(Background, 10);
    Add({flic::Copy(Previous)});
    Add({Moved(11)});
    if (Magic == FlcMagic) {
        Add({CrossingRowEndFlc(Width)});
        Add({Whole(12)});
        Add({WrappingColumnFlc()});
        Add({Whole(13)});
        Add({PastThePageEndFlc(Height)});
    } else {
        Add({CrossingRowEndFli(Width, uint16_t(Height / 2))});
    }
    Add({Whole(14)});
    // A BYTE_RUN whose data ends halfway down the page.
    flic::Chunk Short = flic::ByteRun(Scene.Picture(Background, 15), Width, Height);
    Short.Data.resize(Short.Data.size() / 2);
    Add({Short});
    for (int Frame = 16; Frame <= 20; ++Frame)
        Add({Whole(Frame == 16 ? 16 : Frame - 1), Moved(Frame)});
    return Result;
}

struct TTransferCase {
    const char* Name;
    uint16_t Magic, Width, Height;
};
void PrintTo(const TTransferCase& Case, std::ostream* Out) { *Out << Case.Name; }

const TTransferCase TransferCases[] = {
    {"FlcOddWidth", FlcMagic, 97, 61},
    {"FlcWide", FlcMagic, 700, 9},
    {"Fli", FliMagic, 80, 50},
};

// A player on a hand-moved clock whose every shown frame is compared with
// the page at once, before the next frame is read onto it.
class FliTransfer : public testing::TestWithParam<TTransferCase> {
protected:
    void SetUp() override
    {
        const TTransferCase& Case = GetParam();
        Files.Add("mixed", flic::Build(Mixed(Case.Magic, Case.Width, Case.Height)));
        Files.Add("other", flic::Build(Mixed(Case.Magic, uint16_t(Case.Width / 2 + 1), uint16_t(Case.Height + 3))));
        Fli.SpeedOverride = -1;  // every tick shows a frame
        Fli.OnFliNextFrame = [this](TFliPlayerTimer& Sender, uint16_t FrameNo) {
            if (InTick && Sender.HaveFrame())
                Check("tick showing frame " + std::to_string(FrameNo));
        };
    }

    void Check(const std::string& When)
    {
        ++Checks;
        const std::string Difference = SurfaceDifference(Fli);
        if (!Difference.empty() && !std::exchange(Failed, true))  // one report per test
            ADD_FAILURE() << When << ": the surface differs from the page at " << Difference;
    }
    // The picture after a paint: checked where no other paint came between.
    void CheckScreen(const std::string& When)
    {
        const std::string Difference = ScreenDifference(Fli);
        if (!Difference.empty() && !std::exchange(ScreenFailed, true))
            ADD_FAILURE() << When << ": the control's picture differs from the surface at " << Difference;
    }
    void Ticks(int Count)
    {
        InTick = true;
        for (int Tick = 0; Tick < Count && Fli.State() != FliStopped; ++Tick) {
            Fli.Timer().Tick();
            CheckScreen("tick " + std::to_string(Tick) + " showing frame " + std::to_string(Fli.CurrentFrame()));
        }
        InTick = false;
    }
    void Goto(uint16_t FrameNo)
    {
        if (Fli.GotoFrame(FrameNo)) {
            Check("GotoFrame(" + std::to_string(FrameNo) + ")");
            CheckScreen("GotoFrame(" + std::to_string(FrameNo) + ")");
        }
    }

    TManualClock Clock;
    TScopedMemoryFiles Files;
    TFliPlayerTimer Fli;
    bool InTick = false;
    bool Failed = false;
    bool ScreenFailed = false;
    int Checks = 0;
};

TEST_P(FliTransfer, SurfaceHoldsThePageAfterEveryShownFrame)
{
    Fli.SetBounds(GetParam().Width + 6, GetParam().Height + 5);
    Fli.SetFileName("mixed");
    Fli.Play();
    const int Frames = Fli.Header().Frames;
    Ticks(2 * Frames + Frames / 2);  // over the wrap to frame 1, twice
    // Paints after other drawing: the control cut down and grown again at
    // the same place, a new place, a repaint from the background, a smaller
    // and a larger control, a stretched spell.
    Fli.SetBounds(GetParam().Width / 2, GetParam().Height / 2);
    Ticks(2);
    Fli.SetBounds(GetParam().Width + 6, GetParam().Height + 5);
    Ticks(2);
    Fli.SetFliPos(FliCentre);
    Ticks(3);
    Fli.Repaint();
    Ticks(2);
    Fli.SetBounds(GetParam().Width / 2 + 1, GetParam().Height / 2 + 1);
    Ticks(2);
    Fli.SetBounds(GetParam().Width + 9, GetParam().Height + 2);
    Ticks(2);
    Fli.SetStretch(true);
    Ticks(2);
    Fli.SetStretch(false);
    Fli.SetFliPos(FliRight);
    Ticks(Frames / 2);
    Fli.Pause();
    for (const int FrameNo : {5, 2, 1, 1, Frames, 3, Frames + 1, 9, 0, 12})
        Goto(uint16_t(FrameNo));
    Fli.Resume();
    Goto(7);
    Ticks(Frames);

    // A new surface and page, of another size, then the first file again.
    Fli.Stop();
    Fli.SetFileName("other");
    Fli.Play();
    Ticks(Frames + 3);
    Fli.Stop();
    Fli.SetFileName("mixed");
    ASSERT_TRUE(Fli.ShowFrame(4));
    Fli.Play();
    Ticks(3);
    EXPECT_GT(Checks, 4 * Frames);
}

INSTANTIATE_TEST_SUITE_P(Cases, FliTransfer, testing::ValuesIn(TransferCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Every file of the shared corpus, good and hostile, played through twice.
TEST(FliTransferCorpus, SurfaceHoldsThePageAfterEveryShownFrame)
{
    const std::string Folder = CorpusFolder();
    if (Folder.empty())
        GTEST_SKIP() << "the shared corpus is not there";
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder))
        if (Entry.is_regular_file() && Entry.path().extension() != ".json" && Entry.path().extension() != ".md")
            Names.push_back(Entry.path().string());
    ASSERT_FALSE(Names.empty());
    for (const std::string& Name : Names) {
        SCOPED_TRACE(Name);
        TFliPlayerTimer Fli;
        Fli.SetBounds(0, 0);
        Fli.SpeedOverride = -1;
        Fli.SetFileName(Name);
        bool Failed = false;  // one report per file
        Fli.OnFliNextFrame = [&Failed](TFliPlayerTimer& Sender, uint16_t FrameNo) {
            const std::string Difference = SurfaceDifference(Sender);
            if (!Difference.empty() && !std::exchange(Failed, true))
                ADD_FAILURE() << "frame " << FrameNo << ": the surface differs from the page at " << Difference;
        };
        try {
            Fli.Play();
            const int Frames = std::min<int>(Fli.Header().Frames, 2000);
            for (int Tick = 0; Tick < 2 * Frames + 2 && Fli.State() != FliStopped; ++Tick)
                Fli.Timer().Tick();
        } catch (const Exception&) {
            // Damaged files may end in a read error; what was shown is checked.
        }
    }
}

}  // namespace
