// tarvo_e2e_zoom_check: the zoomed end-to-end test's animation and its
// check (zoomed_player_e2e.sh).
//
//   tarvo_e2e_zoom_check fixture FILE [hicolour]
//   tarvo_e2e_zoom_check check SHOT.png ZOOM FRAME.png...
//
// "fixture" writes a 100 x 60 FLC of four frames, 600 ms apart, whose
// pixels differ from their neighbours in every direction, so that a block
// one pixel too wide or a row shown twice shows; with "hicolour", of 16-bit
// pixels in 5-6-5 (magic 0xAF44) instead of palette indices. "check" prints the number
// (from 1) of the frame that the screenshot shows whole, each pixel an
// exact ZOOM x ZOOM block of its colour, and fails when it shows none.

#include "FlicWriter.h"

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Width = 100, Height = 60, Frames = 4;

// The value of the fixture's pixel (X, Y) in frame FrameNo, 0 to 199.
int FixtureValue(int X, int Y, int FrameNo)
{
    return (X * 3 + Y * 7 + FrameNo * 41) % 200;
}

int WriteHiColourFixture(const std::string& FileName)
{
    flic::Animation Animation{0xAF44, Width, Height, 600, {}, {}, 16};
    for (int FrameNo = 1; FrameNo <= Frames; ++FrameNo) {
        flic::Bytes Page;
        for (int Y = 0; Y < Height; ++Y)
            for (int X = 0; X < Width; ++X) {
                const int Value = FixtureValue(X, Y, FrameNo);
                flic::PutWord(Page, uint16_t((Value % 32) << 11 | ((Value * 7) % 64) << 5 | ((Value * 13) % 32)));
            }
        flic::Frame Frame;
        Frame.Chunks.push_back(flic::PixelCopy(26, Page, Width, Height));
        Animation.Frames.push_back(Frame);
    }
    flic::WriteFile(FileName, flic::Build(Animation));
    return 0;
}

int WriteFixture(const std::string& FileName)
{
    // 200 colours of their own; the frames use them in turn.
    flic::Bytes Rgb(768, 0);
    for (int Index = 0; Index < 200; ++Index) {
        Rgb[size_t(3 * Index)] = uint8_t(Index * 37);
        Rgb[size_t(3 * Index + 1)] = uint8_t(255 - Index);
        Rgb[size_t(3 * Index + 2)] = uint8_t(Index * 101 + 7);
    }
    flic::Animation Animation{0xAF12, Width, Height, 600, {}, {}};
    for (int FrameNo = 1; FrameNo <= Frames; ++FrameNo) {
        flic::Bytes Page(size_t(Width) * Height);
        for (int Y = 0; Y < Height; ++Y)
            for (int X = 0; X < Width; ++X)
                Page[size_t(Y) * Width + X] = uint8_t(FixtureValue(X, Y, FrameNo));
        flic::Frame Frame;
        if (FrameNo == 1)
            Frame.Chunks.push_back(flic::FullPalette256(Rgb));
        Frame.Chunks.push_back(flic::Copy(Page));
        Animation.Frames.push_back(Frame);
    }
    flic::WriteFile(FileName, flic::Build(Animation));
    return 0;
}

// Whether Shot holds Frame zoomed Zoom times with its top-left corner at (Left, Top).
bool ShownAt(const QImage& Shot, const QImage& Frame, int Zoom, int Left, int Top)
{
    for (int Y = 0; Y < Frame.height() * Zoom; ++Y) {
        const auto* Row = reinterpret_cast<const QRgb*>(Shot.constScanLine(Top + Y));
        const auto* Source = reinterpret_cast<const QRgb*>(Frame.constScanLine(Y / Zoom));
        for (int X = 0; X < Frame.width() * Zoom; ++X)
            if ((Row[Left + X] ^ Source[X / Zoom]) & 0xFFFFFFu)
                return false;
    }
    return true;
}

// The number of the frame the shot shows whole, or 0.
size_t Shown(const QImage& Shot, const std::vector<QImage>& Pictures, int Zoom)
{
    const int Wide = Pictures.front().width() * Zoom, High = Pictures.front().height() * Zoom;
    for (int Top = 0; Top + High <= Shot.height(); ++Top)
        for (int Left = 0; Left + Wide <= Shot.width(); ++Left)
            for (size_t Index = 0; Index < Pictures.size(); ++Index)
                if (((Shot.pixel(Left, Top) ^ Pictures[Index].pixel(0, 0)) & 0xFFFFFFu) == 0 &&
                    ShownAt(Shot, Pictures[Index], Zoom, Left, Top))
                    return Index + 1;
    return 0;
}

int Check(int argc, char** argv)
{
    const QImage Shot = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    const int Zoom = std::atoi(argv[3]);
    std::vector<QImage> Pictures;
    for (int I = 4; I < argc; ++I)
        Pictures.push_back(QImage(QString::fromLocal8Bit(argv[I])).convertToFormat(QImage::Format_RGB32));
    if (Shot.isNull() || Zoom < 1 || Pictures.empty() || Pictures.front().isNull()) {
        std::fprintf(stderr, "cannot read the shot or the frames\n");
        return 2;
    }
    const size_t Which = Shown(Shot, Pictures, Zoom);
    if (Which == 0)
        return 1;
    std::printf("%zu\n", Which);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string Command = argc >= 2 ? argv[1] : "";
    if (Command == "fixture" && argc == 3)
        return WriteFixture(argv[2]);
    if (Command == "fixture" && argc == 4 && std::string(argv[3]) == "hicolour")
        return WriteHiColourFixture(argv[2]);
    if (Command == "check" && argc >= 5)
        return Check(argc, argv);
    std::fprintf(stderr, "usage: tarvo_e2e_zoom_check fixture FILE [hicolour] | check SHOT.png ZOOM FRAME.png...\n");
    return 2;
}
