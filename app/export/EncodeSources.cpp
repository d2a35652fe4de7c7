// Which source an encode reads, told by what the inputs hold.

#include "EncodeSource.h"
#include "Exceptions.h"
#include "FlicSource.h"
#include "FliFileLayout.h"
#include "FliPlayerTimer.h"
#include "GifSource.h"
#include "PngSource.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Looks at the content alone, so a PNG file named .gif counts as PNG. A file shorter than 8 bytes
// gives a shorter array, which InputKindOf copes with.
TInputKind KindOf(const std::string& Input)
{
    QFile File(QString::fromStdString(Input));
    if (!File.open(QIODevice::ReadOnly))
        throw Exception(Input + ": " + File.errorString().toStdString());
    return InputKindOf(File.read(8));
}

}  // namespace

TInputKind InputKindOf(const QByteArray& Start)
{
    if (Start.startsWith("GIF8"))
        return TInputKind::Gif;
    if (Start.startsWith("\x89PNG"))
        return TInputKind::Png;
    // A FLIC header holds the file's size in its first 4 bytes and the magic word in the next 2,
    // so at least 6 bytes are needed.
    if (Start.size() >= 6) {
        const uint16_t Magic = ReadWordLE(reinterpret_cast<const uint8_t*>(Start.constData()) + 4);
        if (Magic == FliMagic || Magic == FlcMagic || Magic == FlcHiColourMagic)
            return TInputKind::Flic;
    }
    return TInputKind::Unknown;
}

int32_t TimingMilliseconds(const TExportTiming& Timing)
{
    // Magic goes along because FLI and FLC files give Speed in different units.
    return FrameIntervalFor(Timing.Magic, Timing.Speed);
}

std::unique_ptr<TEncodeSource> OpenEncodeSource(const std::vector<std::string>& Inputs)
{
    if (Inputs.size() == 1 && QFileInfo(QString::fromStdString(Inputs.front())).isDir()) {
        std::vector<std::string> Files = PngFilesIn(Inputs.front());
        if (Files.empty())
            throw Exception(Inputs.front() + ": no PNG files in the folder");
        return std::make_unique<TPngSource>(std::move(Files));
    }
    // PNG inputs are passed over; the first input of another kind ends the loop by a return or an
    // exception. For a.png and b.gif, the second raises, since an animation must be the only
    // input.
    for (const std::string& Input : Inputs) {
        const TInputKind Kind = KindOf(Input);
        if (Kind == TInputKind::Png)
            continue;
        if (Inputs.size() > 1 || Kind == TInputKind::Unknown)
            throw Exception(Input + ": " +
                            (Kind == TInputKind::Unknown ? "neither FLI, FLC, GIF nor PNG"
                                                         : "an animation is encoded alone, not among PNG frames"));
        try {
            if (Kind == TInputKind::Gif)
                return std::make_unique<TGifSource>(Input);
            return std::make_unique<TFlicSource>(Input);
        } catch (const EFOpenError& Error) {
            // Raised again so that the message begins with the input as the caller gave it.
            throw Exception(Input + ": " + Error.Reason());
        } catch (const std::exception& Error) {
            throw Exception(Input + ": " + Error.what());
        }
    }
    // Reached when no input was of another kind than PNG; the order given is kept.
    return std::make_unique<TPngSource>(Inputs);
}
