// The headless exports of the command line: every frame as an indexed
// PNG, and the animated GIF -- which, read back with giflib's own decoder
// and with ImageMagick, must show exactly the PNG frames, on generated
// animations and on the corpus -- with their range and loop options and on
// a damaged file.

#include "FindingText.h"
#include "FliFileLayout.h"
#include "FliPlayerTimer.h"
#include "FrameExport.h"
#include "FlicWriter.h"
#include "GifDelays.h"
#include "GifReader.h"
#include "TestDoubles.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <numeric>

#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

constexpr int Width = 5;  // odd, so rows are padded in the surface
constexpr int Height = 3;

flic::Bytes FramePage(int FrameNo)
{
    flic::Bytes Page(Width * Height);
    for (int I = 0; I < Width * Height; ++I)
        Page[I] = uint8_t(I * 7 + FrameNo);
    return Page;
}

flic::Bytes TestPalette()
{
    flic::Bytes Rgb(768);
    for (int I = 0; I < 768; ++I)
        Rgb[I] = uint8_t(I * 5 + 1);
    return Rgb;
}

// Frames Count of them, frame n showing FramePage(n).
flic::Animation AnimationOf(int Count, uint16_t Promised)
{
    flic::Animation A{0xAF12, Width, Height, 50, Promised, {}};
    for (int FrameNo = 1; FrameNo <= Count; ++FrameNo) {
        flic::Frame Frame;
        if (FrameNo == 1)
            Frame.Chunks.push_back(flic::FullPalette256(TestPalette()));
        Frame.Chunks.push_back(flic::Copy(FramePage(FrameNo)));
        A.Frames.push_back(Frame);
    }
    return A;
}

flic::Bytes Animation(int Count, uint16_t Promised)
{
    return flic::Build(AnimationOf(Count, Promised));
}

void ExpectFrameFile(const std::string& Name, int FrameNo)
{
    const QImage Image(QString::fromStdString(Name));
    ASSERT_FALSE(Image.isNull()) << Name;
    EXPECT_EQ(Image.format(), QImage::Format_Indexed8);
    ASSERT_EQ(Image.size(), QSize(Width, Height));
    const flic::Bytes Expected = FramePage(FrameNo);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            ASSERT_EQ(Image.pixelIndex(X, Y), Expected[Y * Width + X]) << Name << " at " << X << "," << Y;
    const flic::Bytes Rgb = TestPalette();
    ASSERT_EQ(Image.colorCount(), 256);
    for (int I = 0; I < 256; ++I)
        ASSERT_EQ(Image.color(I), qRgb(Rgb[3 * I], Rgb[3 * I + 1], Rgb[3 * I + 2])) << "colour " << I;
}

TEST(FrameExport, WritesEveryFrameAsIndexedPngIntoANewFolder)
{
    TScratchFolder Scratch;
    flic::WriteFile(Scratch.File("anim.flc"), Animation(3, 3));
    const std::string Dir = Scratch.File("out/frames");
    EXPECT_EQ(ExportFrames(Dir, Scratch.File("anim.flc")), 0);
    for (int FrameNo = 1; FrameNo <= 3; ++FrameNo)
        ExpectFrameFile(Dir + "/frame-0000" + std::to_string(FrameNo) + ".png", FrameNo);
    EXPECT_FALSE(std::filesystem::exists(Dir + "/frame-00004.png"));
}

TEST(FrameExport, ErrorKeepsTheFramesWrittenBeforeIt)
{
    TScratchFolder Scratch;
    flic::WriteFile(Scratch.File("short.flc"), Animation(2, 4));  // promises 4, holds 2
    EXPECT_NE(ExportFrames(Scratch.Path(), Scratch.File("short.flc")), 0);
    ExpectFrameFile(Scratch.File("frame-00002.png"), 2);
    EXPECT_EQ(FolderEntries(Scratch.Path()),
              (std::vector<std::string>{"frame-00001.png", "frame-00002.png", "short.flc"}));
}

TEST(FrameExport, ADamagedFrameIsWrittenAsThePlayerShowsItToldAndEndsWithStatus1)
{
    TScratchFolder Scratch;
    flic::Animation Damaged = AnimationOf(3, 3);
    Damaged.Frames[1].Chunks.front().Size = 2;  // frame 2's only chunk
    const std::string File = Scratch.File("damaged.flc");
    flic::WriteFile(File, flic::Build(Damaged));
    for (const bool Gif : {false, true}) {
        SCOPED_TRACE(Gif ? "--export OUT.gif" : "--export-frames");
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const int Result = Gif ? ExportAnimation(Scratch.File("damaged.gif"), File, 0, 0, true)
                               : ExportFrames(Scratch.File("frames"), File);
        const std::string Out = testing::internal::GetCapturedStdout();
        const std::string Told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Result, 1);
        EXPECT_EQ(Told.rfind("tarvoplayer: " + File + ": Chunk 1 of frame 2 at offset ", 0), 0u) << Told;
        EXPECT_EQ(Out.rfind("Exported 3 frames of ", 0), 0u) << Out;
    }
    ExpectFrameFile(Scratch.File("frames/frame-00002.png"), 1);  // frame 1's picture stays
    ExpectFrameFile(Scratch.File("frames/frame-00003.png"), 3);
    // Frame 2 shows frame 1's picture: its time goes to frame 1's image.
    EXPECT_EQ(ReadGif(Scratch.File("damaged.gif")).Images.size(), 2u);
}

TEST(FrameExport, MissingFileIsAnError)
{
    TScratchFolder Scratch;
    EXPECT_NE(ExportFrames(Scratch.File("out"), Scratch.File("none.flc")), 0);
    EXPECT_FALSE(std::filesystem::exists(Scratch.File("out")));
    EXPECT_NE(ExportAnimation(Scratch.File("out.gif"), Scratch.File("none.flc"), 0, 0, true), 0);
    EXPECT_FALSE(std::filesystem::exists(Scratch.File("out.gif")));
}

// The animated GIF against the PNG frames -------------------------------------

std::string PngName(const std::string& Dir, int FrameNo)
{
    char Name[32];
    std::snprintf(Name, sizeof Name, "/frame-%05d.png", FrameNo);
    return Dir + Name;
}

QImage PngFrame(const std::string& Dir, int FrameNo)
{
    return QImage(QString::fromStdString(PngName(Dir, FrameNo))).convertToFormat(QImage::Format_RGB32);
}

// Reads Gif and checks that the screen after each image shows exactly the
// PNG frame of Dir it stands for: image 0 frame First, each later image
// the first frame that differs from the frame before. Frames counts how
// many frames each image stands for (the frame and those after it that
// change nothing). Returns what the file says besides.
TGifPicture ExpectGifShowsThePngFrames(const std::string& Gif, const std::string& Dir, int First,
                                       std::vector<int>* Frames = nullptr)
{
    int FrameNo = First;
    std::vector<int> Counts;
    TGifPicture Picture = ReadGif(Gif, [&](size_t /*Image*/, const std::vector<uint32_t>& Screen) {
        const std::string Name = PngName(Dir, FrameNo);
        const QImage Png = PngFrame(Dir, FrameNo);
        ASSERT_FALSE(Png.isNull()) << Name;
        ASSERT_EQ(size_t(Png.width()) * size_t(Png.height()), Screen.size()) << Name;
        for (int Y = 0; Y < Png.height(); ++Y)
            for (int X = 0; X < Png.width(); ++X)
                ASSERT_EQ(Screen[size_t(Y) * size_t(Png.width()) + size_t(X)], Png.pixel(X, Y) & 0xFFFFFFu)
                    << Name << " at " << X << "," << Y;
        int Count = 1;
        while (PngFrame(Dir, FrameNo + Count) == Png)
            ++Count;
        Counts.push_back(Count);
        FrameNo += Count;
    });
    EXPECT_FALSE(std::filesystem::exists(PngName(Dir, FrameNo)) && FrameNo > First)
        << "frame " << FrameNo << " and on have no image";
    if (Frames)
        *Frames = Counts;
    return Picture;
}

// ImageMagick's reading of a GIF: each image composed over the ones before,
// as 24-bit pixels one screen after another; empty when it is not there.
QByteArray ImageMagickScreens(const std::string& Gif)
{
    const QString Convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    if (Convert.isEmpty())
        return {};
    QProcess Process;
    Process.start(Convert, {QString::fromStdString(Gif), QStringLiteral("-coalesce"), QStringLiteral("rgb:-")});
    Process.waitForFinished(120000);
    return Process.readAllStandardOutput();
}

// The PNG frames of Dir that the images stand for, from First on, as
// 24-bit pixels.
QByteArray PngScreens(const std::string& Dir, int First, const std::vector<int>& Frames)
{
    QByteArray Pixels;
    int FrameNo = First;
    for (const int Count : Frames) {
        const QImage Png = PngFrame(Dir, FrameNo).convertToFormat(QImage::Format_RGB888);
        for (int Y = 0; Y < Png.height(); ++Y)
            Pixels.append(reinterpret_cast<const char*>(Png.constScanLine(Y)), qsizetype(Png.width()) * 3);
        FrameNo += Count;
    }
    return Pixels;
}

// Both exports of File in full; the GIF must show every PNG frame for its
// time: each frame that changes the picture in an image of its own, with
// the delays of the animation's speed (a frame that changes nothing adds
// its delay to the image before), looping -- as giflib reads it, and as
// ImageMagick does where it is installed.
void ExpectExactGif(const std::string& File, const TScratchFolder& Scratch)
{
    const std::string Gif = Scratch.File("out.gif");
    const std::string Dir = Scratch.File("frames");
    ASSERT_EQ(ExportAnimation(Gif, File, 0, 0, true), 0) << File;
    ASSERT_EQ(ExportFrames(Dir, File), 0) << File;
    TFliHeader Header;
    TFliPlayerTimer::IsFliFile(File, Header);
    std::vector<int> Frames;
    const TGifPicture Picture = ExpectGifShowsThePngFrames(Gif, Dir, 1, &Frames);
    ASSERT_EQ(Picture.Images.size(), Frames.size()) << File;
    EXPECT_EQ(std::accumulate(Frames.begin(), Frames.end(), 0), int(Header.Frames))
        << File << ": every frame, no ring frame";
    EXPECT_TRUE(Picture.LoopsForever);
    TGifDelays Delays(Header.Magic, Header.Speed);
    for (size_t I = 0; I < Picture.Images.size(); ++I) {
        int Delay = 0;
        for (int Frame = 0; Frame < Frames[I]; ++Frame)
            Delay += Delays.Next();
        ASSERT_EQ(Picture.Images[I].Delay, Delay) << File << " image " << I;
    }
    const QByteArray Independent = ImageMagickScreens(Gif);
    if (!Independent.isEmpty()) {
        EXPECT_TRUE(Independent == PngScreens(Dir, 1, Frames)) << "ImageMagick reads " << File << " otherwise";
    }
}

flic::Bytes Rgb768(const std::function<uint32_t(int)>& Colour)
{
    flic::Bytes Rgb;
    for (int I = 0; I < 256; ++I) {
        const uint32_t C = Colour(I);
        Rgb.insert(Rgb.end(), {uint8_t(C >> 16), uint8_t(C >> 8), uint8_t(C)});
    }
    return Rgb;
}

// A band moving across a gradient.
flic::Bytes MovingBand(int FrameNo, int W, int H)
{
    flic::Bytes Page(size_t(W) * size_t(H));
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            Page[size_t(Y * W + X)] = uint8_t(std::abs(X - 2 * FrameNo) < 3 ? 200 + Y : (X * 3 + Y) % 180);
    return Page;
}

// Frames of the moving band, as the variant's delta chunks after the first,
// each after the palette chunks that Palettes gives for it.
flic::Animation MovingBandAnimation(uint16_t Magic, int W, int H, uint32_t Speed, int Frames,
                                    const std::function<std::vector<flic::Chunk>(int)>& Palettes)
{
    flic::Animation A{Magic, uint16_t(W), uint16_t(H), Speed, {}, {}};
    for (int FrameNo = 1; FrameNo <= Frames; ++FrameNo) {
        flic::Frame Frame;
        Frame.Chunks = Palettes(FrameNo);
        const flic::Bytes Page = MovingBand(FrameNo, W, H);
        if (FrameNo == 1)
            Frame.Chunks.push_back(Magic == FliMagic ? flic::ByteRun(Page, W, H) : flic::Copy(Page));
        else if (Magic == FliMagic)
            Frame.Chunks.push_back(flic::DeltaFli(MovingBand(FrameNo - 1, W, H), Page, W, H));
        else
            Frame.Chunks.push_back(flic::DeltaFlc(MovingBand(FrameNo - 1, W, H), Page, W, H));
        A.Frames.push_back(Frame);
    }
    return A;
}

// An FLI of 1/70 s units, odd in size, whose every frame fades the palette
// further.
flic::Animation PaletteFade()
{
    return MovingBandAnimation(FliMagic, 33, 17, 5, 12, [](int FrameNo) {
        const int Level = 63 * (12 - FrameNo + 1) / 12;
        return std::vector<flic::Chunk>{flic::Color64(
            {flic::PalettePacket{0, 0, Rgb768([Level](int I) { return uint32_t((I % 64) * Level / 63) * 0x010101u; })}})};
    });
}

// An FLC of speed 0 whose every third frame changes a few palette entries.
flic::Animation FastPartialPalettes()
{
    return MovingBandAnimation(FlcMagic, 21, 9, 0, 10, [](int FrameNo) {
        std::vector<flic::Chunk> Chunks;
        if (FrameNo == 1)
            Chunks.push_back(flic::FullPalette256(Rgb768([](int I) { return uint32_t(I) * 0x010305u; })));
        if (FrameNo % 3 == 0)
            Chunks.push_back(flic::Color256(
                {flic::PalettePacket{uint8_t(200 + FrameNo), 3, {1, 2, 3, 4, 5, 6, uint8_t(FrameNo), 8, 9}}}));
        return Chunks;
    });
}

TEST(GifExport, ShowsExactlyThePngFramesOfGeneratedAnimations)
{
    const std::pair<const char*, flic::Bytes> Animations[] = {
        {"fade.fli", flic::Build(PaletteFade())},
        {"fast.flc", flic::Build(FastPartialPalettes())},
        {"copies.flc", Animation(7, 7)},
    };
    for (const auto& [Name, Bytes] : Animations) {
        TScratchFolder Scratch;
        const std::string File = Scratch.File(Name);
        flic::WriteFile(File, Bytes);
        ExpectExactGif(File, Scratch);
    }
}

TEST(GifExport, ShowsExactlyThePngFramesOfTheCorpus)
{
    const std::string Folder = CorpusFolder();
    if (Folder.empty())
        GTEST_SKIP() << "the shared corpus is not there";
    QFile In(QString::fromStdString(Folder + "/manifest.json"));
    ASSERT_TRUE(In.open(QIODevice::ReadOnly));
    const QJsonObject Files = QJsonDocument::fromJson(In.readAll()).object()["files"].toObject();
    ASSERT_FALSE(Files.isEmpty());
    for (auto Entry = Files.begin(); Entry != Files.end(); ++Entry) {
        TScratchFolder Scratch;
        ExpectExactGif(Folder + "/" + Entry.key().toStdString(), Scratch);
    }
}

TEST(GifExport, WritesTheRangeAskedForAndLoopsOnlyWhenAsked)
{
    TScratchFolder Scratch;
    const std::string File = Scratch.File("anim.flc");
    flic::WriteFile(File, flic::Build(PaletteFade()));
    const std::string Dir = Scratch.File("frames");
    ASSERT_EQ(ExportAnimation(Dir, File, 4, 7, true), 0);
    for (int FrameNo = 1; FrameNo <= 12; ++FrameNo)
        EXPECT_EQ(std::filesystem::exists(PngName(Dir, FrameNo)), FrameNo >= 4 && FrameNo <= 7) << FrameNo;
    ASSERT_EQ(ExportAnimation(Scratch.File("part.gif"), File, 4, 7, false), 0);
    const TGifPicture Part = ExpectGifShowsThePngFrames(Scratch.File("part.gif"), Dir, 4);
    EXPECT_EQ(Part.Images.size(), 4u);
    EXPECT_FALSE(Part.LoopsForever);
    EXPECT_EQ(ExportAnimation(Scratch.File("none.gif"), File, 8, 13, true), 1);
    EXPECT_FALSE(std::filesystem::exists(Scratch.File("none.gif")));
}

// Frames of 5 ms play at 20 ms in a browser: written so, and told in one
// line; --fast-delays writes them as they are, and says nothing.
TEST(GifExport, FramesShorterThanBrowsersShowAreToldOrKeptWithFastDelays)
{
    TScratchFolder Scratch;
    const std::string File = Scratch.File("fast.flc");
    flic::Animation Fast = AnimationOf(3, 3);
    Fast.Speed = 5;
    flic::WriteFile(File, flic::Build(Fast));
    struct TCase {
        bool FastDelays;
        std::vector<int> Delays;
        std::string Err;
    };
    const TCase Cases[] = {
        {false, {2, 2, 2},
         "The GIF plays slower than the animation, 4.00 times as long: each frame shows for 20 ms instead of "
         "5.0 ms, as browsers show no shorter frame\n"},
        {true, {0, 1, 1}, ""},
    };
    for (const TCase& Case : Cases) {
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(ExportAnimation(Scratch.File("fast.gif"), File, 0, 0, true, Case.FastDelays), 0);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), Case.Err);
        std::vector<int> Delays;
        for (const TGifImageInfo& Image : ReadGif(Scratch.File("fast.gif")).Images)
            Delays.push_back(Image.Delay);
        EXPECT_EQ(Delays, Case.Delays) << Case.FastDelays;
    }
}

TEST(GifExport, ADamagedFileGivesTheFramesThatCouldBeShownAndSaysWhereItStopped)
{
    TScratchFolder Scratch;
    const std::string File = Scratch.File("short.flc");
    flic::WriteFile(File, Animation(2, 4));  // promises 4, holds 2
    ASSERT_EQ(ExportFrames(Scratch.File("frames"), File), 1);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(ExportAnimation(Scratch.File("short.gif"), File, 0, 0, true), 1);
    const std::string Out = testing::internal::GetCapturedStdout();
    const std::string Err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Err, "tarvoplayer: " + File + ": Frame 3 cannot be read: the file ends at offset " +
                       GroupedNumber(int64_t(std::filesystem::file_size(File))) + ", where the frame should start.\n");
    EXPECT_EQ(Out, "Exported 2 of 4 frames of " + File + " to " + Scratch.File("short.gif") + "\n");
    EXPECT_EQ(ExpectGifShowsThePngFrames(Scratch.File("short.gif"), Scratch.File("frames"), 1).Images.size(), 2u);
}

// Nothing lost: an export that fails leaves whatever its name held, and
// says so ---------------------------------------------------------------------

// Frames 1 and 2 one colour, frame 3 noise: frame 3 is the first whose PNG
// file is larger than 2,000 bytes, and the GIF passes that size in it.
flic::Bytes GrowingAnimation()
{
    constexpr uint16_t Side = 64;
    flic::Animation A{0xAF12, Side, Side, 50, 3, {}};
    for (int FrameNo = 1; FrameNo <= 3; ++FrameNo) {
        flic::Bytes Page(size_t(Side) * Side, uint8_t(FrameNo));
        if (FrameNo == 3)
            for (size_t I = 0; I < Page.size(); ++I)
                Page[I] = uint8_t((I * 2654435761u) >> 13);
        flic::Frame Frame;
        if (FrameNo == 1)
            Frame.Chunks.push_back(flic::FullPalette256(TestPalette()));
        Frame.Chunks.push_back(flic::Copy(Page));
        A.Frames.push_back(Frame);
    }
    return flic::Build(A);
}

TEST(FrameExport, AFailedExportLeavesWhatWasThereAndSaysWhy)
{
    struct TCase {
        const char* Name;
        const char* File;          // in the scratch folder
        uint64_t DiskRoom;         // no file may grow past it
        const char* GifError;      // after "tarvoplayer: FILE: "
        const char* FramesError;   // the same for the folder
    };
    const TCase Cases[] = {
        {"not an animation", "notes.txt", UINT64_MAX, "Not an FLI or FLC file", "Not an FLI or FLC file"},
        {"no frame can be read", "header.flc", UINT64_MAX,
         "Frame 1 cannot be read: the file ends at offset 128, where the frame should start.",
         "Frame 1 cannot be read: the file ends at offset 128, where the frame should start."},
        {"the disk fills up in frame 3", "growing.flc", 2000, "Cannot write OUT: File too large",
         "Frame 3 cannot be written to OUT/frame-00003.png: File too large"},
    };
    for (const TCase& Case : Cases)
        for (const bool Gif : {true, false}) {
            SCOPED_TRACE(std::string(Case.Name) + (Gif ? ", a GIF" : ", a folder of frames"));
            TScratchFolder Scratch;
            std::ofstream(Scratch.File("notes.txt")) << "not an animation";
            const flic::Bytes Growing = GrowingAnimation();
            flic::WriteFile(Scratch.File("growing.flc"), Growing);
            flic::WriteFile(Scratch.File("header.flc"), flic::Bytes(Growing.begin(), Growing.begin() + 128));
            // What was there: the GIF of an earlier export, or a folder of them.
            const std::string Out = Scratch.File(Gif ? "keep.gif" : "frames");
            if (Gif) {
                std::ofstream(Out) << "old";
            } else {
                std::filesystem::create_directory(Out);
                std::ofstream(Out + "/frame-00001.png") << "old";
            }
            const std::vector<std::string> Before = FolderEntries(Scratch.Path());
            const std::string File = Scratch.File(Case.File);
            int Result = 0;
            testing::internal::CaptureStderr();
            testing::internal::CaptureStdout();
            {
                const TFileSizeLimit Disk(Case.DiskRoom);
                Result = Gif ? ExportAnimation(Out, File, 0, 0, true) : ExportFrames(Out, File);
            }
            const std::string Printed = testing::internal::GetCapturedStdout();
            const std::string Told = testing::internal::GetCapturedStderr();
            std::string Error = Gif ? Case.GifError : Case.FramesError;
            if (const auto At = Error.find("OUT"); At != std::string::npos)
                Error.replace(At, 3, Out);
            EXPECT_EQ(Result, 1);
            EXPECT_EQ(Told, "tarvoplayer: " + File + ": " + Error + "\n");
            EXPECT_EQ(Printed, "") << "nothing was exported";
            EXPECT_EQ(FolderEntries(Scratch.Path()), Before);
            EXPECT_EQ(FileText(Gif ? Out : Out + "/frame-00001.png"), "old");
            if (!Gif) {
                EXPECT_EQ(FolderEntries(Out), std::vector<std::string>{"frame-00001.png"});
            }
        }
}

TEST(FrameExport, AFifoIsNoPlaceForAnExport)
{
    TScratchFolder Scratch;
    const std::string File = Scratch.File("anim.flc");
    flic::WriteFile(File, Animation(3, 3));
    const std::string Fifo = Scratch.File("pipe.gif");
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ExportAnimation(Fifo, File, 0, 0, true), 1);
    EXPECT_EQ(ExportFrames(Fifo, File), 1);
    const std::string Told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Told, "tarvoplayer: " + File + ": Cannot create file " + Fifo + ": Not a regular file\n" +
                        "tarvoplayer: " + File + ": Cannot create folder " + Fifo + ": Not a directory\n");
    EXPECT_TRUE(std::filesystem::is_fifo(Fifo));
}

// A stop signal during an export: the program drops what it wrote, leaves
// what was there, and ends by that signal. The export runs long enough to
// be caught at work: a noisy picture whose colours change in every frame,
// so that each is written whole.
TEST(FrameExport, AStopSignalLeavesWhatWasThere)
{
    TScratchFolder Scratch;
    const std::string File = Scratch.File("long.flc");
    {
        constexpr uint16_t W = 320, H = 200;
        flic::Animation A{0xAF12, W, H, 50, 400, {}};
        for (int FrameNo = 1; FrameNo <= 400; ++FrameNo) {
            flic::Frame Frame;
            Frame.Chunks.push_back(flic::FullPalette256(Rgb768([FrameNo](int I) { return uint32_t(I * 0x010203 + FrameNo); })));
            if (FrameNo == 1) {
                flic::Bytes Page(size_t(W) * H);
                for (size_t I = 0; I < Page.size(); ++I)
                    Page[I] = uint8_t((I * 2654435761u) >> 11);
                Frame.Chunks.push_back(flic::Copy(Page));
            }
            A.Frames.push_back(Frame);
        }
        flic::WriteFile(File, flic::Build(A));
    }
    struct TCase {
        const char* Option;
        const char* Out;
        int Signal;
    };
    const TCase Cases[] = {{"--export", "keep.gif", SIGTERM}, {"--export-frames", "frames", SIGINT},
                           {"--export", "frames", SIGHUP}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Option) + " " + Case.Out + ", signal " + std::to_string(Case.Signal));
        const std::string Out = Scratch.File(Case.Out);
        std::filesystem::remove_all(Out);
        if (std::string(Case.Out) == "keep.gif") {
            std::ofstream(Out) << "old";
        } else {
            std::filesystem::create_directory(Out);
            std::ofstream(Out + "/frame-00001.png") << "old";
        }
        const std::vector<std::string> Before = FolderEntries(Scratch.Path());
        QProcess Export;
        Export.start(QStringLiteral(TARVO_PLAYER),
                     {Case.Option, QString::fromStdString(Out), QString::fromStdString(File)});
        ASSERT_TRUE(Export.waitForStarted());
        // At work once its hidden file or folder is there.
        const std::string Where = std::string(Case.Out) == "keep.gif" ? Scratch.Path() : Out;
        const auto Working = [&] {
            for (const std::string& Name : FolderEntries(Where))
                if (Name[0] == '.')
                    return true;
            return false;
        };
        while (!Working() && !Export.waitForFinished(2)) {
        }
        ASSERT_EQ(Export.state(), QProcess::Running) << "the export ended before it could be stopped";
        ::kill(pid_t(Export.processId()), Case.Signal);
        ASSERT_TRUE(Export.waitForFinished(20000));
        EXPECT_EQ(Export.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(Export.exitCode(), Case.Signal);
        EXPECT_EQ(FolderEntries(Scratch.Path()), Before);
        EXPECT_EQ(FileText(std::string(Case.Out) == "keep.gif" ? Out : Out + "/frame-00001.png"), "old");
        if (std::string(Case.Out) != "keep.gif") {
            EXPECT_EQ(FolderEntries(Out), std::vector<std::string>{"frame-00001.png"});
        }
    }
}

// Files of 16-bit pixels: the PNG frames hold 24-bit colour, each component
// widened by repeating its top bits (white stays white); the GIF shows them
// exactly where each frame's change holds no more than 256 colours, and is
// refused, naming the frame, where one holds more.
TEST(HiColourExport, PngFramesHoldTheColoursInTwentyFourBitsAndTheGifShowsThem)
{
    struct TCase {
        uint16_t Magic, Depth;
        std::vector<uint16_t> Words;
        std::vector<QRgb> Colours;
    };
    const TCase Cases[] = {
        {0xAF12, 16, {0x7FFF, 0x7C00, 0x03E0, 0x0421}, {0xFFFFFF, 0xFF0000, 0x00FF00, 0x080808}},
        {0xAF44, 16, {0xFFFF, 0xF800, 0x07E0, 0x0841}, {0xFFFFFF, 0xFF0000, 0x00FF00, 0x080808}},
    };
    for (const TCase& Case : Cases) {
        TScratchFolder Scratch;
        const std::string File = Scratch.File("colours.flc");
        const auto Word = [&Case](int I) { return Case.Words[size_t(I) % 4]; };
        flic::WriteFile(File, flic::HiColourFile(Case.Magic, Case.Depth, 3, Word));
        ExpectExactGif(File, Scratch);
        const QImage Png(QString::fromStdString(PngName(Scratch.File("frames"), 1)));
        EXPECT_FALSE(Png.isGrayscale() || Png.format() == QImage::Format_Indexed8) << Png.format();
        for (int I = 0; I < 9; ++I)
            EXPECT_EQ(Png.pixel(I % 3, I / 3) & 0xFFFFFFu, Case.Colours[size_t(I) % 4]) << "pixel " << I;
    }
}

// 200 colours, then 100 others in a corner: 300 in the second frame, 100 in
// what it changes.
TEST(HiColourExport, AGifHoldsFramesOfMoreThan256ColoursWhereEachChangeHoldsFewer)
{
    TScratchFolder Scratch;
    const std::string File = Scratch.File("changes.flc");
    const flic::Bytes First = flic::HiColourPage(20, [](int I) { return uint16_t(I % 200); });
    const flic::Bytes Second =
        flic::HiColourPage(20, [](int I) { return uint16_t(I % 20 < 10 && I < 200 ? 0x4000 + I : I % 200); });
    flic::Frame One;
    One.Chunks = {flic::PixelCopy(16, First, 20, 20)};
    flic::Frame Two;
    Two.Chunks = {flic::PixelDelta(7, First, Second, 20, 20)};
    flic::WriteFile(File, flic::Build(flic::Animation{0xAF12, 20, 20, 40, {}, {One, Two, One}, 16}));
    ExpectExactGif(File, Scratch);
}

TEST(HiColourExport, AGifOfAFrameOfMoreThan256ColoursIsRefusedNamingIt)
{
    TScratchFolder Scratch;
    const std::string File = Scratch.File("many.flc");
    // 400 pixels, each of its own colour.
    flic::WriteFile(File, flic::HiColourFile(0xAF12, 16, 20, [](int I) { return uint16_t(I); }));
    const std::string Gif = Scratch.File("many.gif");
    testing::internal::CaptureStderr();
    EXPECT_EQ(ExportAnimation(Gif, File, 0, 0, true), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tarvoplayer: " + File + ": Frame 1 changes more than 256 colours at once, more than a GIF image "
              "shows exactly: export PNG frames instead\n");
    EXPECT_FALSE(std::filesystem::exists(Gif));
    EXPECT_EQ(ExportFrames(Scratch.File("frames"), File), 0);
}

}  // namespace
