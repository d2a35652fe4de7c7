#pragma once
// The animation file of the command-line modes that have nobody to ask
// (the export and the benchmark): it is taken only when it opens and is an
// FLI or FLC file, and whatever goes wrong with a file is said in one form
// in every mode, "tarvoplayer: NAME: reason".

#include "FliFileLayout.h"
#include "FliReadInOrder.h"
#include "FliFinding.h"

#include <exception>
#include <string>

// The header of File, or an error that says why it is no animation: an open
// error with the system's reason, or "Not an FLI or FLC file".
TFliHeader CheckAnimationFile(const std::string& File);

// Opens File in Player as a tool's own player (OpenToReadInOrder), before
// frame 1, or raises an error that says why not: an open error with the
// system's reason, "Not an FLI or FLC file", or the player's own error (a
// picture too large, a read error).
void OpenAnimationFile(TFliPlayerTimer& Player, const std::string& File, const TPrivateReading& How = {});

// "tarvoplayer: Name: reason" on standard error: the system's reason for an
// open error, where the file ends for a read past its end, the message of
// any other error.
void ReportFileError(const std::string& Name, const std::exception& Error);
// The same line for damage that reading went on past.
void ReportFileDamage(const std::string& Name, const TFliFinding& Damage);
