#pragma once
// Frames of an FLI or FLC file for the writer, as the player shows them:
// colour indices, or colours where the file holds 16-bit pixels.

#include "EncodeSource.h"
#include "FrameSequence.h"

class TFlicSource final : public TEncodeSource {
public:
    explicit TFlicSource(const std::string& File) : FSequence(File) {}

    QSize Size() const override { return {FSequence.Header().Width, FSequence.Header().Height}; }
    uint32_t Frames() const override { return FSequence.Header().Frames; }
    std::optional<TExportTiming> Timing() const override
    {
        return TExportTiming{FSequence.Header().Magic, FSequence.Header().Speed};
    }
    QImage Frame(uint32_t FrameNo) override;

private:
    TFrameSequence FSequence;
    TExportFrame FFrame;
};
