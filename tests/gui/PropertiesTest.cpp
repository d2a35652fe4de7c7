// File > Properties: the window's table, its frame timeline (bars, colours,
// a click that seeks), the palette grid following the palette on the
// screen, the pixel under the mouse on the picture under zoom, aspect,
// placement and stretch, the damage mark on the position bar, and the
// window doing nothing while it is hidden.

#include "AppGlobalsReset.h"
#include "ControlHost.h"
#include "FrameKindColours.h"
#include "HandDrivenTimers.h"
#include "PaletteFade.h"
#include "PictureScroll.h"
#include "PlayerHarness.h"
#include "PositionBar.h"
#include "Timer.h"
#include "unProperties.h"
#include "unTarvoPlayerMain.h"

#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace {

using playertest::IndexColor;
using playertest::PaletteChunk;

constexpr uint16_t Width = 8, Height = 4;
const std::string Kinds = "/anims/kinds.flc";
const std::string Fade = "/anims/fade.flc";
const std::string Classic = "/anims/classic.fli";  // 320 x 200: the 4:3 pixel rule

flic::Bytes Filled(uint8_t Index)
{
    return flic::Bytes(size_t(Width) * Height, Index);
}

// The colours frame 3 brings: index i becomes Brighter(i).
uint32_t Brighter(uint8_t Index)
{
    return 0xFF0000u | uint32_t(Index) << 8 | 0x80;
}

// A frame of each kind: 1 a whole picture (index 1 over the test palette),
// 2 a delta to index 2, 3 a palette change only, 4 empty, 5 damaged (its
// chunk claims more than its frame holds), 6 a delta to index 6.
flic::Animation KindsAnimation()
{
    flic::Animation File{FlcMagic, Width, Height, 50, {}, {}};
    const auto Frame = [](std::vector<flic::Chunk> Chunks) {
        flic::Frame Result;
        Result.Chunks = std::move(Chunks);
        return Result;
    };
    flic::Chunk Broken = flic::DeltaFlc(Filled(2), Filled(5), Width, Height);
    Broken.Size = 9000;
    File.Frames = {Frame({PaletteChunk(), flic::Copy(Filled(1))}),
                   Frame({flic::DeltaFlc(Filled(1), Filled(2), Width, Height)}),
                   Frame({PaletteChunk(Brighter)}),
                   Frame({}),
                   Frame({Broken}),
                   Frame({flic::DeltaFlc(Filled(2), Filled(6), Width, Height)})};
    return File;
}

uint8_t Pattern(int X, int Y)
{
    return uint8_t(5 * X + 11 * Y + 1);
}

// Serves the files of the file system it replaces, holds the walk over
// Gated (the reads off the main thread) at its second read until Release,
// and counts that walk's reads.
class TGatedWalk final : public TFileSystem {
public:
    explicit TGatedWalk(std::string Gated)
        : FGated(std::move(Gated)), FPrevious(&CurrentFileSystem()), FMain(std::this_thread::get_id())
    {
        SetFileSystem(this);
    }
    ~TGatedWalk() override
    {
        Release();
        SetFileSystem(FPrevious);
    }

    bool FileExists(const std::string& FileName) const override { return FPrevious->FileExists(FileName); }
    std::unique_ptr<TStream> OpenRead(const std::string& FileName) const override
    {
        std::unique_ptr<TStream> Stream = FPrevious->OpenRead(FileName);
        if (FileName != FGated)
            return Stream;
        return std::make_unique<TStream_>(std::move(Stream), const_cast<TGatedWalk&>(*this));
    }

    void Release()
    {
        const std::lock_guard Lock(FMutex);
        FReleased = true;
        FChanged.notify_all();
    }
    bool Held() const { return FHeld; }
    bool WalkEnded() const { return FEnded; }
    int WalkReads() const { return FReads; }

private:
    class TStream_ final : public TStream {
    public:
        TStream_(std::unique_ptr<TStream> Stream, TGatedWalk& Gate) : FStream(std::move(Stream)), FGate(Gate) {}
        ~TStream_() override
        {
            if (FWalked)
                FGate.FEnded = true;
        }
        void ReadBuffer(void* Buffer, int64_t Count) override
        {
            if (std::this_thread::get_id() != FGate.FMain) {
                FWalked = true;
                FGate.Read();
            }
            FStream->ReadBuffer(Buffer, Count);
        }
        int64_t Seek(int64_t Offset, TSeekOrigin Origin) override { return FStream->Seek(Offset, Origin); }
        int64_t Position() const override { return FStream->Position(); }
        int64_t Size() const override { return FStream->Size(); }

    private:
        std::unique_ptr<TStream> FStream;
        TGatedWalk& FGate;
        bool FWalked = false;
    };

    void Read()
    {
        if (++FReads != 2)
            return;
        std::unique_lock Lock(FMutex);
        FHeld = true;
        FChanged.wait(Lock, [this] { return FReleased; });
    }

    std::string FGated;
    const TFileSystem* FPrevious;
    std::thread::id FMain;
    std::mutex FMutex;
    std::condition_variable FChanged;
    bool FReleased = false;
    std::atomic<bool> FHeld = false;
    std::atomic<bool> FEnded = false;
    std::atomic<int> FReads = 0;
};

// 2000 frames of 22 bytes: about 90 reads of the walk's 512 bytes.
flic::Bytes LongFile()
{
    flic::Animation File{FlcMagic, Width, Height, 50, {}, {}};
    flic::Frame Black;
    Black.Chunks.push_back(flic::Black());
    File.Frames.assign(2000, Black);
    return flic::Build(File);
}

class Properties : public testing::Test {
protected:
    Properties()
    {
        ResetWindowGlobals();
        Files.Add(Kinds, flic::Build(KindsAnimation()));
        Files.Add(Fade, flic::Build(FadeFile.File));
        flic::Animation Picture = playertest::Picture(320, 200, Pattern);
        Picture.Magic = FliMagic;
        Files.Add(Classic, flic::Build(Picture));
        foMain = &Main;
        Main.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Main));
    }
    ~Properties() override { foMain = nullptr; }

    TFliPlayerTimer& Fli() { return *Main.Fli; }
    // Opens FileName as the open dialog would, and waits for the walk.
    void Open(const std::string& FileName)
    {
        Main.OpenAnimation(FileName);
        WaitForWalk();
    }
    void WaitForWalk()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return Main.FileWalk() != nullptr; }, 10000)) << "no walk came";
    }
    TfoProperties& Window()
    {
        if (!Main.Properties() || !Main.Properties()->isVisible()) {
            Main.Properties1->trigger();
            // Open, it has the frames' data checked: what that finds comes
            // as another walk.
            const auto Checkable = [this] {
                const auto& Walk = Main.FileWalk();
                return Walk && (Walk->Status == TFliFileStatus::Sound || Walk->Status == TFliFileStatus::Damaged);
            };
            if (Checkable()) {
                EXPECT_TRUE(QTest::qWaitFor([this] { return Main.FileWalk() && Main.FileWalk()->DataChecked; }, 10000));
            }
        }
        return *Main.Properties();
    }
    QStringList Column(int Index)
    {
        QStringList Cells;
        for (int Row = 0; Row < Window().FactsTable->rowCount(); ++Row)
            Cells << Window().FactsTable->item(Row, Index)->text();
        return Cells;
    }
    QString Fact(const QString& Label)
    {
        const int Row = int(Column(0).indexOf(Label));
        return Row < 0 ? QStringLiteral("(no row)") : Window().FactsTable->item(Row, 1)->text();
    }
    // From elsewhere: a move to where the mouse already is moves nothing.
    static void MoveMouse(QWidget* Widget, const QPoint& Point)
    {
        QTest::mouseMove(Widget, Point + QPoint(1, 1));
        QTest::mouseMove(Widget, Point);
    }
    uint32_t ShownColour() { return GetPixelRgb(Fli().Screen(), 0, 0); }
    // What the timeline shows at the foot of frame FrameNo's bar.
    QColor BarColour(int FrameNo)
    {
        TFrameTimeline& Timeline = *Window().Timeline;
        const QRect Bar = Timeline.BarRect(FrameNo);
        return Timeline.grab().toImage().pixelColor(Bar.center().x(), Bar.bottom());
    }

    THandDrivenTimers HandDriven;
    TManualClock Clock;
    TScopedMemoryFiles Files;
    flic::Fade FadeFile = flic::PaletteFade(16, 8, 6, 50);
    TfoMain Main;
};

TEST_F(Properties, TheTableShowsTheHeaderAndTheWalksFindings)
{
    EXPECT_EQ(Window().FactsTable->rowCount(), 0) << "no file: empty";
    EXPECT_TRUE(Window().isVisible());
    EXPECT_TRUE(Window().windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(Window().isModal());

    Open(Kinds);
    EXPECT_EQ(Column(0), QStringList({"File", "Status", "File size", "Type", "Speed", "Created", "Updated", "Aspect",
                                      "Frame offsets", "Frames", "Prefix frame", "Ring frame", "After last frame",
                                      "Damage"}));
    EXPECT_EQ(Fact("File"), QString::fromStdString(Kinds));
    EXPECT_EQ(Fact("Status"), "damaged");
    EXPECT_EQ(Fact("Type"), "FLC, 8 x 4, depth 8, flags 0x0000");
    EXPECT_EQ(Fact("Speed"), "50 milliseconds as stored: 50 ms per frame, 20.00 frames per second");
    EXPECT_EQ(Fact("Frames"), "6 declared, 6 found");
    EXPECT_TRUE(Fact("Damage").startsWith("chunk 1 of frame 5 at offset ")) << Fact("Damage").toStdString();
    EXPECT_TRUE(Fact("Damage").contains("claims 9,000 bytes")) << Fact("Damage").toStdString();
    EXPECT_EQ(Window().windowTitle(), "Properties - kinds.flc");

    // It follows the file: a new one rebuilds it, none empties it.
    Open(Classic);
    EXPECT_EQ(Fact("Type"), "FLI, 320 x 200, depth 8, flags 0x0000");
    EXPECT_EQ(Fact("Status"), "sound");
    EXPECT_EQ(Fact("Damage"), "none");
    EXPECT_EQ(Window().Timeline->Frames(), 1);
    Main.WarningDlg = [](const QString&) { return int(mrCancel); };
    Files.Add("/anims/picture.bmp", flic::Bytes(200, 'x'));
    Main.OpenAnimation("/anims/picture.bmp");
    QTest::qWait(100);  // time for a walk to come, were there one
    EXPECT_EQ(Window().FactsTable->rowCount(), 0);
    EXPECT_EQ(Window().Timeline->Frames(), 0);
    EXPECT_EQ(Window().windowTitle(), "Properties");
}

TEST_F(Properties, OpeningItAgainRaisesTheSameWindowBesideTheMainOne)
{
    TfoProperties* First = &Window();
    First->hide();
    Main.Properties1->trigger();
    EXPECT_EQ(Main.Properties(), First);
    EXPECT_TRUE(First->isVisible());

    // The small offscreen screen has no room right of the main window; a
    // small window near its left edge leaves some.
    First->hide();
    QWidget Small;
    Small.setGeometry(10, 40, 100, 100);
    First->ShowBeside(Small);
    EXPECT_GT(First->frameGeometry().left(), Small.frameGeometry().right());
    EXPECT_EQ(First->frameGeometry().top(), Small.frameGeometry().top());

    // A wide window leaves too little room for the whole window: a narrower
    // one, whose contents scroll, beside it, and wholly on the screen.
    First->hide();
    QWidget Wide;
    Wide.setGeometry(50, 40, 500, 400);
    First->ShowBeside(Wide);
    const QRect Placed = First->frameGeometry();
    EXPECT_FALSE(Placed.intersects(Wide.frameGeometry()));
    EXPECT_TRUE(Wide.screen()->availableGeometry().contains(Placed));
    EXPECT_LT(Placed.width(), 560);
}

TEST_F(Properties, TheTimelineHasABarPerFrameInTheColourOfWhatItHolds)
{
    Open(Kinds);
    TFrameTimeline& Timeline = *Window().Timeline;
    ASSERT_EQ(Timeline.Frames(), 6);
    const TFliFrameKind Expected[] = {TFliFrameKind::WholePicture, TFliFrameKind::Delta, TFliFrameKind::PaletteChange,
                                      TFliFrameKind::Empty, TFliFrameKind::Damaged, TFliFrameKind::Delta};
    for (int FrameNo = 1; FrameNo <= 6; ++FrameNo) {
        SCOPED_TRACE(FrameNo);
        EXPECT_EQ(BarColour(FrameNo), FrameKindColour(Expected[FrameNo - 1]));
        EXPECT_EQ(Timeline.FrameAt(Timeline.BarRect(FrameNo).center()), FrameNo);
    }
    // Heights follow the sizes: the whole picture with its palette is by far
    // the largest frame.
    for (int FrameNo = 2; FrameNo <= 6; ++FrameNo)
        EXPECT_GT(Timeline.BarRect(1).height(), Timeline.BarRect(FrameNo).height()) << FrameNo;
    EXPECT_EQ(Timeline.CurrentFrame(), 1);
}

// Damage inside a chunk's data is found by decoding the frames after the
// walk, beside the window; once that has run, its frame is marked as the
// walk's damage is.
TEST_F(Properties, AFrameWithDamageInsideItsDataIsMarkedOnceOpenPropertiesHasTheFramesDecoded)
{
    const std::string Clipped = "/anims/clipped.flc";
    flic::Animation File{FlcMagic, Width, Height, 50, {}, {}};
    File.Frames.resize(3);
    File.Frames[0].Chunks = {PaletteChunk(), flic::Copy(Filled(1))};
    // A DELTA_FLC that skips 5 lines of the 4, and writes a line there.
    File.Frames[1].Chunks = {flic::Raw(DELTA_FLC, {1, 0, 0xFB, 0xFF, 0, 0})};
    File.Frames[2].Chunks = {flic::DeltaFlc(Filled(1), Filled(3), Width, Height)};
    Files.Add(Clipped, flic::Build(File));
    Open(Clipped);
    EXPECT_FALSE(Main.FileWalk()->DataChecked) << "no frame is decoded for a closed Properties";
    Window();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Main.FileWalk() && Main.FileWalk()->DataChecked; }, 10000));
    EXPECT_EQ(BarColour(2), FrameKindColour(TFliFrameKind::Damaged));
    EXPECT_EQ(BarColour(3), FrameKindColour(TFliFrameKind::Delta));
    EXPECT_EQ(Main.PositionBar->Slider()->Mark(), 2);
    EXPECT_EQ(Fact("Damage"), "frame 2: DELTA_FLC writes line 5, below the last line 3 (clipped) (1 damaged frame)");
}

TEST(PropertiesTimeline, MoreFramesThanColumnsShareColumnsAndDamageStaysRed)
{
    // 2000 frames on 200 columns: ten a column; one damaged frame among them.
    auto Walk = std::make_shared<TFliFileWalk>();
    Walk->FileSize = 1 << 20;
    for (uint32_t Number = 1; Number <= 2000; ++Number) {
        TFliFrameInfo Frame;
        Frame.Number = Number;
        Frame.Offset = 128 + 100 * Number;
        Frame.Size = 100;
        Frame.Chunks = {TFliChunkTally{DELTA_FLC, 1}};
        if (Number == 1234)
            Frame.Damage = TFliFinding{.Kind = TFliFindingKind::ImpossibleChunkSize, .Frame = Number};
        Walk->Frames.push_back(Frame);
    }
    TFrameTimeline Timeline;
    Timeline.resize(200, 60);
    Timeline.SetWalk(Walk);
    const QImage Picture = Timeline.grab().toImage();
    EXPECT_EQ(Timeline.BarRect(1234), Timeline.BarRect(1231)) << "frames 1231 to 1240 share column 123";
    EXPECT_EQ(Timeline.BarRect(1234).center().x(), 123) << "a damaged bar is drawn 3 pixels wide";
    EXPECT_EQ(Picture.pixelColor(123, 59), FrameKindColour(TFliFrameKind::Damaged));
    EXPECT_EQ(Picture.pixelColor(120, 59), FrameKindColour(TFliFrameKind::Delta));
    EXPECT_EQ(Timeline.FrameAt({123, 30}), 1231);
    EXPECT_EQ(Timeline.FrameAt({199, 30}), 1991);
}

TEST_F(Properties, ClickingABarGoesToItsFrameAsThePositionBarDoes)
{
    Open(Kinds);
    TFrameTimeline& Timeline = *Window().Timeline;
    const struct {
        int FrameNo;
        uint32_t Colour;
    } Clicks[] = {{4, Brighter(2)}, {2, IndexColor(2)}, {1, IndexColor(1)}};
    for (const auto& Click : Clicks) {
        SCOPED_TRACE(Click.FrameNo);
        QTest::mouseClick(&Timeline, Qt::LeftButton, {}, Timeline.BarRect(Click.FrameNo).center());
        EXPECT_EQ(Fli().State(), FliPaused);
        EXPECT_EQ(TrackedFrame, Click.FrameNo);
        EXPECT_EQ(ShownColour(), Click.Colour);
        EXPECT_EQ(Main.windowTitle(), QStringLiteral("Tarvo Play - kinds(Pause, Frm:%1/6)").arg(Click.FrameNo));
        EXPECT_EQ(Timeline.CurrentFrame(), Click.FrameNo);
        EXPECT_EQ(Main.PositionBar->Slider()->value(), Click.FrameNo);
    }
}

TEST_F(Properties, ThePaletteGridShowsTheColoursOnTheScreenAndNamesTheSwatchUnderTheMouse)
{
    Open(Fade);
    TPaletteGrid& Grid = *Window().PaletteGrid;
    ASSERT_TRUE(Grid.Colours());
    EXPECT_EQ(*Grid.Colours(), FadeFile.Frames[0].Colours);
    for (int FrameNo = 2; FrameNo <= 5; ++FrameNo) {
        SCOPED_TRACE(FrameNo);
        Main.NextFrame1Click();
        ASSERT_EQ(TrackedFrame, FrameNo);
        EXPECT_EQ(*Grid.Colours(), FadeFile.Frames[size_t(FrameNo - 1)].Colours);
    }
    // Index 17 is one of the background's colours the fade changes.
    const uint32_t Colour = FadeFile.Frames[4].Colours[17];
    // In sight first: the window's contents scroll when it is small.
    auto* Scroll = Window().findChild<QScrollArea*>(QStringLiteral("ContentsScroll"));
    const QPoint Swatch = Grid.mapTo(Scroll->widget(), Grid.SwatchRect(17).center());
    Scroll->ensureVisible(Swatch.x(), Swatch.y());
    QCoreApplication::processEvents();
    MoveMouse(&Grid, Grid.SwatchRect(17).center());
    EXPECT_EQ(Window().lSwatch->text(), QStringLiteral("index 17 (%1, %2, %3)")
                                            .arg(Colour >> 16)
                                            .arg(Colour >> 8 & 0xFF)
                                            .arg(Colour & 0xFF));
    EXPECT_EQ(Grid.IndexAt(Grid.SwatchRect(255).bottomRight()), 255);
    EXPECT_EQ(Grid.IndexAt({0, 0}), -1) << "the frame around the swatches";
}

// A picture of 16-bit colours: no palette to show, and pixels without index.
TEST_F(Properties, AFileOfSixteenBitPixelsNamesItsLayoutAndItsPixelsWithoutAPalette)
{
    flic::Bytes Page;
    for (const uint16_t Word : {0xFFFF, 0xF800, 0x07E0, 0x0841, 0x001F, 0, 0, 0})
        flic::PutWord(Page, Word);
    flic::Frame Frame;
    Frame.Chunks = {flic::PixelCopy(PIXEL_COPY, Page, 4, 2)};
    const std::string File = "/anims/hicolour.flc";
    Files.Add(File, flic::Build(flic::Animation{FlcHiColourMagic, 4, 2, 50, {}, {Frame}, 16}));
    Open(File);
    EXPECT_TRUE(Fact("Type").startsWith("FLC (magic 0xAF44), 16-bit pixels in 5-6-5, 4 x 2"))
        << Fact("Type").toStdString();
    EXPECT_FALSE(Window().PaletteGrid->isVisible());
    EXPECT_EQ(Window().gbPalette->title(), "No palette: the file holds 16-bit colours");
    auto* Host = Main.findChild<TControlHost*>(QStringLiteral("FliHost"));
    MoveMouse(Host, QPoint(1, 0));
    EXPECT_EQ(Window().lPixel->text(), "1, 0: (255, 0, 0)");
    MoveMouse(Host, QPoint(3, 0));
    EXPECT_EQ(Window().lPixel->text(), "3, 0: (8, 8, 8)");
    // An 8-bit file again has its palette.
    Open(Fade);
    EXPECT_TRUE(Window().PaletteGrid->isVisible());
    EXPECT_EQ(Window().gbPalette->title(), "Palette");
}

// Where a point of the picture's widget lands, in each of the View menu's ways to show it.
struct TPixelCase {
    const char* Name;
    int Zoom;
    bool Aspect, Stretch;
    TFliPos Pos;
    int Wider;  // pixels the window is made wider than the picture
    // The point, counted from the widget's right edge when negative.
    int X, Y;
    const char* Readout;
};

class PropertiesPixel : public Properties, public testing::WithParamInterface<TPixelCase> {};

TEST_P(PropertiesPixel, TheReadoutNamesThePixelUnderTheMouse)
{
    const TPixelCase& Case = GetParam();
    Open(Classic);
    Window();
    Main.ZoomTo(Case.Zoom);
    if (Case.Aspect)
        Main.CorrectAspectRatio1Click();
    if (Case.Stretch)
        Main.Stretch1Click();
    (Main.*(Case.Pos == FliRight ? &TfoMain::Right1Click : &TfoMain::Left1Click))();
    Main.SetClientWidth(Main.ClientWidth() + Case.Wider);
    QCoreApplication::processEvents();
    auto* Host = Main.findChild<TControlHost*>(QStringLiteral("FliHost"));
    ASSERT_TRUE(Host->hasMouseTracking()) << "only while the window is open";
    const QPoint Point(Case.X < 0 ? Host->width() + Case.X : Case.X, Case.Y < 0 ? Host->height() + Case.Y : Case.Y);
    // A picture larger than the window is scrolled to the point first.
    Main.PictureScroll()->ensureVisible(Point.x(), Point.y(), 1, 1);
    MoveMouse(Host, Point);
    EXPECT_EQ(Window().lPixel->text(), QString::fromUtf8(Case.Readout)) << "at " << Point.x() << ", " << Point.y();
    QEvent Leave(QEvent::Leave);
    QCoreApplication::sendEvent(Host, &Leave);
    EXPECT_EQ(Window().lPixel->text(), "");
}

// Pattern(x, y) = 5x + 11y + 1 (mod 256); IndexColor(i) = (i, 255 - i, 64).
const TPixelCase PixelCases[] = {
    {"OwnSize", 1, false, false, FliLeft, 0, 7, 3, "7, 3: index 69 (69, 186, 64)"},
    {"Zoom2", 2, false, false, FliLeft, 0, 5, 100, "2, 50: index 49 (49, 206, 64)"},
    // 200 lines over 480 rows: row 100 shows line 41.
    {"Zoom2Aspect", 2, true, false, FliLeft, 0, 5, 100, "2, 41: index 206 (206, 49, 64)"},
    {"RightLastColumn", 1, false, false, FliRight, 60, -1, 0, "319, 0: index 60 (60, 195, 64)"},
    {"RightLeftOfThePicture", 1, false, false, FliRight, 60, -321, 0, ""},
    {"Zoom3RightAspect", 3, true, false, FliRight, 30, -1, -1, "319, 199: index 201 (201, 54, 64)"},
    {"Stretched", 2, false, true, FliLeft, 120, -1, -1, "319, 199: index 201 (201, 54, 64)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PropertiesPixel, testing::ValuesIn(PixelCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(Properties, TheDamagedFrameIsMarkedOnThePositionBarOnceTheWalkHasRun)
{
    Main.SetClientWidth(420);
    Main.OpenAnimation(Kinds);
    EXPECT_EQ(Main.FileWalk(), nullptr) << "the walk's findings come as an event";
    WaitForWalk();
    TMarkedSlider& Slider = *Main.PositionBar->Slider();
    EXPECT_EQ(Slider.Mark(), 5);
    const QImage Bar = Slider.grab().toImage();
    ASSERT_GE(Slider.MarkX(), 0);
    EXPECT_EQ(Bar.pixelColor(Slider.MarkX(), Slider.height() / 2), FrameKindColour(TFliFrameKind::Damaged));
    EXPECT_GT(Slider.MarkX(), Slider.width() / 2) << "frame 5 of 6 lies near the right end";

    // A file opened before the walk of the one before has run: that walk is dropped.
    Main.OpenAnimation(Kinds);
    Main.OpenAnimation(Classic);
    WaitForWalk();
    EXPECT_EQ(Slider.Mark(), 0);
    ASSERT_NE(Main.FileWalk(), nullptr);
    EXPECT_EQ(Main.FileWalk()->FramesFound, 1u);
    const QImage Sound = Slider.grab().toImage();
    for (int X = 0; X < Sound.width(); ++X)
        ASSERT_NE(Sound.pixelColor(X, Slider.height() / 2), FrameKindColour(TFliFrameKind::Damaged)) << X;
}

// A walk whose findings are no longer wanted stops at its next frame: the
// file was closed (another one opened), or the window that asked for it goes.
TEST_F(Properties, TheWalkOfAFileNoLongerOpenStopsEarly)
{
    const std::string Long = "/anims/long.flc";
    Files.Add(Long, LongFile());
    {
        TGatedWalk Gate(Long);
        Main.OpenAnimation(Long);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Gate.Held(); }, 10000));
        Main.OpenAnimation(Classic);
        Gate.Release();
        WaitForWalk();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Gate.WalkEnded(); }, 10000));
        EXPECT_LE(Gate.WalkReads(), 3) << "the long file's walk read on after another file was opened";
        EXPECT_EQ(Main.FileWalk()->FramesFound, 1u);
    }
    {
        TGatedWalk Gate(Long);
        auto* Closing = new TfoMain;
        Closing->OpenAnimation(Long);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Gate.Held(); }, 10000));
        // Released once the window has begun to go, while it waits for the walk.
        Closing->Properties1Click();
        QObject::connect(Closing->Properties(), &QObject::destroyed, [&] { Gate.Release(); });
        delete Closing;
        EXPECT_TRUE(Gate.WalkEnded()) << "the window went before its walk";
        EXPECT_LE(Gate.WalkReads(), 3) << "the window waited for the walk of the whole file";
    }
}

// The files of the file system in use, and the names opened for reading
// without a map.
class TDirectOpens final : public TFileSystem {
public:
    TDirectOpens() : FInner(CurrentFileSystem()), FPrevious(SetFileSystem(this)) {}
    ~TDirectOpens() override { SetFileSystem(FPrevious); }
    TDirectOpens(const TDirectOpens&) = delete;
    TDirectOpens& operator=(const TDirectOpens&) = delete;

    bool FileExists(const std::string& FileName) const override { return FInner.FileExists(FileName); }
    std::unique_ptr<TStream> OpenRead(const std::string& FileName) const override { return FInner.OpenRead(FileName); }
    std::unique_ptr<TStream> OpenReadDirect(const std::string& FileName) const override
    {
        Names.push_back(FileName);
        return FInner.OpenReadDirect(FileName);
    }

    mutable std::vector<std::string> Names;

private:
    const TFileSystem& FInner;
    const TFileSystem* FPrevious;
};

// The walk reads a header every few kilobytes over the whole file: through
// a map, the file's every page would count as the window's memory while it
// runs.
TEST_F(Properties, TheWalkReadsTheFileWithoutAMap)
{
    const TDirectOpens Opens;
    Open(Kinds);
    EXPECT_EQ(Opens.Names, std::vector<std::string>{Kinds});
    EXPECT_EQ(Main.FileWalk()->FramesFound, 6u);
}

TEST_F(Properties, HiddenItFollowsNothingAndCatchesUpWhenShown)
{
    Open(Fade);
    TfoProperties& Shown = Window();
    auto* Host = Main.findChild<TControlHost*>(QStringLiteral("FliHost"));
    Shown.close();
    EXPECT_FALSE(Host->hasMouseTracking());
    Main.NextFrame1Click();
    Main.NextFrame1Click();
    ASSERT_EQ(TrackedFrame, 3);
    EXPECT_EQ(Shown.Timeline->CurrentFrame(), 1) << "not marked while hidden";
    EXPECT_EQ(*Shown.PaletteGrid->Colours(), FadeFile.Frames[0].Colours) << "not read while hidden";
    Open(Classic);
    EXPECT_EQ(Shown.Timeline->Frames(), 6) << "the new file's walk waits too";
    EXPECT_NE(Shown.windowTitle(), "Properties - classic.fli");

    Main.Properties1->trigger();
    EXPECT_EQ(Shown.windowTitle(), "Properties - classic.fli");
    EXPECT_EQ(Shown.Timeline->Frames(), 1);
    EXPECT_EQ(Shown.Timeline->CurrentFrame(), 1);
    EXPECT_EQ((*Shown.PaletteGrid->Colours())[1], IndexColor(1));
    EXPECT_TRUE(Host->hasMouseTracking());
}

}  // namespace
