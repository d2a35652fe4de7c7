// The GIF writer, read back with giflib's own decoder: every image painted
// over the ones before gives its frame exactly, only what changed is
// written, colour tables and transparency where they belong, delays and
// looping as asked.

#include "Exceptions.h"
#include "ExportFrameColours.h"
#include "FileOutput.h"
#include "FliFileLayout.h"
#include "GifReader.h"
#include "GifSink.h"
#include "TestDoubles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

constexpr int32_t Width = 37;  // odd
constexpr int32_t Height = 11;

TExportPalette Greys(int Step)
{
    TExportPalette Palette;
    for (uint32_t I = 0; I < 256; ++I) {
        const uint32_t Level = (I * uint32_t(Step) / 8) & 0xFF;
        Palette[I] = Level << 16 | Level << 8 | ((I * 7) & 0xFF);
    }
    return Palette;
}

TExportFrame Noise(unsigned Seed)
{
    std::mt19937 Random(Seed);
    TExportFrame Frame;
    Frame.Width = Width;
    Frame.Height = Height;
    Frame.Pixels.resize(size_t(Width * Height));
    for (auto& Pixel : Frame.Pixels)
        Pixel = uint8_t(Random() % 200);
    Frame.Palette = Greys(8);
    return Frame;
}

// Count frames, each different from the one before.
std::vector<TExportFrame> Changing(unsigned Count)
{
    std::vector<TExportFrame> Frames;
    for (unsigned Seed = 1; Seed <= Count; ++Seed)
        Frames.push_back(Noise(Seed));
    return Frames;
}

TGifPicture WriteAndRead(const std::string& FileName, const std::vector<TExportFrame>& Frames, bool Loop,
                         TExportTiming Timing = {FlcMagic, 50},
                         TGifDelays::TRule Delays = TGifDelays::TRule::Honoured, bool Survey = false)
{
    TGifSink Sink(std::make_unique<TFileOutput>(FileName), Loop, Delays);
    Sink.Begin(Timing);
    for (size_t Index = 0; Survey && Index < Frames.size() && Sink.Surveys(); ++Index)
        Sink.Survey(Frames[Index]);
    for (const TExportFrame& Frame : Frames)
        Sink.Write(Frame);
    Sink.Finish();
    return ReadGif(FileName);
}

// Two 4 x 4 frames: one colour, then four of another palette.
std::pair<TExportFrame, TExportFrame> NewColoursOnFour()
{
    TExportFrame First;
    First.Width = 4;
    First.Height = 4;
    First.Pixels.assign(16, 0);
    First.Palette = Greys(8);
    TExportFrame Second = First;
    Second.Palette = Greys(3);
    Second.Pixels = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 3, 3, 3, 3};
    return {First, Second};
}

// A sequence that meets every choice the writer makes.
std::vector<TExportFrame> Sequence()
{
    std::vector<TExportFrame> Frames{Noise(1)};
    // Two pixels far apart: the noise between them is left transparent.
    Frames.push_back(Frames.back());
    Frames.back().Pixels[Width + 1] = 250;
    Frames.back().Pixels[Width * (Height - 2) + Width - 3] = 251;
    // Nothing changes.
    Frames.push_back(Frames.back());
    // A palette fade: every colour new, so the frame's own colour table.
    Frames.push_back(Frames.back());
    Frames.back().Palette = Greys(5);
    // Back to the first colours, and a row of one index with one pixel of
    // another...
    Frames.push_back(Frames.back());
    Frames.back().Palette = Greys(8);
    std::fill_n(Frames.back().Pixels.begin() + 4 * Width, Width, uint8_t(7));
    Frames.back().Pixels[4 * Width + Width / 2] = 9;
    // ...that all turns to the other: the pixel that stays is cheaper
    // written than made transparent.
    Frames.push_back(Frames.back());
    std::fill_n(Frames.back().Pixels.begin() + 4 * Width, Width, uint8_t(9));
    return Frames;
}

// A frame that changes nothing adds its time to the image before it: the
// screen is the same at every moment, in one image less.
TEST(GifSink, EveryImageOverTheOnesBeforeGivesItsFrame)
{
    TScratchFolder Scratch;
    const std::vector<TExportFrame> Frames = Sequence();
    const TGifPicture Gif = WriteAndRead(Scratch.File("out.gif"), Frames, true);
    ASSERT_EQ(Gif.Width, Width);
    ASSERT_EQ(Gif.Height, Height);
    const size_t Unchanged = 2;  // the frame that changes nothing
    ASSERT_EQ(Gif.Images.size(), Frames.size() - 1);
    for (size_t I = 0, Image = 0; I < Frames.size(); ++I) {
        if (I == Unchanged)
            continue;
        EXPECT_EQ(Gif.Screens[Image], Colours(Frames[I])) << "frame " << I + 1;
        EXPECT_EQ(Gif.Images[Image].Disposal, 1) << "frame " << I + 1;
        EXPECT_EQ(Gif.Images[Image].Delay, I + 1 == Unchanged ? 10 : 5) << "frame " << I + 1;
        ++Image;
    }

    const TGifImageInfo& First = Gif.Images[0];
    EXPECT_EQ(First.Width * First.Height, Width * Height);
    EXPECT_EQ(First.Transparent, -1);
    const TGifImageInfo& Pair = Gif.Images[1];
    EXPECT_EQ(Pair.Left, 1);
    EXPECT_EQ(Pair.Top, 1);
    EXPECT_EQ(Pair.Width, Width - 3);
    EXPECT_EQ(Pair.Height, Height - 2);
    EXPECT_NE(Pair.Transparent, -1);
    // Two colours and "unchanged": a table of four, or the global one.
    EXPECT_LE(Pair.LocalColours, 4);
    EXPECT_EQ(Gif.Images[2].LocalColours, 256);  // the fade uses nearly every index
    const TGifImageInfo& Back = Gif.Images[3];
    EXPECT_EQ(Back.LocalColours, 0);
    EXPECT_EQ(Back.Width * Back.Height, Width * Height);
    const TGifImageInfo& Row = Gif.Images[4];
    EXPECT_EQ(Row.Width, Width);
    EXPECT_EQ(Row.Height, 1);
    EXPECT_EQ(Row.Transparent, -1);
}

// Images are coded several at once and put in order, and the first pass
// finds the frames' changes several at once: whatever the number of
// threads, the GIF is the same to the byte, a still frame's time going to
// the image before it even while that image is still being coded.
TEST(GifSink, TheGifIsTheSameWhateverTheNumberOfCoders)
{
    TScratchFolder Scratch;
    std::vector<TExportFrame> Stills;
    for (const TExportFrame& Frame : Changing(9)) {
        Stills.push_back(Frame);
        Stills.push_back(Frame);  // changes nothing
    }
    std::vector<TExportFrame> TooManyColours = Sequence();  // the survey gives up
    TooManyColours.insert(TooManyColours.end(), Stills.begin(), Stills.end());
    const struct {
        const char* Name;
        std::vector<TExportFrame> Frames;
        size_t Images;
    } Cases[] = {{"colours for one table", Stills, 9}, {"too many colours", TooManyColours, TooManyColours.size() - 10}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        std::vector<std::vector<char>> Gifs;
        for (const size_t Coders : {1, 2, 5}) {
            const std::string Name = Scratch.File("coders-" + std::to_string(Coders) + ".gif");
            TGifSink Sink(std::make_unique<TFileOutput>(Name), true, TGifDelays::TRule::Honoured, Coders);
            Sink.Begin({FlcMagic, 50});
            for (size_t Index = 0; Index < Case.Frames.size() && Sink.Surveys(); ++Index)
                Sink.Survey(Case.Frames[Index]);
            for (const TExportFrame& Frame : Case.Frames)
                Sink.Write(Frame);
            Sink.Finish();
            std::ifstream In(Name, std::ios::binary);
            Gifs.emplace_back(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
            const TGifPicture Gif = ReadGif(Name);
            ASSERT_EQ(Gif.Images.size(), Case.Images) << Coders << " coders";
            EXPECT_EQ(Gif.Screens.back(), Colours(Case.Frames.back())) << Coders << " coders";
        }
        EXPECT_EQ(Gifs[0], Gifs[1]);
        EXPECT_EQ(Gifs[0], Gifs[2]);
    }
}

// Frames that change nothing add up to what a delay can hold (655.35 s),
// and go on in an image of their own from there.
TEST(GifSink, AStillPictureLongerThanADelayHoldsGoesOnInAnotherImage)
{
    TScratchFolder Scratch;
    // 1000 ms a frame: 100 hundredths.
    const std::vector<TExportFrame> Frames(700, Noise(1));
    const TGifPicture Gif = WriteAndRead(Scratch.File("still.gif"), Frames, true, {FlcMagic, 1000});
    ASSERT_EQ(Gif.Images.size(), 2u);
    EXPECT_EQ(Gif.Images[0].Delay, 65500);
    EXPECT_EQ(Gif.Images[1].Delay, 70000 - 65500);
    EXPECT_EQ(Gif.Images[1].Width * Gif.Images[1].Height, 1);
    EXPECT_EQ(Gif.Screens[1], Colours(Frames[0]));
}

// Images that fill the coder's table of strings many times over: noise,
// whose full table is made anew at once; stripes, whose full table is
// kept while it pays; and a frame that keeps half of the noise, whose
// unchanged pixels may go either way. Each reads back exactly.
TEST(GifSink, ImagesThatFillTheTableOfStringsReadBackExactly)
{
    TScratchFolder Scratch;
    TExportFrame Noisy;
    Noisy.Width = 401;
    Noisy.Height = 203;
    Noisy.Palette = Greys(8);
    std::mt19937 Random(7);
    Noisy.Pixels.resize(size_t(Noisy.Width) * size_t(Noisy.Height));
    for (auto& Pixel : Noisy.Pixels)
        Pixel = uint8_t(Random() % 200);
    TExportFrame Stripes = Noisy;
    for (size_t I = 0; I < Stripes.Pixels.size(); ++I)
        Stripes.Pixels[I] = uint8_t((I / 7 + I / 401) % 13);
    TExportFrame Half = Noisy;
    for (size_t I = 0; I < Half.Pixels.size(); I += 2)
        Half.Pixels[I] = Stripes.Pixels[I];
    const std::vector<TExportFrame> Frames{Stripes, Noisy, Half, Stripes};
    const TGifPicture Gif = WriteAndRead(Scratch.File("full.gif"), Frames, true);
    ASSERT_EQ(Gif.Images.size(), Frames.size());
    for (size_t I = 0; I < Frames.size(); ++I)
        EXPECT_EQ(Gif.Screens[I], Colours(Frames[I])) << "frame " << I + 1;
}

TEST(GifSink, ALocalTableHoldsOnlyTheIndicesTheImageUses)
{
    TScratchFolder Scratch;
    const auto [First, Second] = NewColoursOnFour();
    const TGifPicture Gif = WriteAndRead(Scratch.File("small.gif"), {First, Second}, false);
    ASSERT_EQ(Gif.Images.size(), 2u);
    EXPECT_EQ(Gif.Images[1].LocalColours, 4);
    EXPECT_EQ(Gif.Screens[1], Colours(Second));
}

// After a survey of the frames, colours that fit one table all go into the
// global one: the frame with new colours needs no table of its own. Where
// they do not fit, the images take their own tables as without a survey.
TEST(GifSink, ASurveyPutsEveryColourInTheGlobalTableWhereTheyFit)
{
    TScratchFolder Scratch;
    const auto [First, Second] = NewColoursOnFour();
    const TGifPicture Fit =
        WriteAndRead(Scratch.File("fit.gif"), {First, Second}, false, {FlcMagic, 50}, TGifDelays::TRule::Honoured, true);
    ASSERT_EQ(Fit.Images.size(), 2u);
    EXPECT_EQ(Fit.Images[1].LocalColours, 0);
    EXPECT_EQ(Fit.Screens[0], Colours(First));
    EXPECT_EQ(Fit.Screens[1], Colours(Second));

    const std::vector<TExportFrame> Many = Sequence();  // 200 colours, then 200 others
    const TGifPicture Over =
        WriteAndRead(Scratch.File("over.gif"), Many, false, {FlcMagic, 50}, TGifDelays::TRule::Honoured, true);
    EXPECT_GT(Over.Images[2].LocalColours, 0);
    for (size_t I = 0, Image = 0; I < Many.size(); ++I) {
        if (I != 2) {  // the frame that changes nothing is no image
            EXPECT_EQ(Over.Screens[Image++], Colours(Many[I])) << "frame " << I + 1;
        }
    }
}

// The writing takes each frame's change from the survey only where the
// frames are those surveyed: frames that differ (a file changed between
// the passes) are still written exactly.
TEST(GifSink, FramesThatDifferFromTheirSurveyAreWrittenAsTheyAre)
{
    TScratchFolder Scratch;
    std::vector<TExportFrame> Surveyed{Noise(1), Noise(1), Noise(3)};
    Surveyed[1].Pixels[Width + 1] = 250;  // a change of one pixel, as surveyed
    std::vector<TExportFrame> Written = Surveyed;
    Written[1].Pixels.back() = 251;  // and one more, far from it
    TGifSink Sink(std::make_unique<TFileOutput>(Scratch.File("changed.gif")), false);
    Sink.Begin({FlcMagic, 50});
    for (const TExportFrame& Frame : Surveyed)
        Sink.Survey(Frame);
    for (const TExportFrame& Frame : Written)
        Sink.Write(Frame);
    Sink.Finish();
    const TGifPicture Gif = ReadGif(Scratch.File("changed.gif"));
    ASSERT_EQ(Gif.Screens.size(), Written.size());
    for (size_t I = 0; I < Written.size(); ++I)
        EXPECT_EQ(Gif.Screens[I], Colours(Written[I])) << "frame " << I + 1;
}

TEST(GifSink, LoopsForEverOnlyWhenAsked)
{
    TScratchFolder Scratch;
    EXPECT_TRUE(WriteAndRead(Scratch.File("loop.gif"), {Noise(1), Noise(2)}, true).LoopsForever);
    EXPECT_FALSE(WriteAndRead(Scratch.File("once.gif"), {Noise(1), Noise(2)}, false).LoopsForever);
}

TEST(GifSink, DelaysFollowTheAnimationsSpeed)
{
    TScratchFolder Scratch;
    const std::vector<TExportFrame> Frames = Changing(5);
    const TGifPicture Jiffies = WriteAndRead(Scratch.File("fli.gif"), Frames, true, {FliMagic, 5});
    const TGifPicture Fastest = WriteAndRead(Scratch.File("zero.gif"), Frames, true, {FliMagic, 0});
    std::vector<int> Delays, Zero;
    for (size_t I = 0; I < Frames.size(); ++I) {
        Delays.push_back(Jiffies.Images[I].Delay);
        Zero.push_back(Fastest.Images[I].Delay);
    }
    EXPECT_EQ(Delays, (std::vector<int>{7, 7, 7, 8, 7}));
    EXPECT_EQ(Zero, (std::vector<int>{2, 2, 2, 2, 2}));
}

// Frames shorter than 2 hundredths are written at 2, and the sink says
// how much slower the GIF plays; the exact rule keeps their running total.
TEST(GifSink, FramesShorterThanBrowsersShowAreWrittenAtTwoHundredthsAndTold)
{
    TScratchFolder Scratch;
    const std::vector<TExportFrame> Frames = Changing(4);
    const TExportTiming OneJiffy{FliMagic, 1};
    std::vector<int> Honoured, Exact;
    for (const TGifImageInfo& Image : WriteAndRead(Scratch.File("a.gif"), Frames, true, OneJiffy).Images)
        Honoured.push_back(Image.Delay);
    const auto ExactRule = TGifDelays::TRule::Exact;
    for (const TGifImageInfo& Image : WriteAndRead(Scratch.File("b.gif"), Frames, true, OneJiffy, ExactRule).Images)
        Exact.push_back(Image.Delay);
    EXPECT_EQ(Honoured, (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(Exact, (std::vector<int>{1, 2, 1, 2}));

    struct TCase {
        TExportTiming Timing;
        TGifDelays::TRule Rule;
        const char* Notice;
    };
    const TCase Cases[] = {
        {OneJiffy, TGifDelays::TRule::Honoured,
         "The GIF plays slower than the animation, 1.40 times as long: each frame shows for 20 ms instead of "
         "14.3 ms, as browsers show no shorter frame"},
        {{FlcMagic, 5}, TGifDelays::TRule::Honoured,
         "The GIF plays slower than the animation, 4.00 times as long: each frame shows for 20 ms instead of "
         "5.0 ms, as browsers show no shorter frame"},
        {OneJiffy, ExactRule, ""},
        {{FlcMagic, 20}, TGifDelays::TRule::Honoured, ""},
        {{FlcMagic, 0}, TGifDelays::TRule::Honoured, ""},
    };
    for (const TCase& Case : Cases) {
        TGifSink Sink(std::make_unique<TFileOutput>(Scratch.File("c.gif")), true, Case.Rule);
        Sink.Begin(Case.Timing);
        EXPECT_EQ(Sink.Notice(), Case.Notice) << Case.Timing.Speed;
        Sink.Discard();
    }
}

// A palette that only moves its colours between indices, as colour
// cycling does, finds them all in the global table: no image needs a
// table of its own, and each frame reads back exactly.
TEST(GifSink, ColoursMovedBetweenIndicesNeedNoTableOfTheirOwn)
{
    TScratchFolder Scratch;
    std::vector<TExportFrame> Frames{Noise(5)};
    for (int Step = 1; Step < 4; ++Step) {
        TExportFrame Next = Frames.back();
        for (size_t Index = 0; Index < 256; ++Index)
            Next.Palette[Index] = Frames.back().Palette[(Index + 1) % 256];
        Next.Pixels[size_t(Step)] = uint8_t(Step);
        Frames.push_back(Next);
    }
    const TGifPicture Gif = WriteAndRead(Scratch.File("cycle.gif"), Frames, true);
    ASSERT_EQ(Gif.Images.size(), Frames.size());
    for (size_t I = 0; I < Frames.size(); ++I) {
        EXPECT_EQ(Gif.Screens[I], Colours(Frames[I])) << "frame " << I + 1;
        EXPECT_EQ(Gif.Images[I].LocalColours, 0) << "frame " << I + 1;
    }
}

TEST(GifSink, DiscardLeavesWhatWasThere)
{
    TScratchFolder Scratch;
    const std::string Name = Scratch.File("kept.gif");
    std::ofstream(Name) << "old";
    TGifSink Sink(std::make_unique<TFileOutput>(Name), true);
    Sink.Begin({FlcMagic, 50});
    Sink.Write(Noise(1));
    Sink.Discard();
    EXPECT_EQ(FolderEntries(Scratch.Path()), std::vector<std::string>{"kept.gif"});
    EXPECT_EQ(std::filesystem::file_size(Name), 3u);
}

TEST(GifSink, AFileThatCannotBeCreatedIsNamedInTheError)
{
    TScratchFolder Scratch;
    const std::string Name = Scratch.File("no/such/folder/out.gif");
    TGifSink Sink(std::make_unique<TFileOutput>(Name), true);
    try {
        Sink.Begin({FlcMagic, 50});
        ADD_FAILURE() << "no error";
    } catch (const Exception& Error) {
        EXPECT_EQ(Error.Message(), "Cannot create file " + Name + ": No such file or directory");
    }
}

}  // namespace
