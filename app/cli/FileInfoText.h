#pragma once
// The inspection of a readable file as text for a person: the header and
// what the walk found, one line each, then a table of the frames.

#include "FliFileWalk.h"

#include <string>

std::string FileInfoText(const TFliFileWalk& Walk, const std::string& File);
