/*
 * Carries one encode from request to finished file. The constructor checks the request, opens the
 * input and readies the output; each Step takes one frame through source, colour map and sink;
 * Finish completes the file. The next frame's number is derived from the sink's count, not kept
 * here. Call Step until it returns false, then Finish; an object destroyed before that discards
 * its output.
 */
#include "FlicEncode.h"

#include "ByteOutput.h"
#include "Exceptions.h"
#include "FliFileLayout.h"
#include "FrameRange.h"
#include "PaletteFile.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// The path with links and dots resolved, so that two spellings of one file compare equal; Qt gives
// an empty string for a file that does not exist.
std::string CanonicalName(const std::string& Name)
{
    return QFileInfo(QString::fromStdString(Name)).canonicalFilePath().toStdString();
}

std::string SizeText(const QSize& Size)
{
    return std::to_string(Size.width()) + " x " + std::to_string(Size.height());
}

}  // namespace

TFlicEncode::TFlicEncode(const TEncodeRequest& Request)
    : FInput(Request.Inputs.empty() ? std::string() : Request.Inputs.front())
{
    const std::optional<TFliTarget> Target = FlicTargetOf(Request.Out);
    if (!Target)
        throw Exception(Request.Out + ": the name must end in .flc or .fli");
    RefuseReplacingInputs(Request);
    FSource = OpenEncodeSource(Request.Inputs);
    SettleFrames(Request);
    std::optional<TFixedPalette> Fixed;
    if (!Request.Palette.empty())
        Fixed = ReadPaletteFile(Request.Palette);
    FColourMap = std::make_unique<TFrameColours>(std::move(Fixed));
    FSink = std::make_unique<TFlicSink>(Request.Out, *Target, Request.RingFrame, Request.RoundPalette);
    // Begin opens the new file, so it comes after the steps that can refuse the request.
    FSink->Begin(Timing(Request));
}

TFlicEncode::~TFlicEncode()
{
    if (FSink && !FFinished)
        FSink->Discard();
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

void TFlicEncode::SettleFrames(const TEncodeRequest& Request)
{
    const auto Refuse = [&](const std::string& Reason) { throw Exception(FInput + ": " + Reason); };
    const QSize Size = FSource->Size();
    // The sides are capped before the cast, which would otherwise turn 65537 into 1 and let it
    // pass.
    if (Size.isEmpty() || PictureSizeCheck(uint16_t(std::min(Size.width(), 65535)),
                                           uint16_t(std::min(Size.height(), 65535))) != TFliPictureSize::Fits)
        Refuse("the picture is " + SizeText(Size) + "; a FLIC takes 1 to " + std::to_string(MaxPictureSide) +
               " pixels each way");
    // With an end given, a longer input is taken: the count passed on below is capped at 65535 and
    // the range is resolved within that.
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

// The time asked for, else the input's own, else 100 ms.
TExportTiming TFlicEncode::Timing(const TEncodeRequest& Request) const
{
    // FlcMagic marks the speed as milliseconds; the clamp fits it to 16 bits, so 40000 becomes
    // 32767.
    if (Request.Milliseconds)
        return {FlcMagic, int16_t(std::clamp(*Request.Milliseconds, 0, 32767))};
    return FSource->Timing().value_or(TExportTiming{FlcMagic, 100});
}

std::vector<std::string> TFlicEncode::Notices() const
{
    std::vector<std::string> Notices;
    for (const std::string& Notice : {FSource->Notice(), FSink->Notice()})
        if (!Notice.empty())
            Notices.push_back(Notice);
    return Notices;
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
    // With FFirst 5 and two frames written this is frame 7; once past FLast, a further call writes
    // nothing.
    const uint32_t FrameNo = FFirst + Written();
    if (FrameNo > FLast)
        return false;
    const QImage Picture = FSource->Frame(FrameNo);
    FColourMap->Map(Picture, FrameNo, FFrame);
    FSink->Write(FFrame);
    return FrameNo < FLast;
}

void TFlicEncode::Finish()
{
    // Set first, so that the destructor does not call Discard when Finish raises; the
    // TFileOutput's own destructor then removes the new file.
    FFinished = true;
    FSink->Finish();
}
