#pragma once
// TGraphicControl: a control without a window of its own that paints onto
// its parent's surface through its canvas. The canvas draws onto a
// persistent 32-bit picture the size of the control: the part of the screen
// under it. A host (the Qt half) shows that picture and asks for repaints;
// headless code and tests use the picture directly.

#include "Canvas.h"
#include "Gdi.h"

#include <cstdint>
#include <functional>
#include <memory>

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

class TGraphicControl {
public:
    TGraphicControl();
    virtual ~TGraphicControl();
    TGraphicControl(const TGraphicControl&) = delete;
    TGraphicControl& operator=(const TGraphicControl&) = delete;

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    void SetWidth(int32_t Value) { SetBounds(Value, FHeight); }
    void SetHeight(int32_t Value) { SetBounds(FWidth, Value); }
    // A new size keeps the picture's top-left part and repaints the control.
    void SetBounds(int32_t Width, int32_t Height);

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);

    // The form designer is drawing the control.
    bool Designing() const { return FDesigning; }
    void SetDesigning(bool Value) { FDesigning = Value; }

    TCanvas& Canvas() { return *FCanvas; }
    const TDibSection& Screen() const { return *FScreen; }

    // Asks for a repaint of the whole control: the host fills the area with
    // the parent's background and then calls Paint.
    void Invalidate();
    int InvalidateCount() const { return FInvalidateCount; }
    // Invalidates the window the canvas draws on, without erasing.
    void InvalidateWindow();

    // The repaint a host runs: background first, then the control.
    void Repaint();
    // Changes whenever the picture is made anew or repainted from its
    // background, so that a control can tell whether what it drew last is
    // still there.
    uint32_t ScreenGeneration() const { return FScreenGeneration; }
    uint32_t ParentColor = 0x808080;

    virtual void Paint() {}

    // Hooks for the host.
    std::function<void()> OnInvalidate;      // a repaint is wanted
    std::function<void(const TArea&)> OnScreenChanged;  // pixels changed: show them again
    std::function<void()> OnBoundsChanged;   // size, alignment or visibility
    // Identifies the window the control paints on (for palette messages).
    const void* ParentWindow = nullptr;

private:
    void MakeScreen(int32_t Width, int32_t Height);

    int32_t FWidth = 0;
    int32_t FHeight = 0;
    TAlign FAlign = TAlign::alNone;
    bool FVisible = true;
    bool FDesigning = false;
    int FInvalidateCount = 0;
    uint32_t FScreenGeneration = 0;
    HDC FScreenDC = nullptr;
    TDibSection* FScreen = nullptr;
    std::unique_ptr<TCanvas> FCanvas;
};
