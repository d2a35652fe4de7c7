#include "SampleScenes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

namespace samples {

int Sine(int Angle)
{
    Angle &= 1023;
    const bool Negative = Angle >= 512;
    const int64_t A = Angle & 511;
    // Bhaskara's approximation over one half turn: 16p / (5 * 512^2 - 4p)
    // with p = A * (512 - A).
    const int64_t P = A * (512 - A);
    const int Value = int(4096 * 16 * P / (5 * 512 * 512 - 4 * P));
    return Negative ? -Value : Value;
}

namespace {

using Palette = std::array<uint8_t, 768>;

uint8_t Clamp(int Value)
{
    return uint8_t(std::clamp(Value, 0, 255));
}

void SetColour(Palette& Colours, int Index, int Red, int Green, int Blue)
{
    Colours[3 * Index] = Clamp(Red);
    Colours[3 * Index + 1] = Clamp(Green);
    Colours[3 * Index + 2] = Clamp(Blue);
}

flic::Bytes ToBytes(const Palette& Colours)
{
    return flic::Bytes(Colours.begin(), Colours.end());
}

// Builds frames from a picture per frame: BYTE_RUN for the first, a delta
// from the previous page for the others, palette chunks where given.
class TSequence {
public:
    TSequence(uint16_t Magic, uint16_t Width, uint16_t Height, uint32_t Speed)
        : FAnimation{Magic, Width, Height, Speed, {}, {}}
    {
    }

    void Add(const flic::Bytes& Page, std::vector<flic::Chunk> Chunks)
    {
        const int W = FAnimation.Width;
        const int H = FAnimation.Height;
        if (FPrevious.empty())
            Chunks.push_back(flic::ByteRun(Page, W, H));
        else if (FAnimation.Magic == 0xAF11)
            Chunks.push_back(flic::DeltaFli(FPrevious, Page, W, H));
        else
            Chunks.push_back(flic::DeltaFlc(FPrevious, Page, W, H));
        flic::Frame Frame;
        Frame.Chunks = std::move(Chunks);
        FAnimation.Frames.push_back(std::move(Frame));
        FPrevious = Page;
    }

    const flic::Animation& Animation() const { return FAnimation; }

    // The share of Page's pixels that differ from the page added last.
    double ChangedShare(const flic::Bytes& Page) const
    {
        size_t Changed = 0;
        for (size_t I = 0; I < Page.size() && I < FPrevious.size(); ++I)
            Changed += Page[I] != FPrevious[I];
        return Page.empty() ? 0.0 : double(Changed) / double(Page.size());
    }

private:
    flic::Animation FAnimation;
    flic::Bytes FPrevious;
};

// The demo's palette: 128 plasma colours around the colour wheel, then
// three balls of 32 shades each, a shadow tone and the ground's shades.
constexpr int PlasmaColours = 128;
constexpr int BallShades = 32;
constexpr int FirstBallColour = 128;
constexpr int ShadowColour = 224;
constexpr int FirstGroundColour = 232;
constexpr int GroundShades = 16;

void SetPlasmaColours(Palette& Colours, int Rotation)
{
    for (int Index = 0; Index < PlasmaColours; ++Index) {
        const int Angle = (Index + Rotation) * 1024 / PlasmaColours;
        SetColour(Colours, Index, 120 + 70 * Sine(Angle) / 4096, 110 + 60 * Sine(Angle + 341) / 4096,
                  150 + 80 * Sine(Angle + 683) / 4096);
    }
}

// Only the plasma's colours turn: later frames carry just those.
flic::Chunk PlasmaColourChunk(int Rotation)
{
    Palette Colours{};
    SetPlasmaColours(Colours, Rotation);
    return flic::Color256({flic::PalettePacket{0, PlasmaColours, flic::Bytes(Colours.begin(), Colours.begin() + 3 * PlasmaColours)}});
}

Palette DemoPalette()
{
    Palette Colours{};
    SetPlasmaColours(Colours, 0);
    const int Bases[3][3] = {{230, 70, 60}, {70, 200, 90}, {250, 200, 60}};
    for (int Ball = 0; Ball < 3; ++Ball) {
        for (int Shade = 0; Shade < BallShades; ++Shade) {
            // Dark rim to a near-white highlight.
            const int Light = 40 + Shade * 60 / (BallShades - 1);
            const int Shine = Shade > 24 ? (Shade - 24) * 20 : 0;
            const auto& Base = Bases[Ball];
            SetColour(Colours, FirstBallColour + Ball * BallShades + Shade, Base[0] * Light / 100 + Shine,
                      Base[1] * Light / 100 + Shine, Base[2] * Light / 100 + Shine);
        }
    }
    SetColour(Colours, ShadowColour, 40, 30, 60);
    for (int Shade = 0; Shade < GroundShades; ++Shade)
        SetColour(Colours, FirstGroundColour + Shade, 90 - 4 * Shade, 70 - 3 * Shade, 110 - 4 * Shade);
    return Colours;
}

struct Ball {
    int X, Y, Radius, Colour;
};

// Paints a ball shaded by its distance from a highlight up and to the left.
void PaintBall(flic::Bytes& Page, int Width, int Height, const Ball& B)
{
    const int R2 = B.Radius * B.Radius;
    for (int Dy = -B.Radius; Dy <= B.Radius; ++Dy) {
        for (int Dx = -B.Radius; Dx <= B.Radius; ++Dx) {
            const int X = B.X + Dx;
            const int Y = B.Y + Dy;
            if (X < 0 || Y < 0 || X >= Width || Y >= Height || Dx * Dx + Dy * Dy > R2)
                continue;
            const int Hx = Dx + B.Radius / 3;
            const int Hy = Dy + B.Radius / 3;
            const int Far = (Hx * Hx + Hy * Hy) * (BallShades - 1) / (R2 * 2);
            Page[size_t(Y) * Width + X] = uint8_t(B.Colour + BallShades - 1 - std::min(Far, BallShades - 1));
        }
    }
}

void PaintShadow(flic::Bytes& Page, int Width, int Height, const Ball& B, int Ground)
{
    const int Rx = B.Radius;
    const int Ry = std::max(2, B.Radius / 4);
    for (int Dy = -Ry; Dy <= Ry; ++Dy)
        for (int Dx = -Rx; Dx <= Rx; ++Dx) {
            const int X = B.X + Dx;
            const int Y = Ground + Dy;
            if (X >= 0 && Y >= 0 && X < Width && Y < Height && Dx * Dx * Ry * Ry + Dy * Dy * Rx * Rx <= Rx * Rx * Ry * Ry)
                Page[size_t(Y) * Width + X] = ShadowColour;
        }
}

}  // namespace

flic::Animation Demo()
{
    constexpr int Width = 320;
    constexpr int Height = 200;
    constexpr int Frames = 64;
    constexpr int Horizon = 168;
    constexpr int Ground = 182;  // where the balls land

    // The plasma's index plane stays; its colours turn. Below the horizon
    // lies a ground of darkening stripes.
    flic::Bytes Plasma(size_t(Width) * Height);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            const int Wave = Sine(X * 3 + Sine(Y * 4) / 64) / 256 + Sine(Y * 5 - X) / 512;
            Plasma[size_t(Y) * Width + X] =
                Y >= Horizon ? uint8_t(FirstGroundColour + std::min(GroundShades - 1, (Y - Horizon) / 2))
                             : uint8_t((Y / 2 + Wave + 64) & (PlasmaColours - 1));
        }

    TSequence Sequence(0xAF12, Width, Height, 50);
    for (int Frame = 0; Frame < Frames; ++Frame) {
        flic::Bytes Page = Plasma;
        // Each ball bounces a whole number of times per loop and drifts
        // along a closed path, so frame 65 would be frame 1 again.
        const int Phase = Frame * 1024 / Frames;
        const std::array<Ball, 3> Balls = {{
            {160 + 110 * Sine(Phase) / 4096, Ground - 14 - 110 * std::abs(Sine(Phase * 2)) / 4096, 14, FirstBallColour},
            {160 + 90 * Sine(Phase * 2 + 300) / 4096, Ground - 12 - 80 * std::abs(Sine(Phase * 3)) / 4096, 12,
             FirstBallColour + BallShades},
            {160 - 120 * Sine(Phase + 500) / 4096, Ground - 10 - 130 * std::abs(Sine(Phase * 2 + 256)) / 4096, 10,
             FirstBallColour + 2 * BallShades},
        }};
        for (const Ball& B : Balls)
            PaintShadow(Page, Width, Height, B, Ground);
        for (const Ball& B : Balls)
            PaintBall(Page, Width, Height, B);
        Sequence.Add(Page, {Frame == 0 ? flic::FullPalette256(ToBytes(DemoPalette())) : PlasmaColourChunk(Frame * 2)});
    }
    return Sequence.Animation();
}

namespace {

// The moving shapes' colours: a grey ramp for the texture and bright bands
// for the shapes.
Palette ShapesColours()
{
    Palette Colours{};
    for (int Index = 0; Index < 256; ++Index) {
        const int Band = Index / 64;
        const int Level = (Index % 64) * 4;
        SetColour(Colours, Index, Band == 1 ? Level : Level / 3, Band == 2 ? Level : Level / 3,
                  Band == 3 ? Level : Level / 3);
    }
    return Colours;
}

flic::Bytes ShapesTexture(uint16_t Width, uint16_t Height)
{
    flic::Bytes Texture(size_t(Width) * Height);
    uint32_t Noise = 12345;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            Noise = Noise * 1103515245u + 12345u;
            const int Grain = int(Noise >> 29);
            Texture[size_t(Y) * Width + X] = uint8_t((((X / 8) ^ (Y / 8)) & 7) * 6 + Grain + 8);
        }
    return Texture;
}

// Frame Frame of the moving shapes, in colour indices.
flic::Bytes ShapesPage(const flic::Bytes& Texture, uint16_t Width, uint16_t Height, int Frame)
{
    flic::Bytes Page = Texture;
    const int Shapes = 6;
    for (int Shape = 0; Shape < Shapes; ++Shape) {
        const int Size = Width / 8 + Shape * Width / 40;
        const int Cx = Width / 2 + (Width / 2 - Size / 2) * Sine(Frame * (7 + Shape) + Shape * 170) / 4096;
        const int Cy = Height / 2 + (Height / 2 - Size / 2) * Sine(Frame * (5 + Shape) + Shape * 90 + 256) / 4096;
        const int Colour = 64 * (1 + Shape % 3);
        for (int Y = std::max(0, Cy - Size / 2); Y < std::min<int>(Height, Cy + Size / 2); ++Y)
            for (int X = std::max(0, Cx - Size / 2); X < std::min<int>(Width, Cx + Size / 2); ++X) {
                const bool Round = Shape % 2 == 0;
                const int Dx = X - Cx;
                const int Dy = Y - Cy;
                if (Round && 4 * (Dx * Dx + Dy * Dy) > Size * Size)
                    continue;
                // Stripes that travel with the shape.
                Page[size_t(Y) * Width + X] = uint8_t(Colour + 20 + ((Dx + Dy + 64 * Size) / 6 % 6) * 7);
            }
    }
    return Page;
}

// A page of colour indices as 16-bit pixels, two bytes each, low first:
// 5-5-5 or (Green6) 5-6-5. The place stirs blue's low bit, so that runs
// and literals of words differ from those of the indices.
flic::Bytes HiColourPage(const flic::Bytes& Indices, const Palette& Colours, bool Green6)
{
    flic::Bytes Page;
    Page.reserve(2 * Indices.size());
    for (size_t I = 0; I < Indices.size(); ++I) {
        const uint8_t* Rgb = &Colours[3 * Indices[I]];
        const unsigned Blue = (Rgb[2] >> 3) ^ ((I / 7) & 1);
        const unsigned Word = Green6 ? (Rgb[0] >> 3) << 11 | (Rgb[1] >> 2) << 5 | Blue
                                     : (Rgb[0] >> 3) << 10 | (Rgb[1] >> 3) << 5 | Blue;
        Page.push_back(uint8_t(Word));
        Page.push_back(uint8_t(Word >> 8));
    }
    return Page;
}

// The chunk types of a hi-colour variant: the whole-page run, the copy and
// the line delta.
struct THiColourTypes {
    uint16_t Run;
    uint16_t Copy;
    uint16_t Delta;
};

THiColourTypes HiColourTypesOf(uint16_t Magic)
{
    if (Magic == 0xAF44)
        return {25, 26, 27};
    return {15, 16, 7};
}

// The chunk that sets Page whole, by the variant's run or copy.
flic::Chunk WholeHiColourPage(uint16_t Type, const flic::Bytes& Page, uint16_t Width, uint16_t Height)
{
    if (Type == 15)
        return flic::ByteRun(Page, 2 * Width, Height);
    if (Type == 25)
        return flic::PixelRun(Page, Width, Height);
    return flic::PixelCopy(Type, Page, Width, Height);
}

}  // namespace

flic::Animation MovingShapes(uint16_t Magic, uint16_t Width, uint16_t Height, int Frames,
                             std::vector<double>* ChangedShares)
{
    const bool Fli = Magic == 0xAF11;
    const Palette Colours = ShapesColours();
    flic::Bytes Palette6(768);
    for (size_t I = 0; I < Palette6.size(); ++I)
        Palette6[I] = uint8_t(Colours[I] >> 2);

    const flic::Bytes Texture = ShapesTexture(Width, Height);
    TSequence Sequence(Magic, Width, Height, Fli ? 5 : 40);
    for (int Frame = 0; Frame < Frames; ++Frame) {
        const flic::Bytes Page = ShapesPage(Texture, Width, Height, Frame);
        std::vector<flic::Chunk> Chunks;
        if (Frame == 0)
            Chunks.push_back(Fli ? flic::Color64({flic::PalettePacket{0, 0, Palette6}})
                                 : flic::FullPalette256(ToBytes(Colours)));
        if (ChangedShares && Frame > 0)
            ChangedShares->push_back(Sequence.ChangedShare(Page));
        Sequence.Add(Page, std::move(Chunks));
    }
    return Sequence.Animation();
}

flic::Animation HiColourShapes(uint16_t Magic, uint16_t Depth, uint16_t Width, uint16_t Height, int Frames,
                               bool EveryChunkType)
{
    const Palette Colours = ShapesColours();
    const flic::Bytes Texture = ShapesTexture(Width, Height);
    const bool Green6 = Magic == 0xAF44 && Depth == 16;
    const THiColourTypes Types = HiColourTypesOf(Magic);
    flic::Animation Animation{Magic, Width, Height, 40, {}, {}, Depth};
    flic::Bytes Previous;
    for (int Frame = 0; Frame < Frames; ++Frame) {
        const flic::Bytes Page = HiColourPage(ShapesPage(Texture, Width, Height, Frame), Colours, Green6);
        flic::Frame Out;
        // Every fourth frame sets the page whole, by run and copy in turn; in
        // between, deltas, one of them from black.
        const int Step = EveryChunkType ? Frame % 8 : Frame == 0 ? 0 : 1;
        if (Step == 0 || Step == 4) {
            Out.Chunks.push_back(WholeHiColourPage(Step == 0 ? Types.Run : Types.Copy, Page, Width, Height));
        } else {
            if (Step == 6) {
                Out.Chunks.push_back(flic::Black());
                Previous.assign(Page.size(), 0);
            }
            Out.Chunks.push_back(flic::PixelDelta(Types.Delta, Previous, Page, Width, Height));
        }
        // A palette, which such files may hold and nobody uses.
        if (EveryChunkType && Frame == 1)
            Out.Chunks.push_back(flic::FullPalette256(ToBytes(Colours)));
        Animation.Frames.push_back(std::move(Out));
        Previous = Page;
    }
    return Animation;
}

}  // namespace samples
