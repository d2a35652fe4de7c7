// The file managers' thumbnail: its size for the picture's true aspect, the
// scaling (sharp blocks when enlarged, averaged when shrunk), a failure that
// leaves no file, the command line, and the real program on the corpus
// without a display.

#include "CommandLine.h"
#include "FlicWriter.h"
#include "TestDoubles.h"
#include "Thumbnail.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

struct TSizeCase {
    const char* Name;
    int Width, Height, Size;
    QSize Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TSizeCase; without it a failing case would be printed as raw bytes.
void PrintTo(const TSizeCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class ThumbnailSizeOf : public testing::TestWithParam<TSizeCase> {};

TEST_P(ThumbnailSizeOf, FitsTheSquareInProportion)
{
    const TSizeCase& Case = GetParam();
    EXPECT_EQ(ThumbnailSize(Case.Width, Case.Height, Case.Size), Case.Expected);
}

// The longer side takes the whole square and the other follows in proportion: 100 x 400 in 128
// gives 128 * 100 / 400 = 32 wide. For 1 x 1000 the same sum gives 0.128, and the case demands 1
// so that the picture does not vanish. The {} of NoPicture is a default QSize, which is -1 x -1
// and not 0 x 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThumbnailSizeOf,
    testing::Values(TSizeCase{"FourToThree", 320, 240, 256, {256, 192}},  // 320 x 200 as shown
                    TSizeCase{"Square", 128, 128, 256, {256, 256}},
                    TSizeCase{"Tall", 100, 400, 128, {32, 128}},
                    TSizeCase{"ThinKeepsAPixel", 1, 1000, 128, {1, 128}},
                    TSizeCase{"Enlarged", 4, 2, 8, {8, 4}},
                    TSizeCase{"NoPicture", 0, 200, 128, {}}),
    [](const testing::TestParamInfo<TSizeCase>& Info) { return std::string(Info.param.Name); });

// A one-frame FLC whose pixel (x, y) has colour index Pattern(x, y);
// colour 0 black, 1 white, 2 red.
template <typename TPattern>
flic::Bytes OneFrame(int Width, int Height, TPattern Pattern)
{
    flic::Bytes Page(size_t(Width) * Height);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Page[size_t(Y) * Width + X] = uint8_t(Pattern(X, Y));
    // 256 colours of three bytes, colour N starting at byte 3 * N: bytes 3 to 5 make colour 1
    // white, and byte 6 alone makes colour 2 red. Whatever is not set stays black.
    flic::Bytes Rgb(768, 0);
    for (int I = 3; I < 6; ++I)
        Rgb[I] = 255;
    Rgb[6] = 255;
    flic::Frame Frame;
    Frame.Chunks = {flic::FullPalette256(Rgb), flic::Copy(Page)};
    // The 50 is the speed in milliseconds and the 1 the frame count. Width and Height are cut to
    // 16 bits here, so callers must keep them below 65536.
    return flic::Build(flic::Animation{0xAF12, uint16_t(Width), uint16_t(Height), 50, 1, {Frame}});
}

TEST(Thumbnail, EnlargedPixelsStaySharpBlocks)
{
    TScratchFolder Scratch;
    // Columns white, black, red, white.
    flic::WriteFile(Scratch.File("small.flc"), OneFrame(4, 2, [](int X, int) { return X == 2 ? 2 : X == 1 ? 0 : 1; }));
    ASSERT_EQ(WriteThumbnail(Scratch.File("small.flc"), Scratch.File("t.png"), 8), 0);
    const QImage Picture(QString::fromStdString(Scratch.File("t.png")));
    ASSERT_EQ(Picture.size(), QSize(8, 4));
    // The picture is enlarged exactly twice, so output column X comes from source column X / 2:
    // columns 4 and 5 are both red. A smoothing filter would blend the colours at the borders and
    // fail here. The masks below drop the alpha byte, which is not under test.
    const QRgb Columns[] = {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(255, 255, 255)};
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 8; ++X)
            ASSERT_EQ(Picture.pixel(X, Y) & 0xFFFFFF, Columns[X / 2] & 0xFFFFFF) << X << "," << Y;
}

TEST(Thumbnail, ShrunkPixelsAreAveragedAndA320x200PictureIsShownAsTallAsMadeFor)
{
    TScratchFolder Scratch;
    // Black and white columns: shrunk to a quarter, nearest neighbour would
    // keep one of them, averaging gives grey.
    flic::WriteFile(Scratch.File("classic.flc"), OneFrame(320, 200, [](int X, int) { return X % 2; }));
    ASSERT_EQ(WriteThumbnail(Scratch.File("classic.flc"), Scratch.File("t.png"), 80), 0);
    const QImage Picture(QString::fromStdString(Scratch.File("t.png")));
    // 320 x 200 counts as 320 x 240 on screen, so 80 wide gives 80 * 240 / 320 = 60 high; square
    // pixels would give 50.
    ASSERT_EQ(Picture.size(), QSize(80, 60));
    // Even columns are black and odd ones white, so an average lies near 128 while a single picked
    // pixel is 0 or 255. The wide bounds leave the exact filter open.
    const int Grey = qGray(Picture.pixel(40, 30));
    EXPECT_GT(Grey, 64);
    EXPECT_LT(Grey, 192);
}

TEST(Thumbnail, WhatCannotBeShownGivesStatusOneAndLeavesNoFile)
{
    TScratchFolder Scratch;
    flic::WriteFile(Scratch.File("text.flc"), flic::Bytes(300, 'x'));
    // Shorter than the 128 bytes of a FLIC header.
    flic::WriteFile(Scratch.File("short.flc"), flic::Bytes(20, 0));
    // A header that promises a picture no animation has.
    flic::WriteFile(Scratch.File("huge.flc"), OneFrame(1, 1, [](int, int) { return 0; }));
    flic::Bytes Huge = flic::ReadFile(Scratch.File("huge.flc"));
    // Bytes 8 and 9 hold the width, 10 and 11 the height, low byte first, after the file size (4
    // bytes), the magic (2) and the frame count (2). The data behind the header still describes a
    // 1 x 1 picture.
    Huge[8] = 0xFF, Huge[9] = 0xFF, Huge[10] = 0xFF, Huge[11] = 0xFF;  // 65535 x 65535
    flic::WriteFile(Scratch.File("huge.flc"), Huge);
    testing::internal::CaptureStderr();
    // none.flc is never created and "." names a folder, so a failure to read is covered as well as
    // bad contents.
    for (const char* In : {"text.flc", "short.flc", "huge.flc", "none.flc", "."}) {
        SCOPED_TRACE(In);
        EXPECT_EQ(WriteThumbnail(Scratch.File(In), Scratch.File("t.png"), 128), 1);
    }
    const std::string Told = testing::internal::GetCapturedStderr();
    EXPECT_NE(Told.find("text.flc: Not an FLI or FLC file"), std::string::npos) << Told;
    // Nothing written, not even a temporary file beside the output.
    EXPECT_EQ(QDir(QString::fromStdString(Scratch.Path())).entryList(QDir::Files).size(), 3);
}

TEST(Thumbnail, AFailedWriteKeepsTheOldPicture)
{
    TScratchFolder Scratch;
    flic::WriteFile(Scratch.File("a.flc"), OneFrame(4, 4, [](int, int) { return 1; }));
    // Not a PNG at all, so even a rewrite with the same picture would show in the comparison of
    // bytes at the end.
    flic::WriteFile(Scratch.File("t.png"), flic::Bytes{'o', 'l', 'd'});
    testing::internal::CaptureStderr();
    EXPECT_EQ(WriteThumbnail(Scratch.File("none.flc"), Scratch.File("t.png"), 16), 1);
    // Here the input is good and only the output folder is missing, whereas the call before fails
    // on its input with a writable output.
    EXPECT_EQ(WriteThumbnail(Scratch.File("a.flc"), Scratch.File("no/such/folder/t.png"), 16), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(flic::ReadFile(Scratch.File("t.png")), (flic::Bytes{'o', 'l', 'd'}));
}

TEST(ThumbnailCommandLine, TakesFileOutAndASize)
{
    const TCommandLine Read = ParseCommandLine({"--thumbnail", "in.fli", "out.png", "256"});
    EXPECT_EQ(Read.Action, TCommandLine::TAction::Thumbnail);
    EXPECT_EQ(Read.File, "in.fli");
    EXPECT_EQ(Read.Out, "out.png");
    EXPECT_EQ(Read.Size, 256);
    // In turn: no size, a size of 0, one of 2049, one that is no number, a surplus argument and an
    // option that does not belong. The failure message is the last argument, which differs in each
    // case and so tells them apart.
    for (const std::vector<std::string>& Wrong :
         std::vector<std::vector<std::string>>{{"--thumbnail", "in.fli", "out.png"},
                                               {"--thumbnail", "in.fli", "out.png", "0"},
                                               {"--thumbnail", "in.fli", "out.png", "2049"},
                                               {"--thumbnail", "in.fli", "out.png", "big"},
                                               {"--thumbnail", "in.fli", "out.png", "9", "x"},
                                               {"--thumbnail", "in.fli", "out.png", "9", "--zoom", "2"}})
        EXPECT_EQ(ParseCommandLine(Wrong).Action, TCommandLine::TAction::Error) << Wrong.back();
}

// The real program, as a file manager runs it: no display.
int RunThumbnailer(const std::string& In, const std::string& Out, const char* Size)
{
    QProcess Program;
    // A copy, so the removals reach the child and not the test's own environment. QT_QPA_PLATFORM
    // goes too, or a platform chosen for the test run would hide a program that needs a display.
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        Environment.remove(QLatin1String(Name));
    Program.setProcessEnvironment(Environment);
    Program.start(qEnvironmentVariable("TARVO_PLAYER"),
                  {QStringLiteral("--thumbnail"), QString::fromStdString(In), QString::fromStdString(Out),
                   QLatin1String(Size)});
    // A program that does not start, crashes or runs beyond ten seconds gives -1, which matches
    // neither the 0 nor the 1 the tests expect. A crash on a hostile file thus cannot pass for a
    // refusal.
    if (!Program.waitForFinished(10000) || Program.exitStatus() != QProcess::NormalExit)
        return -1;
    return Program.exitCode();
}

TEST(ThumbnailProgram, DrawsTheCorpusWithoutADisplayAndRefusesItsHostileFiles)
{
    const std::string Corpus = CorpusFolder();
    if (Corpus.empty())
        GTEST_SKIP() << "the shared corpus is not there";
    TScratchFolder Scratch;
    // a.fli is 320 x 200, shown 4:3; hopper.fli is square.
    ASSERT_EQ(RunThumbnailer(Corpus + "/a.fli", Scratch.File("a.png"), "256"), 0);
    // An unreadable or absent file loads as a null QImage of size 0 x 0, so this also checks that
    // a valid picture was written.
    EXPECT_EQ(QImage(QString::fromStdString(Scratch.File("a.png"))).size(), QSize(256, 192));
    ASSERT_EQ(RunThumbnailer(Corpus + "/hopper.fli", Scratch.File("h.png"), "64"), 0);
    EXPECT_EQ(QImage(QString::fromStdString(Scratch.File("h.png"))).size(), QSize(64, 64));
    // A header claiming a picture over 4096 pixels wide, and a folder.
    for (const std::string Hostile : {"/timeout-9139147ce93e20eb14088fe238e541443ffd64b3.fli", "/fli_oob"}) {
        SCOPED_TRACE(Hostile);
        EXPECT_EQ(RunThumbnailer(Corpus + Hostile, Scratch.File("x.png"), "128"), 1);
        EXPECT_FALSE(std::filesystem::exists(Scratch.File("x.png")));
    }
}

}  // namespace
