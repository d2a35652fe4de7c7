/*
 * Picks the kind of export from the end of the name and builds the sink for it. The two steps are
 * separate, so a caller can ask for Flic, which ExportFormatOf does not return.
 */
#include "ExportTarget.h"

#include "FileOutput.h"
#include "FlicSink.h"
#include "GifSink.h"
#include "PngFrames.h"

#include <algorithm>
#include <cctype>

TExportFormat ExportFormatOf(const std::string& Out)
{
    static const std::string Gif = ".gif";
    // Compared from the back: "Clip.GIF" matches, while a bare ".gif" is too short and means a
    // folder.
    const bool EndsInGif = Out.size() > Gif.size() &&
                           std::equal(Gif.rbegin(), Gif.rend(), Out.rbegin(), [](char A, char B) {
                               // std::tolower is undefined for negative values, which a plain char
                               // can have.
                               return A == std::tolower(static_cast<unsigned char>(B));
                           });
    return EndsInGif ? TExportFormat::Gif : TExportFormat::PngFrames;
}

std::unique_ptr<TFrameSink> MakeExportSink(const std::string& Out, TExportFormat Format, bool Loop,
                                           TGifDelays::TRule Delays)
{
    if (Format == TExportFormat::Flic)
        return std::make_unique<TFlicSink>(Out, FlicTargetOf(Out).value_or(TFliTarget::Flc));
    if (Format == TExportFormat::Gif)
        return std::make_unique<TGifSink>(std::make_unique<TFileOutput>(Out), Loop, Delays);
    return std::make_unique<TPngFramesSink>(Out);
}
