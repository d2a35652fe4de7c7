#include "FlicEncode.h"

#include "Exceptions.h"
#include "FileOutput.h"
#include "FliFileWalk.h"
#include "FliFrameChanges.h"
#include "FrameRange.h"
#include "FrameSequence.h"
#include "PaletteFile.h"
#include "Stream.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHashFunctions>

#include <algorithm>

namespace {

// Writes the encoder's bytes into the new file.
class TOutputSink final : public TFliByteSink {
public:
    explicit TOutputSink(TFileOutput& Output) : FOutput(Output) {}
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
    const uint32_t Day = uint32_t(std::clamp(Date.year() - 1980, 0, 127)) << 9 | uint32_t(Date.month()) << 5 |
                         uint32_t(Date.day());
    return Day << 16 | uint32_t(Time.hour()) << 11 | uint32_t(Time.minute()) << 5 | uint32_t(Time.second() / 2);
}

std::string CanonicalName(const std::string& Name)
{
    return QFileInfo(QString::fromStdString(Name)).canonicalFilePath().toStdString();
}

std::string SizeText(const QSize& Size)
{
    return std::to_string(Size.width()) + " x " + std::to_string(Size.height());
}

// An FLI palette component: the nearest multiple of 4 that 6 bits hold.
uint8_t RoundToSixBits(uint8_t Component)
{
    return uint8_t(std::min(252, (Component + 2) / 4 * 4));
}

}  // namespace

std::optional<TFliTarget> EncodeTargetOf(const std::string& Out)
{
    if (EndsWith(Out, ".flc"))
        return TFliTarget::Flc;
    if (EndsWith(Out, ".fli"))
        return TFliTarget::Fli;
    return std::nullopt;
}

size_t FrameDigest(const uint8_t* Pixels, size_t Size, const TFliColours& Colours)
{
    return qHashBits(Pixels, Size, qHashBits(Colours.data(), Colours.size()));
}

TFlicEncode::TFlicEncode(const TEncodeRequest& Request)
    : FOut(Request.Out), FInput(Request.Inputs.empty() ? std::string() : Request.Inputs.front())
{
    const std::optional<TFliTarget> Target = EncodeTargetOf(Request.Out);
    if (!Target)
        throw Exception(Request.Out + ": the name must end in .flc or .fli");
    FTarget = *Target;
    RefuseReplacingInputs(Request);
    FSource = OpenEncodeSource(Request.Inputs);
    const QSize Size = FSource->Size();
    SettleFrames(Request);
    if (!FSource->Notice().empty())
        FNotices.push_back(FSource->Notice());
    std::optional<TFixedPalette> Fixed;
    if (!Request.Palette.empty())
        Fixed = ReadPaletteFile(Request.Palette);
    FColourMap = std::make_unique<TFrameColours>(std::move(Fixed));
    FRoundPalette = Request.RoundPalette;
    FOutput = std::make_unique<TFileOutput>(Request.Out);
    FOutput->Open();
    FSink = std::make_unique<TOutputSink>(*FOutput);
    const TFliEncodeSettings Settings{FTarget,           uint16_t(Size.width()), uint16_t(Size.height()),
                                      SpeedFor(Request), Request.RingFrame,     DosNow()};
    FEncoder = std::make_unique<TFliEncoder>(*FSink, Settings);
}

TFlicEncode::~TFlicEncode() = default;

void TFlicEncode::SettleFrames(const TEncodeRequest& Request)
{
    const auto Refuse = [&](const std::string& Reason) { throw Exception(FInput + ": " + Reason); };
    const QSize Size = FSource->Size();
    if (Size.isEmpty() || PictureSizeCheck(uint16_t(std::min(Size.width(), 65535)),
                                           uint16_t(std::min(Size.height(), 65535))) != TFliPictureSize::Fits)
        Refuse("the picture is " + SizeText(Size) + "; a FLIC takes 1 to " + std::to_string(MaxPictureSide) +
               " pixels each way");
    if (FSource->Frames() > UINT16_MAX && Request.To == 0)
        Refuse("it has " + std::to_string(FSource->Frames()) + " frames; a FLIC holds 65535");
    try {
        const TFrameRange Range =
            ResolveFrameRange(Request.From, Request.To, uint16_t(std::min<uint32_t>(FSource->Frames(), UINT16_MAX)));
        FFirst = Range.First;
        FLast = Range.Last;
    } catch (const std::exception& Error) {
        Refuse(Error.what());
    }
}

void TFlicEncode::RefuseReplacingInputs(const TEncodeRequest& Request) const
{
    const std::string Out = CanonicalName(Request.Out);
    if (Out.empty())
        return;  // a new file replaces nothing
    std::vector<std::string> Read = Request.Inputs;
    if (!Request.Palette.empty())
        Read.push_back(Request.Palette);
    for (const std::string& Input : Read)
        if (CanonicalName(Input) == Out)
            throw Exception(Request.Out + ": is an input; it is not written over");
}

uint32_t TFlicEncode::SpeedFor(const TEncodeRequest& Request) const
{
    const std::optional<TExportTiming> Own = FSource->Timing();
    const bool Fli = FTarget == TFliTarget::Fli;
    if (!Request.Milliseconds && Own && (Own->Magic == FliMagic) == Fli)
        return uint32_t(std::max<int16_t>(Own->Speed, 0));
    const int32_t Milliseconds = Request.Milliseconds ? *Request.Milliseconds : Own ? TimingMilliseconds(*Own) : 100;
    if (!Fli)
        return uint32_t(std::max(Milliseconds, 0));
    // Jiffies of 1/70 s, the nearest, but no faster than asked unless 0.
    return Milliseconds <= 0 ? 0 : uint32_t(std::max(1, (Milliseconds * 70 + 500) / 1000));
}

bool TFlicEncode::Step()
{
    try {
        return WriteFrame();
    } catch (const std::exception& Error) {
        throw Exception(FInput + ": " + Error.what());
    }
}

bool TFlicEncode::WriteFrame()
{
    const uint32_t FrameNo = FFirst + Written();
    if (FrameNo > FLast)
        return false;
    const QImage Frame = FSource->Frame(FrameNo);
    FColourMap->Map(Frame, FrameNo, FPixels, FColours);
    if (FTarget == TFliTarget::Fli)
        FitTarget(FrameNo);
    FEncoder->Add(FPixels.data(), FColours);
    FMeant.push_back(FrameDigest(FPixels.data(), FPixels.size(), FColours));
    return FrameNo < FLast;
}

void TFlicEncode::FitTarget(uint32_t FrameNo)
{
    if (FitsSixBits(FColours))
        return;
    if (!FRoundPalette) {
        const auto Odd = std::find_if(FColours.begin(), FColours.end(), [](uint8_t C) { return C % 4 != 0; });
        const int Entry = int(Odd - FColours.begin()) / 3;
        throw Exception("Frame " + std::to_string(FrameNo) + ": colour " + std::to_string(Entry) + " (" +
                        ColourText(qRgb(FColours[size_t(3 * Entry)], FColours[size_t(3 * Entry + 1)],
                                        FColours[size_t(3 * Entry + 2)])) +
                        ") is not one an FLI holds (its components are not multiples of 4); write an FLC, or give "
                        "--round-palette");
    }
    std::transform(FColours.begin(), FColours.end(), FColours.begin(), RoundToSixBits);
    if (!FRounded)
        FNotices.push_back("colours rounded to the FLI's 6 bits from frame " + std::to_string(FrameNo) + " on");
    FRounded = true;
}

void TFlicEncode::Finish()
{
    try {
        FEncoder->Finish();
        Check();
        FOutput->Commit();
    } catch (const EOutputError&) {
        throw;
    } catch (const std::exception& Error) {
        throw Exception(FOut + ": " + Error.what());
    }
}

void TFlicEncode::Check()
{
    const std::string& Written = FOutput->TemporaryName();
    const std::string Failed = "the file written does not play back as meant: ";
    TFrameSequence Sequence(Written);
    if (Sequence.Header().Frames != FMeant.size())
        throw Exception(Failed + "it holds " + std::to_string(Sequence.Header().Frames) + " frames");
    TExportFrame Shown;
    TFliColours Colours{};
    for (uint16_t FrameNo = 1; FrameNo <= FMeant.size(); ++FrameNo) {
        Sequence.Show(FrameNo, Shown);
        for (size_t Index = 0; Index < Shown.Palette.size(); ++Index)
            for (size_t Component = 0; Component < 3; ++Component)
                Colours[3 * Index + Component] = uint8_t(Shown.Palette[Index] >> (16 - 8 * Component));
        if (Sequence.Damage() || FrameDigest(Shown.Pixels.data(), Shown.Pixels.size(), Colours) != FMeant[FrameNo - 1u])
            throw Exception(Failed + "frame " + std::to_string(FrameNo) + " differs");
    }
    TFileStream Stream(Written);
    TFliFileWalk Walk = WalkFliFile(Stream);
    DecodeFrames(Written, Walk, {.CheckData = true});
    if (Walk.Status != TFliFileStatus::Sound)
        throw Exception(Failed + "it is not sound");
}
