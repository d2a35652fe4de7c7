/*
 * Plays a decoded GIF forward on one canvas. The constructor reads the whole file, blackens the
 * canvas and settles the one delay. Frame then disposes of the last image and draws the next until
 * it reaches the one asked for, so frames are to be asked for in rising order: an earlier number
 * gets the canvas as it stands.
 */
#include "GifSource.h"

#include "Exceptions.h"
#include "FliFileLayout.h"

#include <QRect>

#include <algorithm>
#include <map>

namespace {

GraphicsControlBlock ControlOf(GifFileType* Gif, int Image)
{
    // These values stay when the image has no graphics control block: it is then opaque, left in
    // place and has delay 0.
    GraphicsControlBlock Control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    DGifSavedExtensionToGCB(Gif, Image, &Control);
    return Control;
}

// Browsers show a delay of 0 or 1 hundredth as 10.
int ShownDelay(int Delay)
{
    return Delay <= 1 ? 10 : Delay;
}

}  // namespace

TGifSource::TGifSource(const std::string& File)
{
    int Error = 0;
    FGif = DGifOpenFileName(File.c_str(), &Error);
    if (!FGif)
        throw Exception(GifErrorString(Error));
    if (DGifSlurp(FGif) != GIF_OK) {
        // A constructor that throws runs no destructor, so the GIF is closed here, once its error
        // has been read from it.
        const std::string Reason = GifErrorString(FGif->Error);
        DGifCloseFile(FGif, &Error);
        FGif = nullptr;
        throw Exception(Reason);
    }
    FCanvas = QImage(FGif->SWidth, FGif->SHeight, QImage::Format_RGB32);
    FCanvas.fill(Qt::black);
    SettleDelay();
}

TGifSource::~TGifSource()
{
    int Error = 0;
    if (FGif)
        DGifCloseFile(FGif, &Error);
}

void TGifSource::SettleDelay()
{
    std::map<int, int> Counts;
    for (int Image = 0; Image < FGif->ImageCount; ++Image)
        ++Counts[ShownDelay(ControlOf(FGif, Image).DelayTime)];
    if (Counts.empty())
        return;
    // The map is sorted by delay and max_element keeps the first of equals, so a tie goes to the
    // shorter delay: 5, 5, 8, 8 gives 5, told as 50 ms.
    const auto Most = std::max_element(Counts.begin(), Counts.end(),
                                       [](const auto& A, const auto& B) { return A.second < B.second; });
    FDelay = Most->first;
    if (Counts.size() > 1)
        FNotice = "the GIF's frames have " + std::to_string(Counts.size()) +
                  " different delays; every frame takes the most common, " + std::to_string(FDelay * 10) + " ms";
}

std::optional<TExportTiming> TGifSource::Timing() const
{
    // Hundredths become milliseconds, capped at what 16 signed bits hold: 4000 would be 40000 ms
    // and gives 32767.
    return TExportTiming{FlcMagic, static_cast<int16_t>(std::min(FDelay * 10, 32767))};
}

QImage TGifSource::Frame(uint32_t FrameNo)
{
    const int Image = int(FrameNo) - 1;
    for (int Next = FLast + 1; Next <= Image; ++Next) {
        if (FLast >= 0)
            Dispose(FLast);
        // Taken after the last image's disposal and before this one is drawn, so that this one's
        // own disposal can bring it back.
        FBeforeLast = FCanvas.copy();
        Draw(Next);
        FLast = Next;
    }
    return FCanvas;
}

void TGifSource::Dispose(int Image)
{
    const int Disposal = ControlOf(FGif, Image).DisposalMode;
    if (Disposal == DISPOSE_PREVIOUS) {
        FCanvas = FBeforeLast;
        return;
    }
    if (Disposal != DISPOSE_BACKGROUND)
        return;
    // Browsers clear to transparent, which here is the black of an empty
    // screen.
    const GifImageDesc& Desc = FGif->SavedImages[Image].ImageDesc;
    const QRect Area = QRect(Desc.Left, Desc.Top, Desc.Width, Desc.Height) & FCanvas.rect();
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        std::fill_n(reinterpret_cast<QRgb*>(FCanvas.scanLine(Y)) + Area.left(), Area.width(), qRgb(0, 0, 0));
}

void TGifSource::Draw(int Image)
{
    const SavedImage& Saved = FGif->SavedImages[Image];
    const GifImageDesc& Desc = Saved.ImageDesc;
    const ColorMapObject* Map = Desc.ColorMap ? Desc.ColorMap : FGif->SColorMap;
    const int Transparent = ControlOf(FGif, Image).TransparentColor;
    const QRect Area = QRect(Desc.Left, Desc.Top, Desc.Width, Desc.Height) & FCanvas.rect();
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y) {
        // Rows keep the image's full width even where Area is cut: an image 40 wide at Left 300 on
        // a screen 320 wide draws only its columns 0 to 19.
        const GifByteType* Row = Saved.RasterBits + size_t(Y - Desc.Top) * size_t(Desc.Width);
        auto* Out = reinterpret_cast<QRgb*>(FCanvas.scanLine(Y));
        for (int X = Area.left(); X <= Area.right(); ++X) {
            const int Index = Row[X - Desc.Left];
            if (Index == Transparent)
                continue;
            // An index past the colour map shows black, as in browsers.
            const GifColorType Colour = Map && Index < Map->ColorCount ? Map->Colors[Index] : GifColorType{0, 0, 0};
            Out[X] = qRgb(Colour.Red, Colour.Green, Colour.Blue);
        }
    }
}
