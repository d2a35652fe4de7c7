#pragma once
// Where an export goes, told by its name: a name ending in ".gif" (in any
// case) is an animated GIF, anything else a folder of PNG frames. The window
// can also ask for an FLC or FLI file (by the name's ending, FLC otherwise).

#include "FrameSink.h"
#include "GifDelays.h"

#include <memory>
#include <string>

enum class TExportFormat { Gif, PngFrames, Flic };

TExportFormat ExportFormatOf(const std::string& Out);

// The output for Out; Loop and Delays are for a GIF: play it again for
// ever, and how its delays are written.
std::unique_ptr<TFrameSink> MakeExportSink(const std::string& Out, TExportFormat Format, bool Loop,
                                           TGifDelays::TRule Delays = TGifDelays::TRule::Honoured);
