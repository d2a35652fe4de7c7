/*
 * Turns frames into the bytes of a FLIC and lets the file take its name only after it has been
 * played back. Begin opens the output and settles the speed, Write brings each frame to indices
 * and colours the target can hold and passes them to the encoder, and Finish completes, checks and
 * commits. Beside the encoder's work, Write keeps a digest of each frame in FMeant, which Check
 * compares with what the file shows. The calls must come in that order, with at least one frame.
 */
#include "FlicSink.h"

#include "ByteOutput.h"
#include "Exceptions.h"
#include "FileOutput.h"
#include "FliFileWalk.h"
#include "FliFrameChanges.h"
#include "FliPlayerTimer.h"
#include "FrameColours.h"
#include "FrameSequence.h"
#include "PngFrames.h"
#include "Stream.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <algorithm>

namespace {

// Writes the encoder's bytes into the new file.
class TOutputBytes final : public TFliByteSink {
public:
    // Keeps only a reference, so the TFileOutput must outlive this object and the encoder that
    // writes through it.
    explicit TOutputBytes(TFileOutput& Output) : FOutput(Output) {}
    void Append(const uint8_t* Data, size_t Size) override { FOutput.Write(Data, Size); }
    void Overwrite(uint64_t Offset, const uint8_t* Data, size_t Size) override { FOutput.WriteAt(Offset, Data, Size); }

private:
    TFileOutput& FOutput;
};

bool EndsWith(const std::string& Name, const char* Suffix)
{
    return QString::fromStdString(Name).endsWith(QLatin1String(Suffix), Qt::CaseInsensitive);
}

// Now, as MS-DOS keeps it: the date in the high word, the time in the low.
uint32_t DosNow()
{
    const QDateTime Now = QDateTime::currentDateTime();
    const QDate Date = Now.date();
    const QTime Time = Now.time();
    // Seven bits hold the years from 1980, hence the clamp to 127. 15 March 2024 gives 44 << 9 | 3
    // << 5 | 15 = 0x586F; seconds are kept in twos, so 13:45:30 gives 0x6DAF.
    const uint32_t Day = uint32_t(std::clamp(Date.year() - 1980, 0, 127)) << 9 | uint32_t(Date.month()) << 5 |
                         uint32_t(Date.day());
    return Day << 16 | uint32_t(Time.hour()) << 11 | uint32_t(Time.minute()) << 5 | uint32_t(Time.second() / 2);
}

// An FLI palette component: the nearest multiple of 4 that 6 bits hold.
uint8_t RoundToSixBits(uint8_t Component)
{
    // 5 goes down to 4 and 6 up to 8; 255 would become 256, which a byte cannot hold, so the
    // result stops at 252.
    return uint8_t(std::min(252, (Component + 2) / 4 * 4));
}

void ColoursOf(const TExportPalette& Palette, TFliColours& Colours)
{
    // An entry holds red in bits 16 to 23, green below it and blue lowest: 0x102030 becomes 16,
    // 32, 48.
    for (size_t Index = 0; Index < Palette.size(); ++Index)
        for (size_t Component = 0; Component < 3; ++Component)
            Colours[3 * Index + Component] = uint8_t(Palette[Index] >> (16 - 8 * Component));
}

// A frame's indices and colours as one number, for comparing frames.
size_t FrameDigest(const std::vector<uint8_t>& Pixels, const TFliColours& Colours)
{
    // The colours' hash seeds the pixels' hash, so the same indices under another palette count as
    // another frame. The whole palette goes in, entries no pixel uses included.
    return qHashBits(Pixels.data(), Pixels.size(), qHashBits(Colours.data(), Colours.size()));
}

}  // namespace

std::optional<TFliTarget> FlicTargetOf(const std::string& Out)
{
    if (EndsWith(Out, ".flc"))
        return TFliTarget::Flc;
    if (EndsWith(Out, ".fli"))
        return TFliTarget::Fli;
    return std::nullopt;
}

uint32_t SpeedFor(TFliTarget Target, const TExportTiming& Timing)
{
    const bool Fli = Target == TFliTarget::Fli;
    if ((Timing.Magic == FliMagic) == Fli)
        return uint32_t(std::max<int16_t>(Timing.Speed, 0));
    // An FLC takes these milliseconds as they are. For an FLI, adding 500 before the division
    // rounds to the nearest: 100 ms gives 7500 / 1000 = 7 jiffies, while 5 ms gives 850 / 1000 = 0
    // and is raised to 1.
    const int32_t Milliseconds = FrameIntervalFor(Timing.Magic, Timing.Speed);
    if (!Fli)
        return uint32_t(std::max(Milliseconds, 0));
    // Jiffies of 1/70 s, the nearest, but at least one for a time that is
    // not 0.
    return Milliseconds <= 0 ? 0 : uint32_t(std::max(1, (Milliseconds * 70 + 500) / 1000));
}

TFlicSink::TFlicSink(std::string Out, TFliTarget Target, bool RingFrame, bool RoundPalette)
    : FOut(std::move(Out)), FTarget(Target), FRingFrame(RingFrame), FRoundPalette(RoundPalette)
{
}

// Defined here, where TFileOutput and TFrameColours are complete types, as the unique_ptr members
// need.
TFlicSink::~TFlicSink() = default;

void TFlicSink::Begin(const TExportTiming& Timing)
{
    FOutput = std::make_unique<TFileOutput>(FOut);
    FOutput->Open();
    FBytes = std::make_unique<TOutputBytes>(*FOutput);
    FSpeed = SpeedFor(FTarget, Timing);
}

void TFlicSink::Write(const TExportFrame& Frame)
{
    if (!Frame.Indexed())
        return WriteColours(Frame);
    // The encoder takes its size from the first frame. Add is given no size, so later frames must
    // have the same one.
    if (!FEncoder) {
        const TFliEncodeSettings Settings{FTarget, uint16_t(Frame.Width), uint16_t(Frame.Height), FSpeed, FRingFrame, DosNow()};
        FEncoder = std::make_unique<TFliEncoder>(*FBytes, Settings);
    }
    ColoursOf(Frame.Palette, FColours);
    if (FTarget == TFliTarget::Fli)
        FitTarget(Frame.FrameNo);
    FEncoder->Add(Frame.Pixels.data(), FColours);
    // Taken after FitTarget, which may have rounded FColours in place, so that the file is
    // compared with the colours the encoder was given.
    FMeant.push_back(FrameDigest(Frame.Pixels, FColours));
}

void TFlicSink::WriteColours(const TExportFrame& Frame)
{
    if (!FColourMap)
        FColourMap = std::make_unique<TFrameColours>();
    FColourMap->Map(FrameImage(Frame), Frame.FrameNo, FIndexed);
    Write(FIndexed);
}

void TFlicSink::FitTarget(uint16_t FrameNo)
{
    if (FitsSixBits(FColours))
        return;
    if (!FRoundPalette) {
        // Three components make an entry, so an odd one at offset 7 belongs to colour 2.
        const auto Odd = std::find_if(FColours.begin(), FColours.end(), [](uint8_t C) { return C % 4 != 0; });
        const int Entry = int(Odd - FColours.begin()) / 3;
        throw Exception("Frame " + std::to_string(FrameNo) + ": colour " + std::to_string(Entry) + " (" +
                        ColourText(qRgb(FColours[size_t(3 * Entry)], FColours[size_t(3 * Entry + 1)],
                                        FColours[size_t(3 * Entry + 2)])) +
                        ") is not one an FLI holds (its components are not multiples of 4); write an FLC, or "
                        "round the colours (--round-palette)");
    }
    std::transform(FColours.begin(), FColours.end(), FColours.begin(), RoundToSixBits);
    if (FNotice.empty())
        FNotice = "colours rounded to the FLI's 6 bits from frame " + std::to_string(FrameNo) + " on";
}

void TFlicSink::Finish()
{
    if (!FEncoder)
        throw Exception(FOut + ": no frames to write");
    FEncoder->Finish();
    // Reads the file under its temporary name, so it must run before Commit renames it; when it
    // raises, Commit is not reached and the name keeps what it held.
    Check();
    FOutput->Commit();
}

void TFlicSink::Discard() noexcept
{
    if (FOutput)
        FOutput->Discard();
}

// 0 until the first frame makes the encoder; TFlicEncode relies on this to start at its first
// frame.
uint32_t TFlicSink::Frames() const
{
    return FEncoder ? FEncoder->Frames() : 0;
}

uint64_t TFlicSink::Size() const
{
    return FEncoder ? FEncoder->Size() : 0;
}

void TFlicSink::Check()
{
    const std::string& Written = FOutput->TemporaryName();
    const std::string Failed = FOut + ": the file written does not play back as meant: ";
    TFrameSequence Sequence(Written);
    if (Sequence.Header().Frames != FMeant.size())
        throw Exception(Failed + "it holds " + std::to_string(Sequence.Header().Frames) + " frames");
    TExportFrame Shown;
    TFliColours Colours{};
    for (uint16_t FrameNo = 1; FrameNo <= FMeant.size(); ++FrameNo) {
        Sequence.Show(FrameNo, Shown);
        ColoursOf(Shown.Palette, Colours);
        if (Sequence.Damage() || FrameDigest(Shown.Pixels, Colours) != FMeant[FrameNo - 1u])
            throw Exception(Failed + "frame " + std::to_string(FrameNo) + " differs");
    }
    // A second pass over the file itself, after the comparison of its pictures: the status is read
    // only once DecodeFrames has run with its data check on.
    TFileStream Stream(Written);
    TFliFileWalk Walk = WalkFliFile(Stream);
    DecodeFrames(Written, Walk, {.CheckData = true});
    if (Walk.Status != TFliFileStatus::Sound)
        throw Exception(Failed + "it is not sound");
}
