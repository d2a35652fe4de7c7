// The player's life cycle: a new control's defaults, the state table of
// Play, Stop, Pause and Resume, the missing-file text, FrameInterval from the
// header's speed, the FileName and TimerInterval setters, files that cannot
// be played, and what the player holds and releases on the way.

#include "DiskFixtures.h"
#include "Exceptions.h"
#include "ExpectFailure.h"
#include "FliPlayerProbe.h"
#include "FliPlayerTimer.h"
#include "FlicWriter.h"
#include "GdiCounts.h"
#include "TestDoubles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Size the reader's chunk buffer must report while a file is open; it is expected to be 0 again
// once the player stops.
constexpr int32_t ChunkBufferBytes = 60000;
// Play draws this text on the canvas instead of raising an error, so the test reads it back from
// the last text drawn.
const char* const MissingFileText = "Fatal Error: File does not exist!";

// Builds a complete animation file in memory. The frames all carry the same single black chunk,
// because the tests here look at sizes, speed and state rather than at pictures; the defaults give
// three frames and speed 0.
flic::Bytes AnimationBytes(uint16_t Magic, uint16_t Width, uint16_t Height, uint32_t Speed = 0, int Frames = 3)
{
    flic::Animation Animation;
    Animation.Magic = Magic;
    Animation.Width = Width;
    Animation.Height = Height;
    Animation.Speed = Speed;
    Animation.Frames.resize(size_t(Frames));
    for (flic::Frame& Frame : Animation.Frames)
        Frame.Chunks.push_back(flic::Black());
    return flic::Build(Animation);
}

// The stream, the page and the chunk buffer exist exactly while the player
// is playing or paused, and the timer runs exactly then.
void ExpectHoldsFileExactlyWhileOpen(TFliPlayerTimer& Fli)
{
    // The state is the one thing taken as given, and the other four are measured against it. A
    // change of state that forgets to release the stream, page or buffer, or to switch the timer,
    // therefore fails here.
    const bool Open = Fli.State() != FliStopped;
    EXPECT_EQ(Fli.HasStream(), Open);
    EXPECT_EQ(Fli.Page() != nullptr, Open);
    EXPECT_EQ(TFliPlayerProbe::ChunkBufferSize(Fli), Open ? ChunkBufferBytes : 0);
    EXPECT_EQ(Fli.Timer().Enabled(), Open);
}

// A player over animations served from memory, with a clock moved by hand.
class FliPlayer : public testing::Test {
protected:
    // The two files differ in size, 64 x 48 against 32 x 16, so the width of the surface tells
    // which of them it was made for. Nothing is played yet: each test starts with a stopped player
    // that merely has a name.
    FliPlayer()
    {
        Files.Add("small.flc", AnimationBytes(FlcMagic, 64, 48, 50));
        Files.Add("other.flc", AnimationBytes(FlcMagic, 32, 16, 20));
        Fli.SetFileName("small.flc");
    }

    // The clock and the files are declared before the player, so they are constructed before it
    // and destroyed after it. Keep this order: a player destroyed while open still has a stream to
    // give up.
    TManualClock Clock;
    TScopedMemoryFiles Files;
    TFliPlayerTimer Fli;
};

TEST(FliPlayerDefaults, NewControlHasItsDefaults)
{
    TFliPlayerTimer Fresh;
    EXPECT_EQ(Fresh.Width(), 320);
    EXPECT_EQ(Fresh.Height(), 200);
    EXPECT_EQ(Fresh.State(), FliStopped);
    EXPECT_TRUE(Fresh.Loop);
    EXPECT_FALSE(Fresh.AutoSize);
    EXPECT_FALSE(Fresh.Stretch());
    EXPECT_EQ(Fresh.FliPos(), FliLeft);
    EXPECT_EQ(Fresh.SpeedOverride, 0);
    EXPECT_EQ(Fresh.TimerInterval(), 1u);
    EXPECT_EQ(Fresh.FileName(), "");
    EXPECT_EQ(Fresh.Align(), TAlign::alNone);
    EXPECT_TRUE(Fresh.Visible());
    EXPECT_FALSE(Fresh.Timer().Enabled());
    EXPECT_EQ(Fresh.Timer().Interval(), 1u);
    EXPECT_EQ(Fresh.CurrentFrame(), 0);
    EXPECT_EQ(TFliPlayerProbe::DecodedFrame(Fresh), 0);
    EXPECT_EQ(TFliPlayerProbe::PaintedFrame(Fresh), 0);
    EXPECT_EQ(Fresh.FrameInterval(), 0);
    EXPECT_EQ(TFliPlayerProbe::FirstFrameOffset(Fresh), 0u);
    // The fields are joined with OR, so the result is 0 only if all four are 0.
    EXPECT_EQ(Fresh.Header().Magic | Fresh.Header().Frames | Fresh.Header().Width | Fresh.Header().Height, 0);
    EXPECT_FALSE(Fresh.HaveFrame());
    // True as soon as one handler is set, so this one check covers the three events.
    EXPECT_FALSE(Fresh.OnFliEnd || Fresh.OnFliNextFrame || Fresh.OnFliPaint);
    // A surface exists before any file has been opened, which lets a new control be painted.
    // Comparing biHeight itself also fixes its sign: in Windows bitmaps a positive height means
    // that rows are stored bottom-up.
    const TUniDIB& Dib = Fresh.Dib();
    EXPECT_EQ(Dib.PictureWidth(), 320);
    EXPECT_EQ(Dib.BitmapInfo.bmiHeader.biHeight, 200);
    EXPECT_EQ(Dib.BitmapInfo.bmiHeader.biBitCount, 8);
    ExpectHoldsFileExactlyWhileOpen(Fresh);
}

// Painting without a frame fills the control with ParentColor and still calls the handler, with
// frame number 0.
TEST_F(FliPlayer, NewControlPaintsNothingButRaisesOnFliPaint)
{
    std::vector<uint16_t> Painted;
    Fli.OnFliPaint = [&](TFliPlayerTimer& Sender, uint16_t FrameNo) {
        EXPECT_EQ(&Sender, &Fli);
        Painted.push_back(FrameNo);
    };
    // The three bytes differ, so a mix-up of colour channels would change the value read back.
    Fli.ParentColor = 0x123456;
    Fli.Repaint();
    // Comparing the whole list also proves that one Repaint raises the event once, not twice.
    EXPECT_EQ(Painted, std::vector<uint16_t>({0}));
    for (int32_t Line = 0; Line < 200; ++Line)
        for (int32_t X = 0; X < 320; ++X)
            ASSERT_EQ(GetPixelRgb(Fli.Screen(), X, Line), 0x123456u) << X << "," << Line;
}

// --- The state table ------------------------------------------------------

enum class TOperation { Play, Stop, Pause, Resume };

// One row of the state table. Reopens and DueNow are separate because resuming a paused player
// makes the next frame due at once without opening the file again.
struct TStateCase {
    const char* Name;
    TFliState From;
    TOperation Operation;
    TFliState To;
    bool Reopens;  // the file is opened anew and playback starts at frame 1
    bool DueNow;   // the next frame is due at the current tick
};

// GoogleTest finds PrintTo by the argument's namespace and uses it to describe a parameter;
// without it the struct would be printed as raw bytes.
void PrintTo(const TStateCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// Three states times four operations give these twelve rows. Resume equals Play except from
// Paused, and Pause has an effect only on a playing player. A new state or operation needs its
// rows added here.
const TStateCase StateCases[] = {
    {"StoppedPlay", FliStopped, TOperation::Play, FliPlaying, true, true},
    {"StoppedStop", FliStopped, TOperation::Stop, FliStopped, false, false},
    {"StoppedPause", FliStopped, TOperation::Pause, FliStopped, false, false},
    {"StoppedResume", FliStopped, TOperation::Resume, FliPlaying, true, true},
    {"PlayingPlay", FliPlaying, TOperation::Play, FliPlaying, true, true},
    {"PlayingStop", FliPlaying, TOperation::Stop, FliStopped, false, false},
    {"PlayingPause", FliPlaying, TOperation::Pause, FliPaused, false, false},
    {"PlayingResume", FliPlaying, TOperation::Resume, FliPlaying, true, true},
    {"PausedPlay", FliPaused, TOperation::Play, FliPlaying, true, true},
    {"PausedStop", FliPaused, TOperation::Stop, FliStopped, false, false},
    {"PausedPause", FliPaused, TOperation::Pause, FliPaused, false, false},
    {"PausedResume", FliPaused, TOperation::Resume, FliPlaying, false, true},
};

// FliPlayer is already a testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class FliPlayerStates : public FliPlayer, public testing::WithParamInterface<TStateCase> {
protected:
    // Plays first even when the wanted state is Stopped, so that those cases also start from a
    // player that has had a file open and owns the surface made for it.
    void Enter(TFliState State)
    {
        Fli.Play();
        if (State == FliPaused)
            Fli.Pause();
        if (State == FliStopped)
            Fli.Stop();
        ASSERT_EQ(Fli.State(), State);
    }

    void Run(TOperation Operation)
    {
        // The player's methods return void, so returning the call both runs it and leaves the
        // switch without a break.
        switch (Operation) {
        case TOperation::Play: return Fli.Play();
        case TOperation::Stop: return Fli.Stop();
        case TOperation::Pause: return Fli.Pause();
        case TOperation::Resume: return Fli.Resume();
        }
    }
};

// A reopened file brings a new surface (made while the old one still
// exists, so at another address) and a player back at its first frame.
TEST_P(FliPlayerStates, OperationLeadsToItsStateAndHoldsTheFileOnlyWhenOpen)
{
    const TStateCase& Case = GetParam();
    Enter(Case.From);
    // Play leaves 65000 as the painted frame, and this paint replaces it with 0, the current
    // frame. After the operation, 65000 then proves a new Play and 0 proves that nothing was
    // reopened.
    Fli.Paint();
    const TUniDIB* DibBefore = &Fli.Dib();
    const uint32_t DueBefore = TFliPlayerProbe::DueTick(Fli);
    // Moves the clock away from the moment of Play. Without this step, a due time set to now and
    // one left alone could be the same number, and the check of DueTick would prove nothing.
    Clock.Advance(500);

    Run(Case.Operation);

    EXPECT_EQ(Fli.State(), Case.To);
    EXPECT_EQ(&Fli.Dib() != DibBefore, Case.Reopens);
    EXPECT_EQ(TFliPlayerProbe::DueTick(Fli), Case.DueNow ? Clock.Now() : DueBefore);
    // A reopened player has shown and read nothing, and NeedDecode makes the coming tick read
    // frame 1. The painted frame is 65000 rather than 0 because 0 would equal CurrentFrame, as if
    // that state had been painted already.
    if (Case.Reopens) {
        EXPECT_EQ(Fli.CurrentFrame(), 0);
        EXPECT_EQ(TFliPlayerProbe::DecodedFrame(Fli), 0);
        EXPECT_TRUE(TFliPlayerProbe::NeedDecode(Fli));
        EXPECT_EQ(TFliPlayerProbe::PaintedFrame(Fli), 65000) << "the first tick paints";
        // A FLIC header is 128 bytes long, so the first frame starts directly behind it.
        EXPECT_EQ(TFliPlayerProbe::FirstFrameOffset(Fli), 128u);
    } else {
        EXPECT_EQ(TFliPlayerProbe::PaintedFrame(Fli), 0);
    }
    ExpectHoldsFileExactlyWhileOpen(Fli);
}

// The case name becomes part of the test name, so it has to be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, FliPlayerStates, testing::ValuesIn(StateCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(FliPlayer, StopKeepsHeaderAndSurfaceButForgetsTheFrameAndItsTiming)
{
    Fli.Play();
    // Makes sure that the interval was set at all; otherwise the 0 expected after Stop would show
    // nothing.
    ASSERT_EQ(Fli.FrameInterval(), 50);
    const TUniDIB* Dib = &Fli.Dib();
    Fli.Stop();
    EXPECT_EQ(Fli.CurrentFrame(), 0);
    EXPECT_EQ(Fli.FrameInterval(), 0);
    EXPECT_EQ(TFliPlayerProbe::FirstFrameOffset(Fli), 0u);
    EXPECT_EQ(Fli.Header().Frames, 3);
    // The same surface at the same address: the last picture can still be painted after the file
    // is closed.
    EXPECT_EQ(&Fli.Dib(), Dib);
    EXPECT_EQ(Fli.Dib().PictureWidth(), 64);
    ExpectHoldsFileExactlyWhileOpen(Fli);
}

// --- Missing files ----------------------------------------------------------

TEST(FliPlayerMissingFile, PlayDrawsTheErrorTextAt5x5AndStaysStopped)
{
    const TScratchFolder Folder;
    // The folder's own path exists but still counts as a missing file. A socket or a named pipe is
    // treated differently: for those Play raises EFOpenError.
    for (const std::string& Name : {std::string(), Folder.File("missing.fli"), Folder.Path()}) {
        // A new player for each name, so the count of texts drawn starts afresh and 1 means that
        // this Play drew it once.
        TFliPlayerTimer Fli;
        Fli.SetFileName(Name);
        Fli.Play();
        EXPECT_EQ(Fli.Canvas().TextOutCount, 1) << Name;
        EXPECT_EQ(Fli.Canvas().LastText.X, 5);
        EXPECT_EQ(Fli.Canvas().LastText.Y, 5);
        EXPECT_EQ(Fli.Canvas().LastText.Text, MissingFileText);
        EXPECT_EQ(Fli.State(), FliStopped);
        EXPECT_EQ(Fli.CurrentFrame(), 0);
        EXPECT_EQ(Fli.Dib().PictureWidth(), 320) << "no surface is made for a missing file";
        ExpectHoldsFileExactlyWhileOpen(Fli);
    }
}

// --- FrameInterval ------------------------------------------------------------

struct TSpeedCase {
    uint16_t Magic;
    uint32_t SpeedField;  // all 32 bits at offset 16
    int32_t FrameInterval;
};

void PrintTo(const TSpeedCase& Case, std::ostream* Out)
{
    *Out << std::hex << "magic " << Case.Magic << ", speed field " << Case.SpeedField;
}

// Worked values: 2 jiffies are 2 * 1000 / 70 = 28.57, so 29 ms, and 5 are 71.43, so 71 ms. Only
// the low 16 bits count, with their sign: 0x10005 is read as 5, 0xFFFF as -1, giving -14 ms, and
// 40000 as 40000 - 65536 = -25536.
const TSpeedCase SpeedCases[] = {
    // FLI: jiffies of 1/70 s, rounded to whole milliseconds.
    {FliMagic, 0, 0}, {FliMagic, 1, 14}, {FliMagic, 2, 29}, {FliMagic, 3, 43}, {FliMagic, 4, 57},
    {FliMagic, 5, 71}, {FliMagic, 6, 86}, {FliMagic, 7, 100}, {FliMagic, 10, 143}, {FliMagic, 70, 1000},
    {FliMagic, 0xFFFF, -14}, {FliMagic, 0x10005, 71},
    // Any other magic: milliseconds, the low 16 bits taken as signed.
    {FlcMagic, 50, 50}, {FlcMagic, 65586, 50}, {FlcMagic, 40000, -25536}, {FlcMagic, 0, 0},
    {0x11AF, 7, 7},
};

class FliPlayerSpeeds : public FliPlayer, public testing::WithParamInterface<TSpeedCase> {};

TEST_P(FliPlayerSpeeds, PlaySetsFrameIntervalFromTheHeader)
{
    const TSpeedCase& Case = GetParam();
    // The file is called speed.fli whatever its magic, so the unit of the speed must come from the
    // header and not from the extension.
    Files.Add("speed.fli", AnimationBytes(Case.Magic, 8, 8, Case.SpeedField));
    Fli.SetFileName("speed.fli");
    Fli.Play();
    EXPECT_EQ(Fli.FrameInterval(), Case.FrameInterval);
}

INSTANTIATE_TEST_SUITE_P(Table, FliPlayerSpeeds, testing::ValuesIn(SpeedCases), [](const auto& Info) {
    const uint16_t Magic = Info.param.Magic;
    // The prefix keeps names apart where two magics share a speed, as in Fli0 and Flc0. The
    // parentheses are needed because + binds tighter than the conditional operator.
    return (Magic == FliMagic ? "Fli" : Magic == FlcMagic ? "Flc" : "Other") + std::to_string(Info.param.SpeedField);
});

// --- Setters ---------------------------------------------------------------

TEST_F(FliPlayer, AnotherFileNameStopsTheOpenPlayerAndKeepsItsPicture)
{
    for (const bool Paused : {false, true}) {
        // The second round begins with the name other.flc left by the first, so the name is set
        // back before playing.
        Fli.SetFileName("small.flc");
        Fli.Play();
        if (Paused)
            Fli.Pause();
        const TUniDIB* Dib = &Fli.Dib();

        Fli.SetFileName("other.flc");

        EXPECT_EQ(Fli.State(), FliStopped) << (Paused ? "paused" : "playing");
        EXPECT_EQ(Fli.FileName(), "other.flc");
        EXPECT_EQ(&Fli.Dib(), Dib);
        // Still the 64 of small.flc and not the 32 of other.flc: a new name alone does not open
        // the new file.
        EXPECT_EQ(Fli.Dib().PictureWidth(), 64);
        ExpectHoldsFileExactlyWhileOpen(Fli);
    }
}

TEST_F(FliPlayer, SameFileNameChangesNothing)
{
    Fli.Play();
    const TUniDIB* Dib = &Fli.Dib();
    // A separate string object with the same characters, so the names have to be compared by
    // content.
    Fli.SetFileName(std::string("small.flc"));
    EXPECT_EQ(Fli.State(), FliPlaying);
    // Play makes a new surface each time it opens a file, so an unchanged address shows that the
    // file was not reopened.
    EXPECT_EQ(&Fli.Dib(), Dib);
    ExpectHoldsFileExactlyWhileOpen(Fli);
}

TEST_F(FliPlayer, TimerIntervalReachesTheTimerAtOnceAndPlaySetsItAgain)
{
    Fli.SetTimerInterval(40);
    EXPECT_EQ(Fli.Timer().Interval(), 40u);
    Fli.Play();
    Fli.SetTimerInterval(25);
    EXPECT_EQ(Fli.Timer().Interval(), 25u) << "during playback";

    // Sets the timer directly, past the property, which stays at 25. The 999 serves as a marker:
    // it survives a setter that sees no change and is overwritten with 25 by the next Play.
    Fli.Timer().SetInterval(999);
    Fli.SetTimerInterval(25);
    EXPECT_EQ(Fli.Timer().Interval(), 999u) << "an unchanged value is not written";
    Fli.Play();
    EXPECT_EQ(Fli.TimerInterval(), 25u);
    EXPECT_EQ(Fli.Timer().Interval(), 25u) << "Play sets the timer from the property";
}

TEST_F(FliPlayer, AutoSizeDecidesWhetherPlayFitsTheControlToTheAnimation)
{
    Files.Add("large.flc", AnimationBytes(FlcMagic, 640, 480));
    for (const bool AutoSize : {false, true}) {
        // A new player for each setting, so the control starts at its default 320 x 200 and a size
        // left by the other round cannot hide a mistake.
        TFliPlayerTimer Player;
        Player.SetFileName("large.flc");
        Player.AutoSize = AutoSize;
        Player.Play();
        EXPECT_EQ(Player.Width(), AutoSize ? 640 : 320);
        EXPECT_EQ(Player.Height(), AutoSize ? 480 : 200);
        // The surface and the page take the animation's size with either setting; AutoSize changes
        // the control alone.
        EXPECT_EQ(Player.Dib().PictureWidth(), 640);
        EXPECT_EQ(Player.Dib().PictureHeight(), 480);
        EXPECT_EQ(TFliPlayerProbe::PageWidth(Player), 640);
        EXPECT_EQ(TFliPlayerProbe::PageHeight(Player), 480);
    }
}

// --- Files that cannot be played ----------------------------------------------

// A picture larger than any real animation, or one with no pixels, is
// refused with a clear error before anything of its size is allocated or
// the control sized to it: the player stays stopped with the surface it had.
TEST_F(FliPlayer, PictureBeyondAnyRealAnimationOrEmptyIsRefusedAndThePlayerStaysStopped)
{
    // Each side is limited, not just the area: 16385 x 16 is 262160 pixels, fewer than the 640 x
    // 480 = 307200 that play without trouble, and is still refused. The last two sizes have a side
    // of 0.
    const struct {
        uint16_t Width, Height;
    } Sizes[] = {{65535, 16383}, {32767, 32767}, {16385, 16}, {16, 16385}, {64, 0}, {0, 48}};
    for (const auto& Size : Sizes) {
        const std::string Text = std::to_string(Size.Width) + " x " + std::to_string(Size.Height);
        SCOPED_TRACE(Text);
        Files.Add("huge.flc", AnimationBytes(FlcMagic, Size.Width, Size.Height));
        for (const bool AutoSize : {false, true}) {
            // Plays a good file first, so that there is a surface 64 wide to keep and an open file
            // to close before the refused one is tried.
            Fli.SetFileName("small.flc");
            Fli.Play();
            Fli.SetFileName("huge.flc");
            Fli.AutoSize = AutoSize;
            const TUniDIB* Dib = &Fli.Dib();
            // Read anew in each round, because AutoSize may still be true from the round before,
            // in which case playing small.flc has already fitted the control to 64 instead of
            // leaving it at 320.
            const int32_t Width = Fli.Width();
            // Counted while the surface of small.flc exists. Equal counts after the refusal mean
            // that nothing was left behind and that this surface was not released either.
            const TGdiCounts Before;

            try {
                Fli.Play();
                // Reached only if Play returns normally. An exception of another type is not
                // caught below and fails the test by itself.
                ADD_FAILURE() << "opened";
            } catch (const EFliPictureSize& Error) {
                EXPECT_EQ(Error.Width(), Size.Width);
                EXPECT_EQ(Error.Height(), Size.Height);
            }

            EXPECT_EQ(Fli.State(), FliStopped);
            EXPECT_EQ(&Fli.Dib(), Dib);
            EXPECT_EQ(Fli.Dib().PictureWidth(), 64);
            EXPECT_EQ(Fli.Width(), Width);
            EXPECT_EQ(TGdiCounts(), Before);
            ExpectHoldsFileExactlyWhileOpen(Fli);
        }
    }
}

// A name that exists but cannot be played, made in a scratch folder.
struct TUnplayableCase {
    const char* Name;
    // A plain function pointer, which takes both the named helpers and lambdas without captures.
    void (*Make)(const std::string& FileName);
    bool OpenError;  // else a read error
};

void PrintTo(const TUnplayableCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// 127 bytes is one short of the 128-byte header. The socket and the pipe exist, so they are not
// reported as missing, yet they must be refused on opening: opening a pipe for reading normally
// waits for a writer, and Play would hang.
const TUnplayableCase UnplayableCases[] = {
    {"EmptyFile", [](const std::string& Name) { flic::WriteFile(Name, {}); }, false},
    {"ShortFile", [](const std::string& Name) { flic::WriteFile(Name, flic::Bytes(127, 0x12)); }, false},
    {"Socket", MakeSocketFile, true},
    {"NamedPipe", MakeFifo, true},
};

class FliPlayerUnplayable : public testing::TestWithParam<TUnplayableCase> {};

TEST_P(FliPlayerUnplayable, ErrorReachesTheCallerAndNothingStaysOpen)
{
    const TUnplayableCase& Case = GetParam();
    const TScratchFolder Folder;
    const std::string Name = Folder.File("bad.fli");
    Case.Make(Name);
    // Counted after Make, so whatever making the file needed is not put down to the player.
    const int OpenBefore = OpenFileCount();
    TFliPlayerTimer Fli;
    Fli.SetFileName(Name);

    if (Case.OpenError)
        ExpectFailure<EFOpenError>([&] { Fli.Play(); }, "Cannot open file " + Name);
    else
        ExpectFailure<EReadError>([&] { Fli.Play(); }, "Stream read error");

    EXPECT_EQ(Fli.State(), FliStopped);
    // In the read-error cases the file had already been opened when the header failed to load, so
    // an unchanged count proves that the stream was closed while the error travelled to the
    // caller.
    EXPECT_EQ(OpenFileCount(), OpenBefore);
    ExpectHoldsFileExactlyWhileOpen(Fli);
}

INSTANTIATE_TEST_SUITE_P(Files, FliPlayerUnplayable, testing::ValuesIn(UnplayableCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The file is cut short while it plays; the next Play closes it, fails to
// read the header again and leaves nothing open.
TEST(FliPlayerOnDisk, FileCutShortWhilePlayingFailsTheNextPlayCleanly)
{
    const TScratchFolder Folder;
    const std::string Name = Folder.File("cut.flc");
    flic::WriteFile(Name, AnimationBytes(FlcMagic, 16, 16));
    const int OpenBefore = OpenFileCount();
    TFliPlayerTimer Fli;
    Fli.SetFileName(Name);
    Fli.Play();
    // Shows that the player really holds the file during playback; only then does the lower count
    // at the end prove that it was closed.
    ASSERT_EQ(OpenFileCount(), OpenBefore + 1);

    // 100 bytes is less than the header needs, so the next Play can open the file but not read its
    // header.
    flic::WriteFile(Name, flic::Bytes(100, 0));
    ExpectFailure<EReadError>([&] { Fli.Play(); }, "Stream read error");

    EXPECT_EQ(Fli.State(), FliStopped);
    EXPECT_EQ(OpenFileCount(), OpenBefore);
    ExpectHoldsFileExactlyWhileOpen(Fli);
}

TEST(FliPlayerOnDisk, ReplayKeepsOneFileOpenAndDestroyClosesItAndReleasesEverything)
{
    const TScratchFolder Folder;
    const std::string Name = Folder.File("anim.fli");
    flic::WriteFile(Name, AnimationBytes(FliMagic, 16, 16, 5));
    for (const bool Paused : {false, true}) {
        const int OpenBefore = OpenFileCount();
        const TGdiCounts Before;
        {
            // The inner block ends the player's life without a call to Stop, so its destructor
            // alone has to close the file and release the surface.
            TFliPlayerTimer Fli;
            Fli.SetFileName(Name);
            Fli.Play();
            // Playing again must close the first stream; if it stayed open, the count below would
            // be two above OpenBefore instead of one.
            Fli.Play();
            if (Paused)
                Fli.Pause();
            EXPECT_EQ(OpenFileCount(), OpenBefore + 1);
        }
        EXPECT_EQ(OpenFileCount(), OpenBefore) << (Paused ? "paused" : "playing");
        // The counts were taken before the player existed, so they also cover the surface it
        // creates for itself when constructed.
        EXPECT_EQ(TGdiCounts(), Before);
    }
}

}  // namespace
