#pragma once
// What the FLIC writer reads its frames from: an FLI or FLC file, an
// animated GIF, or PNG frames. Each hands out whole frames in order, as a
// QImage: colour indices with the input's own colours (Format_Indexed8)
// where the input has them, colours otherwise.

#include "FrameSink.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TEncodeSource {
public:
    virtual ~TEncodeSource() = default;

    virtual QSize Size() const = 0;
    virtual uint32_t Frames() const = 0;
    // The input's own time per frame, if it has one.
    virtual std::optional<TExportTiming> Timing() const = 0;
    // Frame FrameNo, from 1, asked for in increasing order; raises an
    // Exception that names the frame when it cannot be read.
    virtual QImage Frame(uint32_t FrameNo) = 0;
    // What the person encoding should know of the input, one line; "".
    virtual std::string Notice() const { return {}; }
};

// What a file holds, told by its first 8 bytes.
enum class TInputKind { Flic, Gif, Png, Unknown };
TInputKind InputKindOf(const QByteArray& Start);

// The source for Inputs, told by their content: one FLIC file, one GIF
// file, one folder of PNG files (taken in the order of their names), or
// PNG files in the order given. Raises an Exception that names the input
// when it is none of these or cannot be read.
std::unique_ptr<TEncodeSource> OpenEncodeSource(const std::vector<std::string>& Inputs);

// Milliseconds for Timing, whatever its unit.
int32_t TimingMilliseconds(const TExportTiming& Timing);
