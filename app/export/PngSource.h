#pragma once
// PNG frames for the writer, one file a frame: 8-bit indexed pictures keep
// their indices and colours, every other kind is read as colours. All
// frames must be the size of the first. PNG files carry no time per frame.

#include "EncodeSource.h"

class TPngSource final : public TEncodeSource {
public:
    // Reads the first file for the size; raises an Exception that names a
    // file that cannot be read.
    explicit TPngSource(std::vector<std::string> Files);

    QSize Size() const override { return FSize; }
    uint32_t Frames() const override { return uint32_t(FFiles.size()); }
    std::optional<TExportTiming> Timing() const override { return std::nullopt; }
    QImage Frame(uint32_t FrameNo) override;

private:
    std::vector<std::string> FFiles;
    QSize FSize;
};

// The PNG files in Folder, in the order of their names.
std::vector<std::string> PngFilesIn(const std::string& Folder);
