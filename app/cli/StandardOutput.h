#pragma once
// What the modes without a window print goes to standard output through
// stdio, which keeps a failed write to itself until asked: a full disk or
// /dev/full must not end the program as if all had been said.

// The exit status after standard output could not be written: apart from
// --info's 0, 1 and 2 (sound, damaged, cannot be read) and the 2 of a
// mistake on the command line.
constexpr int OutputFailedStatus = 3;

// Flushes standard output. When that fails, or an earlier write did, says
// so in one line on standard error and returns OutputFailedStatus;
// otherwise returns Status.
int CheckStandardOutput(int Status);
