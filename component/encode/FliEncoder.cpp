/*
 * Frames are encoded one at a time against the page and colours kept from the frame before, and go
 * straight to the sink. The constructor appends a provisional header, each Add appends one encoded
 * frame, and Finish adds the ring frame and writes the header again in place. FSize ties these
 * together: it is the total appended so far, the offset where the next frame starts, and, while
 * still zero, the sign that no header exists yet. Frames must be added before Finish, or they
 * would land behind the ring frame.
 */
#include "FliEncoder.h"

#include "FliFileLayout.h"

#include <algorithm>
#include <stdexcept>

namespace {

size_t PageSize(const TFliEncodeSettings& Settings)
{
    return size_t(Settings.Width) * size_t(Settings.Height);
}

// The pixel shape the picture was drawn for: 320 x 200 filled a 4:3 screen,
// so its pixels are 6 wide for every 5 high; other sizes have square ones.
void WriteAspect(uint8_t* Header, const TFliEncodeSettings& Settings)
{
    const bool Tall = Settings.Width == 320 && Settings.Height == 200;
    WriteWordLE(Header + FliHeaderField::AspectDx, Tall ? 6 : 1);
    WriteWordLE(Header + FliHeaderField::AspectDy, Tall ? 5 : 1);
}

}  // namespace

bool FitsSixBits(const TFliColours& Colours)
{
    // 252 passes, being 4 * 63, while 255 leaves 3 and fails.
    return std::all_of(Colours.begin(), Colours.end(), [](uint8_t Component) { return Component % 4 == 0; });
}

TFliEncoder::TFliEncoder(TFliByteSink& Sink, const TFliEncodeSettings& Settings)
    : FSink(Sink), FSettings(Settings), FFrameEncoder(Settings.Target, Settings.Width, Settings.Height)
{
    // Thrown before the header goes out, so a refused size leaves the sink untouched.
    if (PictureSizeCheck(Settings.Width, Settings.Height) != TFliPictureSize::Fits)
        throw std::invalid_argument("picture size out of range");
    WriteHeader();
}

void TFliEncoder::Add(const uint8_t* Pixels, const TFliColours& Colours)
{
    // Both checks come before any encoding, so a refused frame changes neither the output nor the
    // kept pages.
    if (FFrames == UINT16_MAX)
        throw std::length_error("more frames than a header counts");
    if (FSettings.Target == TFliTarget::Fli && !FitsSixBits(Colours))
        throw std::invalid_argument("colours an FLI cannot hold");
    const bool First = FFrames == 0;
    // The first frame has nothing to differ from, so null pages make the encoder code it whole.
    FFrameEncoder.Encode({First ? nullptr : FPrevious.data(), First ? nullptr : &FPreviousColours, Pixels, &Colours},
                         FFrame);
    Append(FFrame);
    // Replaced only now, since Encode above still compares against the old page.
    FPrevious.assign(Pixels, Pixels + PageSize(FSettings));
    FPreviousColours = Colours;
    if (First) {
        FFirst = FPrevious;
        FFirstColours = Colours;
        // FSize already includes frame 1 here, so it is the offset of whatever follows.
        FSecondFrameAt = FSize;
    }
    ++FFrames;
}

void TFliEncoder::Finish()
{
    // A single frame leads back to itself: its ring frame would be empty.
    if (FSettings.RingFrame && FFrames > 1) {
        // The ring frame adds to FSize but not to FFrames, so the header's frame count leaves it
        // out.
        FFrameEncoder.Encode({FPrevious.data(), &FPreviousColours, FFirst.data(), &FFirstColours}, FFrame);
        Append(FFrame);
    }
    WriteHeader();
}

void TFliEncoder::Append(const TFliBytes& Bytes)
{
    FSink.Append(Bytes.data(), Bytes.size());
    FSize += Bytes.size();
}

void TFliEncoder::WriteHeader()
{
    uint8_t Header[FliHeaderSize] = {};
    const bool Flc = FSettings.Target == TFliTarget::Flc;
    WriteDWordLE(Header + FliHeaderField::FileSize, static_cast<uint32_t>(std::max<uint64_t>(FSize, FliHeaderSize)));
    WriteWordLE(Header + FliHeaderField::Magic, Flc ? FlcMagic : FliMagic);
    WriteWordLE(Header + FliHeaderField::Frames, static_cast<uint16_t>(FFrames));
    WriteWordLE(Header + FliHeaderField::Width, FSettings.Width);
    WriteWordLE(Header + FliHeaderField::Height, FSettings.Height);
    WriteWordLE(Header + FliHeaderField::Depth, FliDepth8);
    if (!Flc) {
        // The field is a word here, so a speed of 70000 is stored as 65535 rather than wrapping to
        // 4464.
        WriteWordLE(Header + FliHeaderField::Speed, static_cast<uint16_t>(std::min<uint32_t>(FSettings.Speed, UINT16_MAX)));
    } else {
        WriteWordLE(Header + FliHeaderField::Flags, FlcFlagsComplete);
        WriteDWordLE(Header + FliHeaderField::Speed, FSettings.Speed);
        WriteDWordLE(Header + FliHeaderField::Created, FSettings.Created);
        WriteDWordLE(Header + FliHeaderField::Creator, FliWriterSerial);
        WriteDWordLE(Header + FliHeaderField::Updated, FSettings.Created);
        WriteDWordLE(Header + FliHeaderField::Updater, FliWriterSerial);
        WriteAspect(Header, FSettings);
        WriteDWordLE(Header + FliHeaderField::OFrame1, FliHeaderSize);
        // With a single frame, the loop starts again at frame 1.
        WriteDWordLE(Header + FliHeaderField::OFrame2, static_cast<uint32_t>(FFrames > 1 ? FSecondFrameAt : FliHeaderSize));
    }
    if (FSize == 0) {
        FSink.Append(Header, sizeof Header);
        FSize = sizeof Header;
    } else {
        // Rewriting adds no bytes, so FSize stays as it is.
        FSink.Overwrite(0, Header, sizeof Header);
    }
}
