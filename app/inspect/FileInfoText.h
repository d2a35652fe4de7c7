#pragma once
// The inspection of a readable file as text for a person: the header and
// what the walk found, one line each, then a table of the frames. The
// lines, label and value, also fill the Properties window's table.

#include "FliFileWalk.h"

#include <string>
#include <vector>

struct TFileInfoLine {
    std::string Label;  // "File size", "Type", ...
    std::string Value;
};

// The header and the walk's findings, line by line, as the text shows them
// (without the pixel count, which only the command line makes); for an
// unreadable file the file, its status and the problem; for one that
// cannot be shown the problem after the status, then the rest.
std::vector<TFileInfoLine> FileInfoLines(const TFliFileWalk& Walk, const std::string& File);

std::string FileInfoText(const TFliFileWalk& Walk, const std::string& File);

// Why frames were left without a count of changed pixels ("counted up to
// frame 4: frame 5 is damaged"); "" when none was.
std::string PixelsGapText(const TFliFileWalk& Walk);
