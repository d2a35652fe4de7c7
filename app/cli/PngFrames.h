#pragma once
// Frames as 8-bit indexed PNG files: one picture saved, or an export's
// folder of frame-00001.png, frame-00002.png, ... named by frame number.

#include "ExportFrame.h"
#include "FrameSink.h"

#include <QImage>

#include <string>
#include <vector>

// The frame as an indexed image with its 256 colours.
QImage IndexedImage(const TExportFrame& Frame);

// Writes Image as the PNG file FileName; raises an Exception that names
// the file when it cannot.
void SavePng(const QImage& Image, const std::string& FileName);

class TPngFramesSink final : public TFrameSink {
public:
    explicit TPngFramesSink(std::string Dir);

    // Creates the folder when it is not there.
    void Begin(const TExportTiming& Timing) override;
    void Write(const TExportFrame& Frame) override;
    void Finish() override {}
    // Removes the files written, and the folder when Begin made it.
    void Discard() noexcept override;

private:
    std::string FDir;
    bool FMadeDir = false;
    std::vector<std::string> FWritten;
};
