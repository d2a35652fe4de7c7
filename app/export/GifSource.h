#pragma once
// The frames of an animated GIF for the writer, each composed as a browser
// shows it: a frame draws over what the one before left, its transparent
// pixels leave what is there, and before the next frame its area is left,
// cleared or given back as its disposal says. Parts of a frame outside the
// screen are cut off. Where nothing has been drawn the picture is black.
//
// A FLIC has one time per frame: the GIF's delays are kept where they are
// all equal, and otherwise the most common one is taken and told.

#include "EncodeSource.h"

#include <gif_lib.h>

class TGifSource final : public TEncodeSource {
public:
    // Raises an Exception that says why File cannot be read.
    explicit TGifSource(const std::string& File);
    ~TGifSource() override;
    TGifSource(const TGifSource&) = delete;
    TGifSource& operator=(const TGifSource&) = delete;

    QSize Size() const override { return {FGif->SWidth, FGif->SHeight}; }
    uint32_t Frames() const override { return uint32_t(FGif->ImageCount); }
    std::optional<TExportTiming> Timing() const override;
    QImage Frame(uint32_t FrameNo) override;
    std::string Notice() const override { return FNotice; }

private:
    void SettleDelay();
    void Dispose(int Image);
    void Draw(int Image);

    GifFileType* FGif = nullptr;
    QImage FCanvas;
    QImage FBeforeLast;  // the canvas before the last frame, for disposal 3
    int FLast = -1;       // the frame drawn last
    int FDelay = 0;       // hundredths of a second
    std::string FNotice;
};
