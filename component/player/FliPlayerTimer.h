#pragma once
// TFliPlayerTimer: a control that plays one FLIC animation file. Its reader
// reads the file frame by frame onto a page (8-bit colour indices with a
// palette block, or 16-bit colours); the player moves each due frame into
// its painter's bitmap surface, and the painter paints the surface into its
// area, paced by the player's own timer and the tick count.
//
// The page runs one frame ahead of the surface during playback, and so does
// the palette block: a frame's colours reach the surface with its pixels,
// when it is shown. Ownership: the timer, the reader and the painter live as
// long as the player; the file is open exactly while it is playing or
// paused.

#include "FliDamage.h"
#include "FliFileLayout.h"
#include "FliFinding.h"
#include "FliFrameReader.h"
#include "FliPicturePainter.h"
#include "FliPictureScale.h"
#include "FliSeekIndex.h"
#include "FliSpeedStep.h"
#include "FliTypes.h"
#include "GraphicControl.h"
#include "Stream.h"
#include "Timer.h"
#include "UniDIB.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TFliPlayerTimer : public TGraphicControl {
public:
    TFliPlayerTimer();
    ~TFliPlayerTimer() override;

    // Opens FileName and plays it from frame 1. A missing file is reported
    // by a text drawn on the control; a file that cannot be opened or read
    // raises the stream's error and leaves the player stopped, and so does
    // damage that no frame follows (EFliDamaged).
    void Play();
    void Stop();
    void Pause();
    void Resume();
    // Decodes forward to FrameNo and shows it at once.
    bool GotoFrame(uint16_t FrameNo);
    // Shows FrameNo of a stopped player: opens, shows, stops again.
    bool ShowFrame(uint16_t FrameNo);
    // Whether FileName is an FLI or FLC file; Header receives its first 128
    // bytes whenever the file exists.
    static bool IsFliFile(const std::string& FileName, TFliHeader& Header);

    // Read-only state.
    TFliState State() const { return FState; }
    const TFliHeader& Header() const { return FReader.Header(); }
    uint16_t CurrentFrame() const { return FCurrentFrame; }
    int32_t FrameInterval() const { return FFrameInterval; }
    // The first damage in the file that playback went on past since Play (a
    // frame left out or shown in part, bytes passed over), for the host to
    // tell the user; empty when there was none.
    const TFliFinding& FileDamage() const { return FFileDamage; }
    // What reading the frame last read found wrong in it: in its frame
    // structure and in its chunks' data (clipped data shows as clipped and
    // interrupts nobody); empty for a sound frame.
    const std::vector<TFliFinding>& FrameFindings() const { return FReader.FrameFindings(); }

    // Properties.
    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& Value);
    bool Stretch() const { return FPainter.Placement.Stretch; }
    void SetStretch(bool Value);
    TFliPos FliPos() const { return FPainter.Placement.Pos; }
    void SetFliPos(TFliPos Value);
    uint32_t TimerInterval() const { return FTimerInterval; }
    void SetTimerInterval(uint32_t Value);
    // The picture unstretched: each pixel a Zoom x Zoom block (1 to MaxZoom),
    // its rows scaled further to the animation's pixel aspect when
    // CorrectAspect is on. ZoomToFit takes instead the largest whole zoom
    // at which the picture fits the control. Stretch overrides them all.
    static constexpr int32_t MaxZoom = 8;
    int32_t Zoom() const { return FPainter.Placement.Zoom; }
    void SetZoom(int32_t Value);
    bool CorrectAspect() const { return FPainter.Placement.CorrectAspect; }
    void SetCorrectAspect(bool Value);
    bool ZoomToFit() const { return FPainter.Placement.ZoomToFit; }
    void SetZoomToFit(bool Value);
    // The picture's size on the screen when it is not stretched.
    TPictureScale DisplayScale() const { return FPainter.DisplayScale(); }
    // The size on the screen, at Zoom and with CorrectAspect, of the
    // picture a header describes.
    TPictureScale ScaleOf(const TFliHeader& Header) const;
    // The picture's pixel that the point (X, Y) of the control shows, as
    // the paint places it (placement, zoom, aspect or stretch); nothing
    // where the control shows no picture.
    std::optional<TShownPixel> PixelAt(int32_t X, int32_t Y) const;
    bool AutoSize = false;      // the next Play sizes the control to the animation
    bool Loop = true;           // go back to frame 1 after the last frame
    int32_t SpeedOverride = 0;  // milliseconds per frame; 0 uses FrameInterval
    // Frames come 2^SpeedStep times as fast as SpeedOverride or FrameInterval
    // say (MinSpeedStep to MaxSpeedStep); from the next frame on.
    int32_t SpeedStep() const { return FSpeedStep; }
    void SetSpeedStep(int32_t Value) { FSpeedStep = std::clamp(Value, MinSpeedStep, MaxSpeedStep); }
    // The interval between frames that the speed settings give, before
    // SpeedStep: also while stopped, from the header last read.
    int32_t SpeedInterval() const;

    TFliEvent OnFliEnd;
    TFliEvent OnFliNextFrame;
    TFliEvent OnFliPaint;
    // A hook for the host, not one of the events: State has changed. The
    // player may stop on its own without an event (a damaged file), and a
    // host that shows the state must hear of that too. Runs in the middle
    // of the player's work, so it should only take note.
    std::function<void()> OnStateChange;

    void Paint() override;
    // Palette messages; on a true-colour display they only keep their results.
    uint32_t WMQueryNewPalette();
    void WMPaletteChanged(const void* ChangingWindow);

    // Inspection, for hosts and tests.
    TUniDIB& Dib() { return FPainter.Surface(); }
    const TUniDIB& Dib() const { return FPainter.Surface(); }
    TTimer& Timer() { return FTimer; }
    bool HaveFrame() const { return FHaveFrame; }
    // In the tick that has just shown a frame (its OnFliNextFrame, say): the
    // tick count the frame was due at, before the tick moved the due time
    // on by an interval.
    uint32_t ShownDueTick() const;
    const TPaletteBlock& PaletteBlock() const { return FReader.PaletteBlock(); }
    const uint8_t* Page() const { return FReader.Page(); }
    // 1: the page holds colour indices; 2: 16-bit colours.
    unsigned PixelBytes() const { return FReader.PixelBytes(); }
    bool HasStream() const { return FReader.IsOpen(); }
    // The tests read the inner state no host has any use for through a
    // probe of their own.
    friend struct TFliPlayerProbe;

    // The seek index: the memory its snapshots may take (0 switches it off),
    // and what it holds.
    size_t SeekIndexBudget() const { return FReader.SeekIndex().Budget(); }
    void SetSeekIndexBudget(size_t Value) { FReader.SeekIndex().SetBudget(Value); }
    const TFliSeekIndex& SeekIndex() const { return FReader.SeekIndex(); }

private:
    void OpenFile();
    void ReleaseFile();
    void TimerTick();
    // Reads the next frame, or ends playback after the last one when the
    // player does not loop.
    void ReadNextFrame();
    void TransferPage();
    // Paint for a frame that a transfer has just changed: only what changed
    // is drawn, where the picture still holds the last paint.
    void PaintChanges();
    // Paints when the control does not show the current frame yet.
    void PaintShownFrame();
    void PaintFrame(bool ChangesOnly);
    int32_t NextInterval() const;
    void HintTimer();

    void SetState(TFliState Value);
    void DoFliEnd(uint16_t FrameNo);
    void DoFliNextFrame(uint16_t FrameNo);
    void DoFliPaint(uint16_t FrameNo);

    TFliState FState = FliStopped;
    // The file, its frames, the page and the palette block.
    TFliFrameReader FReader;
    TFliFinding FFileDamage;
    std::string FFileName;
    uint16_t FCurrentFrame = 0;
    uint16_t FPaintedFrame = 0;
    uint32_t FDueTick = 0;
    int32_t FFrameInterval = 0;
    int32_t FSpeedStep = 0;
    // The surface and what is painted of it.
    TFliPicturePainter FPainter{*this, FReader.Header()};
    bool FNeedDecode = false;
    bool FHaveFrame = false;
    TTimer FTimer;
    uint32_t FTimerInterval = 1;
    // Ticks, frame reads and navigations in progress; a tick that arrives
    // while any of them runs (from a modal loop inside it) does nothing.
    int FBusy = 0;
};

// Milliseconds between frames for a header's magic and speed.
int32_t FrameIntervalFor(uint16_t Magic, int16_t Speed);
