// tarvo_e2e_scene: the scene of the end-to-end test. "fixture FILE" writes
// the animation; "check SHOT.png" says whether a screenshot shows its last
// frame where the plain player, started as plain_player_e2e.sh starts it,
// must put it. A check prints every point that differs.

#include "FlicWriter.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The animation: 160 x 100, four frames 40 ms apart. Frame k has its left
// half in colour 2k and its right half in colour 2k + 1, and a white 8 x 8
// mark in its top-left corner that shows which way up it is.
constexpr int Width = 160, Height = 100, Frames = 4, Mark = 8;
constexpr uint8_t MarkIndex = 1;
const std::array<QRgb, 10> Palette = {
    qRgb(0, 0, 0),    qRgb(255, 255, 255),                       // unused, the mark
    qRgb(255, 0, 0),  qRgb(0, 255, 0),   qRgb(0, 0, 255),  qRgb(255, 255, 0),  // frames 1 and 2
    qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(200, 30, 40), qRgb(30, 180, 220)};  // frames 3 and 4

// The window: 240 x 160 at (100, 80) on the screen, background 204060, the
// picture centred: (240 - 160) / 2 = 40, (160 - 100) / 2 = 30.
const QRect Window(100, 80, 240, 160);
const QRgb Background = qRgb(0x20, 0x40, 0x60);
const QRect Picture(Window.left() + 40, Window.top() + 30, Width, Height);

flic::Bytes PageOf(int FrameNo)
{
    flic::Bytes Page(size_t(Width) * Height);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Page[size_t(Y) * Width + X] =
                X < Mark && Y < Mark ? MarkIndex : uint8_t(2 * FrameNo + (X < Width / 2 ? 0 : 1));
    return Page;
}

int WriteFixture(const std::string& FileName)
{
    flic::Bytes Rgb(768, 0);
    for (size_t I = 0; I < Palette.size(); ++I) {
        Rgb[3 * I] = uint8_t(qRed(Palette[I]));
        Rgb[3 * I + 1] = uint8_t(qGreen(Palette[I]));
        Rgb[3 * I + 2] = uint8_t(qBlue(Palette[I]));
    }
    flic::Animation Animation;
    Animation.Magic = 0xAF12;
    Animation.Width = Width;
    Animation.Height = Height;
    Animation.Speed = 40;
    for (int FrameNo = 1; FrameNo <= Frames; ++FrameNo) {
        flic::Frame Frame;
        if (FrameNo == 1)
            Frame.Chunks.push_back(flic::FullPalette256(Rgb));
        Frame.Chunks.push_back(flic::Copy(PageOf(FrameNo)));
        Animation.Frames.push_back(Frame);
    }
    flic::WriteFile(FileName, flic::Build(Animation));
    return 0;
}

struct TProbe {
    const char* What;
    QPoint At;  // on the screen
    QRgb Expected;
};

std::vector<TProbe> Probes()
{
    const QRgb Left = Palette[2 * Frames], Right = Palette[2 * Frames + 1], White = Palette[MarkIndex];
    const QPoint P = Picture.topLeft();
    return {
        {"window, top-left", Window.topLeft(), Background},
        {"window, bottom-right", Window.bottomRight(), Background},
        {"left of the picture", P + QPoint(-1, 50), Background},
        {"above the picture", P + QPoint(80, -1), Background},
        {"right of the picture", P + QPoint(Width, 50), Background},
        {"below the picture", P + QPoint(80, Height), Background},
        {"mark, first pixel", P, White},
        {"mark, last pixel", P + QPoint(Mark - 1, Mark - 1), White},
        {"left half, beside the mark", P + QPoint(Mark, 0), Left},
        {"left half, bottom-left", P + QPoint(0, Height - 1), Left},
        {"left half, last column", P + QPoint(Width / 2 - 1, Height / 2), Left},
        {"right half, first column", P + QPoint(Width / 2, Height / 2), Right},
        {"right half, top-right", P + QPoint(Width - 1, 0), Right},
        {"right half, bottom-right", P + QPoint(Width - 1, Height - 1), Right},
    };
}

std::string Hex(QRgb Color)
{
    char Text[8];
    std::snprintf(Text, sizeof Text, "%06X", Color & 0xFFFFFFu);
    return Text;
}

int Check(const std::string& ShotName)
{
    const QImage Shot(QString::fromStdString(ShotName));
    if (Shot.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", ShotName.c_str());
        return 1;
    }
    int Failures = 0;
    for (const TProbe& Probe : Probes()) {
        const QRgb Seen = Shot.valid(Probe.At) ? Shot.pixel(Probe.At) & 0xFFFFFFu : 0xFFFFFFFFu;
        if (Seen == (Probe.Expected & 0xFFFFFFu))
            continue;
        ++Failures;
        std::printf("%s at (%d, %d): expected %s, seen %s\n", Probe.What, Probe.At.x(), Probe.At.y(),
                    Hex(Probe.Expected).c_str(), Seen > 0xFFFFFFu ? "outside the shot" : Hex(Seen).c_str());
    }
    return Failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string Command = argc == 3 ? argv[1] : "";
    if (Command == "fixture")
        return WriteFixture(argv[2]);
    if (Command == "check")
        return Check(argv[2]);
    std::fprintf(stderr, "usage: tarvo_e2e_scene fixture FILE | check SHOT.png\n");
    return 2;
}
