#pragma once
// The headless export: every frame of an animation as an indexed PNG.

#include <string>

// Opens File with the player component (no window), pauses it and, for
// each frame n from 1 to Header.Frames, shows it with GotoFrame(n) and
// writes what the surface holds as Dir/frame-0000n.png: 8 bits per pixel
// with the surface's 256-colour table, rows in picture order. Dir is
// created when it is not there. A file that cannot be opened or is not an
// FLI or FLC file is refused before Dir is made. Once the frames are being
// written, prints one summary line on standard output. Returns 0 when every
// frame was written (a damaged frame as the player shows it, and the first
// damage told on standard error); otherwise says why on standard error
// (HeadlessFile.h) and returns 1, keeping the frames written before the error.
int ExportFrames(const std::string& Dir, const std::string& File);
