#pragma once

#include <string>

// tarvoplayer --benchmark FILE [--repeat N]: decodes every frame of FILE in
// order and moves it into the surface, as playback does, Repeat times, and
// prints "frames=F seconds=S fps=R". S counts decoding and transfer only
// (the seek index is off).
// Errors, and damage in the file that a frame was lost to, are told on
// standard error. Returns the process exit code: 0, or 1 after an error or
// damage.
int RunDecodeBenchmark(const std::string& FileName, int Repeat);
