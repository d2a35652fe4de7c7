// The player's life cycle: creation, opening and closing the file, the state
// changes and the property setters that touch them.

#include "FliPlayerTimer.h"

#include "Exceptions.h"
#include "FileSystem.h"
#include "TickCount.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint16_t PaintOnFirstTick = 65000;
const char* const MissingFileText = "Fatal Error: File does not exist!";

}  // namespace

int32_t FrameIntervalFor(uint16_t Magic, int16_t Speed)
{
    // FLI speeds count jiffies of 1/70 s; Speed * 1000 / 70 never ends in
    // exactly one half, so plain rounding is exact.
    if (Magic == FliMagic)
        return static_cast<int32_t>(std::lround(Speed * 100.0 / 7.0));
    return Speed;
}

TFliPlayerTimer::TFliPlayerTimer()
{
    FTimer.OnTimer = [this] { TimerTick(); };
    FTimer.SetEnabled(false);
    FTimer.SetInterval(1);
    SetBounds(320, 200);
}

TFliPlayerTimer::~TFliPlayerTimer()
{
    Stop();
    FTimer.SetEnabled(false);
}

void TFliPlayerTimer::Play()
{
    if (FState == FliPlaying || FState == FliPaused)
        Stop();
    FFileDamage = {};
    if (!FileExists(FFileName)) {
        Canvas().TextOut(5, 5, MissingFileText);
    } else {
        FPaintedFrame = PaintOnFirstTick;
        SetState(FliPlaying);
        try {
            OpenFile();
        } catch (...) {
            // Whatever failed, the player is left stopped and holds nothing.
            ReleaseFile();
            throw;
        }
    }
    FNeedDecode = true;
    FCurrentFrame = 0;
}

namespace {

// A surface that holds the page as it is: 8-bit indices, or 16-bit words in
// the file's colour layout.
std::unique_ptr<TUniDIB> SurfaceFor(const TFliHeader& Header)
{
    switch (Header.PixelFormat()) {
    case TFliPixelFormat::Rgb555: return std::make_unique<TUniDIB>(Header.Width, Header.Height, 16, 0);
    case TFliPixelFormat::Rgb565:
        return std::make_unique<TUniDIB>(Header.Width, Header.Height, 16, 0, TColourMasks::Rgb565);
    default: return std::make_unique<TUniDIB>(Header.Width, Header.Height, 8, 0);
    }
}

}  // namespace

void TFliPlayerTimer::OpenFile()
{
    FReader.Open(CurrentFileSystem().OpenRead(FFileName));
    const TFliHeader& Header = FReader.Header();
    if (AutoSize) {
        // The picture's size on the screen, as zoomed.
        const TPictureScale Scale = ScaleOf(Header);
        SetWidth(Scale.Width);
        SetHeight(Scale.Height);
    }
    // The new surface is made before the old one goes, so a picture too
    // large to hold leaves the last one in place. The page is no larger than
    // the surface's pixel memory, so it is asked for only once the surface
    // exists: an absurd header never sends gigabytes to the allocator.
    auto NewDib = SurfaceFor(Header);
    if (!NewDib->Bits || !FReader.Prepare())
        throw EFliPictureMemory(Header.Width, Header.Height);
    FPainter.SetSurface(std::move(NewDib));
    FFrameInterval = FrameIntervalFor(Header.Magic, Header.Speed);
    FTimer.SetEnabled(true);
    FTimer.SetInterval(FTimerInterval);
    FDueTick = GetTickCount();
}

void TFliPlayerTimer::Stop()
{
    if (FState == FliStopped)
        return;
    ReleaseFile();
}

void TFliPlayerTimer::ReleaseFile()
{
    SetState(FliStopped);
    FReader.Close();
    FFrameInterval = 0;
    FCurrentFrame = 0;
    FTimer.SetEnabled(false);
}

void TFliPlayerTimer::Pause()
{
    if (FState == FliPlaying)
        SetState(FliPaused);
}

void TFliPlayerTimer::Resume()
{
    if (FState == FliPaused) {
        SetState(FliPlaying);
        FDueTick = GetTickCount();
        FTimer.WakeUp();
    } else {
        Play();
    }
}

void TFliPlayerTimer::SetFileName(const std::string& Value)
{
    if (Value == FFileName)
        return;
    Stop();
    FFileName = Value;
}

void TFliPlayerTimer::SetTimerInterval(uint32_t Value)
{
    if (Value == FTimerInterval)
        return;
    FTimerInterval = Value;
    FTimer.SetInterval(Value);
}

bool TFliPlayerTimer::IsFliFile(const std::string& FileName, TFliHeader& Header)
{
    if (!FileExists(FileName))
        return false;
    uint8_t Bytes[FliHeaderSize];
    {
        const std::unique_ptr<TStream> Stream = CurrentFileSystem().OpenRead(FileName);
        Stream->ReadBuffer(Bytes, sizeof Bytes);  // closed on error too
    }
    Header.Read(Bytes);
    return Header.Magic == FliMagic || Header.Magic == FlcMagic || Header.Magic == FlcHiColourMagic;
}

void TFliPlayerTimer::SetState(TFliState Value)
{
    if (Value == FState)
        return;
    FState = Value;
    if (OnStateChange)
        OnStateChange();
}

void TFliPlayerTimer::DoFliEnd(uint16_t FrameNo)
{
    if (OnFliEnd)
        OnFliEnd(*this, FrameNo);
}

void TFliPlayerTimer::DoFliNextFrame(uint16_t FrameNo)
{
    if (OnFliNextFrame)
        OnFliNextFrame(*this, FrameNo);
}

void TFliPlayerTimer::DoFliPaint(uint16_t FrameNo)
{
    if (OnFliPaint)
        OnFliPaint(*this, FrameNo);
}
