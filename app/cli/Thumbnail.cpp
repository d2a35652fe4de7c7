#include "Thumbnail.h"

#include "Exceptions.h"
#include "FliPictureScale.h"
#include "FrameSequence.h"
#include "HeadlessFile.h"
#include "PngFrames.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <exception>

namespace {

// A file manager runs the thumbnailer on whatever a folder holds: a picture
// larger than any animation was made in is not worth its memory and time.
constexpr int32_t MaxPictureSide = 4096;

QImage FirstFrame(const std::string& In, QSize& Display)
{
    const TFliHeader Header = CheckAnimationFile(In);
    if (Header.Width == 0 || Header.Height == 0 || Header.Width > MaxPictureSide || Header.Height > MaxPictureSide)
        throw Exception("No picture to show: " + std::to_string(Header.Width) + " x " +
                        std::to_string(Header.Height) + " pixels");
    TFrameSequence Frames(In);
    TExportFrame Frame;
    Frames.Show(1, Frame);
    const TPictureScale Scale =
        ScalePicture(Frame.Width, Frame.Height, 1, PixelAspectOf(Frame.Width, Frame.Height, Frames.Header()));
    Display = QSize(Scale.Width, Scale.Height);
    return FrameImage(Frame);
}

}  // namespace

QSize ThumbnailSize(int DisplayWidth, int DisplayHeight, int Size)
{
    if (DisplayWidth <= 0 || DisplayHeight <= 0)
        return {};
    const int64_t Longer = std::max(DisplayWidth, DisplayHeight);
    const auto Side = [&](int64_t Length) { return int(std::max<int64_t>(1, (2 * Length * Size + Longer) / (2 * Longer))); };
    return {Side(DisplayWidth), Side(DisplayHeight)};
}

int WriteThumbnail(const std::string& In, const std::string& Out, int Size)
{
    try {
        QSize Display;
        const QImage Picture = FirstFrame(In, Display).convertToFormat(QImage::Format_RGB32);
        if (Picture.isNull())
            throw EOutOfMemory("Not enough memory for the picture");
        const QSize Fitted = ThumbnailSize(Display.width(), Display.height(), Size);
        // Enlarged pixels stay sharp blocks, as the player shows them;
        // shrunk ones are averaged, so that fine detail does not flicker away.
        const bool Enlarged = Fitted.width() >= Picture.width() && Fitted.height() >= Picture.height();
        // Written beside Out and renamed over it, as the frames of an export
        // are: a file manager never reads half a picture, and a failure
        // leaves nothing behind. A thumbnail can be made again, so it is not
        // worth waiting for the disk.
        SavePng(Picture.scaled(Fitted, Qt::IgnoreAspectRatio,
                               Enlarged ? Qt::FastTransformation : Qt::SmoothTransformation),
                Out, TFileOutput::TFlush::None);
    } catch (const std::exception& Error) {
        ReportFileError(In, Error);
        return 1;
    }
    return 0;
}
