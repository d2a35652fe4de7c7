// The headless export of every frame as an indexed PNG.

#include "FrameExport.h"
#include "FlicWriter.h"
#include "TestDoubles.h"

#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>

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
    EXPECT_FALSE(std::filesystem::exists(Scratch.File("frame-00003.png")));
}

TEST(FrameExport, ADamagedFrameIsWrittenAsThePlayerShowsItAndTold)
{
    TScratchFolder Scratch;
    flic::Animation Damaged = AnimationOf(3, 3);
    Damaged.Frames[1].Chunks.front().Size = 2;  // frame 2's only chunk
    flic::WriteFile(Scratch.File("damaged.flc"), flic::Build(Damaged));
    testing::internal::CaptureStderr();
    const int Result = ExportFrames(Scratch.Path(), Scratch.File("damaged.flc"));
    const std::string Told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Result, 0);
    ExpectFrameFile(Scratch.File("frame-00002.png"), 1);  // frame 1's picture stays
    ExpectFrameFile(Scratch.File("frame-00003.png"), 3);
    EXPECT_EQ(Told.rfind("tarvoplayer: " + Scratch.File("damaged.flc") + ": Frame 2 is damaged ", 0), 0u) << Told;
}

TEST(FrameExport, MissingFileIsAnError)
{
    TScratchFolder Scratch;
    EXPECT_NE(ExportFrames(Scratch.File("out"), Scratch.File("none.flc")), 0);
    EXPECT_FALSE(std::filesystem::exists(Scratch.File("out")));
}

}  // namespace
