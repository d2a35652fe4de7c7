#pragma once
// The words for what reading a file found wrong in it: one sentence per
// finding, the same in --info, Properties, the message boxes and the
// one-line errors of the modes without a window. The component hands out
// records; every sentence about a file's faults is made here.

#include "FliFileLayout.h"
#include "FliFileWalk.h"
#include "FliFinding.h"

#include <cstdint>
#include <exception>
#include <string>

// "frame 12: ..." for any finding.
std::string FindingText(const TFliFinding& Finding);
// The same as a sentence of its own: "Frame 12 ...".
std::string FindingSentence(const TFliFinding& Finding);
// The sentence for a finding inside a chunk's data (IsInChunkFinding).
std::string ChunkFindingText(const TFliFinding& Finding);
// Why a file the walk could not read, or whose picture cannot be shown, is
// refused ("Not an FLI or FLC file (...)"); "" for any other.
std::string FileProblemText(const TFliFileWalk& Walk);
// "Picture too large: 20000 x 10 pixels (at most 16384 x 16384)", "Picture
// empty: ..."; "" for a picture that can be shown.
std::string PictureSizeText(uint16_t Width, uint16_t Height);
// "FLC of 24-bit pixels (magic 0xAF44): ..." for pixels the player does not
// know.
std::string PixelFormatText(uint16_t Magic, uint16_t Depth);
// What a file's pixels are: "FLI", "FLC", "FLC, 16-bit pixels in 5-5-5",
// "FLC (magic 0xAF44), 16-bit pixels in 5-6-5".
std::string FlicKindText(uint16_t Magic, uint16_t Depth);
// The pixels' name for the JSON: "indexed", "rgb555", "rgb565", "unknown".
const char* PixelFormatName(TFliPixelFormat Format);
// An error as the user is told it: the errors that carry a record in the
// program's words, any other by its own text.
std::string ErrorText(const std::exception& Error);
// 81204 as "81,204".
std::string GroupedNumber(int64_t Value);
// "0x00A4".
std::string Hex4(uint16_t Value);
// The first letter of a sentence made a capital.
std::string Capitalised(std::string Text);
