#pragma once
// Frames as 8-bit indexed PNG files (24-bit ones for pictures of 16-bit
// colours): one picture saved, or an export's folder of frame-00001.png,
// frame-00002.png, ... named by frame number.
// Each file is written whole or not at all (TFileOutput).

#include "ExportFrame.h"
#include "FileOutput.h"
#include "FrameSink.h"

#include <QImage>

#include <string>
#include <vector>

// The frame as an indexed image with its 256 colours.
QImage IndexedImage(const TExportFrame& Frame);
// The frame as the image a PNG keeps it in: indexed, or 24-bit colour for a
// picture of 16-bit colours.
QImage FrameImage(const TExportFrame& Frame);

// Writes Image as the PNG file FileName; raises an EOutputError that names
// the file when it cannot, and the file is then left as it was.
void SavePng(const QImage& Image, const std::string& FileName,
             TFileOutput::TFlush Flush = TFileOutput::TFlush::ToDisk);

// The frames are written into a hidden folder inside the one asked for and
// moved out of it by Finish, all together: until then the folder holds
// what it held before, and a failed or dropped export leaves it so (a
// folder the export made goes again). Frames already there by the same
// names are replaced; others are left alone.
class TPngFramesSink final : public TFrameSink {
public:
    explicit TPngFramesSink(std::string Dir);
    ~TPngFramesSink() override;
    TPngFramesSink(const TPngFramesSink&) = delete;
    TPngFramesSink& operator=(const TPngFramesSink&) = delete;

    // Creates the folder when it is not there, and the hidden one in it.
    void Begin(const TExportTiming& Timing) override;
    // A frame that cannot be written raises an Exception that names it and
    // says why.
    void Write(const TExportFrame& Frame) override;
    void Finish() override;
    void Discard() noexcept override;

private:
    std::string FDir;
    bool FMadeDir = false;
    std::string FStaging;             // the hidden folder, "" when there is none
    std::vector<std::string> FNames;  // the frames written, by file name
};
