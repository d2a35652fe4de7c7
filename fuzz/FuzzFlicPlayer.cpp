// libFuzzer target: arbitrary bytes as an animation file, through the whole
// player component. It opens the file, reads every frame with GotoFrame,
// wraps back to frame 1, jumps around, and plays on through timer ticks to
// the end of the animation. Errors are expected; crashes, hangs, leaks and
// undefined behaviour are what the sanitizers look for.
//
// Each input runs in one of two shapes:
// - from memory, every chunk's data handed out in a block of exactly its
//   size, so that reading one byte past a chunk is an overflow the
//   sanitizer reports (in a chunk buffer or a mapped file the byte after a
//   chunk is readable and nothing would show); pictures of up to 64K pixels;
// - through the real file path, the memory map of a file, for pictures of
//   up to 4M pixels and 4096 on a side (2048 x 2048, 4096 x 1024), with
//   fewer frames the larger the picture: a frame whose cost runs far beyond
//   its data then shows as a hang.
// Larger pictures take the file; the others go by the low bit of the
// header's file size, a field the player never reads, so that the mutator
// moves any input between the two shapes.

#include "Exceptions.h"
#include "FileSystem.h"
#include "FliPlayerTimer.h"
#include "TickCount.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Small pictures make many iterations a second, and the larger ones are
// decoded no differently, only at greater cost. The control is small, so
// painting costs little.
constexpr uint32_t MaxSmallPixels = 1u << 16;
constexpr uint32_t MaxPixels = 1u << 22;
constexpr uint32_t MaxSide = 4096;
constexpr int32_t ControlSize = 16;
// Bounds the work per input: a header may promise 65535 frames. Through
// the file, the frames walked times the pixels stay within a budget too.
constexpr uint32_t MaxFramesWalked = 300;
constexpr int MaxTicks = 64;
constexpr uint64_t PixelFrameBudget = uint64_t(1) << 24;

const char* const MemoryFileName = "fuzz.flc";

uint32_t FakeNow = 0;

struct TLimits {
    uint32_t Frames;
    int Ticks;
};

void Exercise(TFliPlayerTimer& Player, const std::string& FileName, TLimits Limits)
{
    Player.SetFileName(FileName);
    Player.Play();
    Player.Pause();
    const uint32_t Frames = std::min<uint32_t>(Player.Header().Frames, Limits.Frames);
    for (uint32_t FrameNo = 1; FrameNo <= Frames && Player.State() != FliStopped; ++FrameNo)
        Player.GotoFrame(static_cast<uint16_t>(FrameNo));
    // Back to the start, past the end, and a jump backwards.
    for (uint16_t FrameNo : {uint16_t(1), uint16_t(0), uint16_t(Frames), uint16_t(Frames / 2 + 1)})
        if (Player.State() != FliStopped)
            Player.GotoFrame(FrameNo);
    // Playback through the timer, on a clock that moves a frame per tick,
    // once with Loop and then without it until the end.
    Player.Resume();
    for (int Tick = 0; Tick < Limits.Ticks && Player.State() != FliStopped; ++Tick) {
        if (Tick == Limits.Ticks / 2)
            Player.Loop = false;
        FakeNow += 1000;
        Player.Timer().Tick();
    }
}

void Run(const std::string& FileName, TLimits Limits)
{
    TFliPlayerTimer Player;
    Player.SetBounds(ControlSize, ControlSize);
    try {
        Exercise(Player, FileName, Limits);
    } catch (const Exception&) {
        // Bad data ends in the platform's errors; the player must be stopped
        // and hold nothing then.
        if (Player.State() != FliStopped || Player.HasStream())
            __builtin_trap();
    }
}

// The file in memory; what is read in place comes in a block of its own.
class TExactChunkStream final : public TStream {
public:
    explicit TExactChunkStream(std::vector<uint8_t> Data) : FFile(std::move(Data)) {}

    void ReadBuffer(void* Buffer, int64_t Count) override { FFile.ReadBuffer(Buffer, Count); }
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override { return FFile.Seek(Offset, Origin); }
    int64_t Position() const override { return FFile.Position(); }
    int64_t Size() const override { return FFile.Size(); }
    const uint8_t* ReadInPlace(int64_t Count) override
    {
        if (Count < 0 || Position() > Size() || Count > Size() - Position())
            return nullptr;  // the reader fails as it does on a short file
        FBlock = std::make_unique<uint8_t[]>(static_cast<size_t>(Count));
        FFile.ReadBuffer(FBlock.get(), Count);
        return FBlock.get();
    }

private:
    TMemoryStream FFile;
    std::unique_ptr<uint8_t[]> FBlock;
};

class TExactChunkFiles final : public TFileSystem {
public:
    std::vector<uint8_t> Data;

    bool FileExists(const std::string& FileName) const override { return FileName == MemoryFileName; }
    std::unique_ptr<TStream> OpenRead(const std::string& FileName) const override
    {
        if (FileName != MemoryFileName)
            throw EFOpenError(FileName, "No such file or directory");
        return std::make_unique<TExactChunkStream>(Data);
    }
};

// A file that lives in memory but is opened, mapped and read like any
// other; one per process, so that fuzzing jobs never share it.
class TScratchFile {
public:
    TScratchFile() : FHandle(::memfd_create("fuzz.flc", MFD_CLOEXEC)) {}
    ~TScratchFile() { ::close(FHandle); }

    std::string Write(const uint8_t* Data, size_t Size) const
    {
        if (FHandle < 0 || ::ftruncate(FHandle, 0) != 0 || ::pwrite(FHandle, Data, Size, 0) != ssize_t(Size))
            __builtin_trap();  // the harness itself failed
        return "/proc/self/fd/" + std::to_string(FHandle);
    }

private:
    int FHandle;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static TExactChunkFiles ExactFiles;
    static const TScratchFile Scratch;
    static const bool Installed = [] {
        SetTickSource([] { return FakeNow; });
        return true;
    }();
    (void)Installed;

    const uint32_t Width = Size >= 12 ? uint32_t(Data[8] | Data[9] << 8) : 0;
    const uint32_t Height = Size >= 12 ? uint32_t(Data[10] | Data[11] << 8) : 0;
    const uint32_t Pixels = std::max<uint32_t>(Width * Height, 1);
    if (Width > MaxSide || Height > MaxSide || Pixels > MaxPixels)
        return -1;  // not worth adding to the corpus

    if (Pixels <= MaxSmallPixels && (Size == 0 || (Data[0] & 1) == 0)) {
        ExactFiles.Data.assign(Data, Data + Size);
        SetFileSystem(&ExactFiles);
        Run(MemoryFileName, TLimits{MaxFramesWalked, MaxTicks});
    } else {
        SetFileSystem(nullptr);
        const uint64_t Frames = std::clamp<uint64_t>(PixelFrameBudget / Pixels, 1, MaxFramesWalked);
        Run(Scratch.Write(Data, Size), TLimits{uint32_t(Frames), int(std::min<uint64_t>(Frames, MaxTicks))});
    }
    return 0;
}
