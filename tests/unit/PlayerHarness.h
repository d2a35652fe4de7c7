#pragma once
// What the playback and display tests share: animations whose frames are
// told apart by their colours, and a player on a hand-moved clock with a
// hand-fired timer and a record of its events.

#include "FliPlayerTimer.h"
#include "FlicWriter.h"
#include "TestDoubles.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace playertest {

// The colour of palette index Index in the test palette: every index has
// its own, and none is the grey of the parent's background.
inline uint32_t IndexColor(uint8_t Index)
{
    return uint32_t(Index) << 16 | uint32_t(255 - Index) << 8 | 0x40;
}

// A COLOR_256 chunk setting all 256 entries to Color(index).
inline flic::Chunk PaletteChunk(const std::function<uint32_t(uint8_t)>& Color = IndexColor)
{
    flic::Bytes Rgb;
    for (int Index = 0; Index < 256; ++Index) {
        const uint32_t C = Color(uint8_t(Index));
        Rgb.insert(Rgb.end(), {uint8_t(C >> 16), uint8_t(C >> 8), uint8_t(C)});
    }
    return flic::FullPalette256(Rgb);
}

// A Width x Height page with Pixel(x, y) at each place.
inline flic::Bytes Page(uint16_t Width, uint16_t Height, const std::function<uint8_t(int, int)>& Pixel)
{
    flic::Bytes Result(size_t(Width) * Height);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Result[size_t(Y) * Width + X] = Pixel(X, Y);
    return Result;
}

// Count frames of a Width x Height FLC (8 x 4 unless said); frame k is
// filled with index k, and frame 1 carries the test palette. On the screen,
// frame k is IndexColor(k).
inline flic::Animation SolidFrames(int Count, uint32_t Speed = 50, uint16_t Magic = FlcMagic, uint16_t Width = 8,
                                   uint16_t Height = 4)
{
    flic::Animation Result{Magic, Width, Height, Speed, {}, {}};
    for (int FrameNo = 1; FrameNo <= Count; ++FrameNo) {
        flic::Frame Frame;
        if (FrameNo == 1)
            Frame.Chunks.push_back(PaletteChunk());
        Frame.Chunks.push_back(flic::Copy(Page(Width, Height, [FrameNo](int, int) { return uint8_t(FrameNo); })));
        Result.Frames.push_back(Frame);
    }
    return Result;
}

// A one-frame FLC of the given picture, with the test palette.
inline flic::Animation Picture(uint16_t Width, uint16_t Height, const std::function<uint8_t(int, int)>& Pixel)
{
    flic::Frame Frame;
    Frame.Chunks = {PaletteChunk(), flic::Copy(Page(Width, Height, Pixel))};
    return flic::Animation{FlcMagic, Width, Height, 50, {}, {Frame}};
}

// A player whose animation lives in memory, on a clock moved by hand.
// Events reads like {"next 1", "paint 1", "end 4"}.
class THarness {
public:
    THarness()
    {
        Fli.OnFliNextFrame = [this](TFliPlayerTimer&, uint16_t FrameNo) { Record("next", FrameNo); };
        Fli.OnFliPaint = [this](TFliPlayerTimer&, uint16_t FrameNo) { Record("paint", FrameNo); };
        Fli.OnFliEnd = [this](TFliPlayerTimer&, uint16_t FrameNo) { Record("end", FrameNo); };
    }

    void Load(const flic::Animation& Animation, const std::string& Name = "test.flc")
    {
        Files.Add(Name, flic::Build(Animation));
        Fli.SetFileName(Name);
    }
    void Tick() { Fli.Timer().Tick(); }
    // The colour the screen under the control shows at (X, Y).
    uint32_t Screen(int32_t X = 0, int32_t Y = 0) const { return GetPixelRgb(Fli.Screen(), X, Y); }
    std::vector<std::string> TakeEvents() { return std::exchange(Events, {}); }

    // Runs once inside the next event of that kind ("next", "paint" or "end").
    std::string HookEvent;
    std::function<void()> Hook;

    TManualClock Clock{1000};
    TScopedMemoryFiles Files;
    TFliPlayerTimer Fli;
    std::vector<std::string> Events;

private:
    void Record(const char* Event, uint16_t FrameNo)
    {
        Events.push_back(std::string(Event) + " " + std::to_string(FrameNo));
        if (Hook && HookEvent == Event)
            std::exchange(Hook, nullptr)();
    }
};

}  // namespace playertest
