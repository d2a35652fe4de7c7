#pragma once
// A record of when each frame was due, shown by the player and put on the
// screen, in tick counts, for measuring how late frames appear. Written when
// the program ends, so that recording costs a vector append per frame.

#include <cstdint>
#include <string>
#include <vector>

class TFrameLog {
public:
    explicit TFrameLog(std::string Path);
    ~TFrameLog();  // writes the file
    TFrameLog(const TFrameLog&) = delete;
    TFrameLog& operator=(const TFrameLog&) = delete;

    void Shown(uint16_t Frame, uint32_t Due, uint32_t Now);
    // The first screen update after a frame was shown puts it on the screen.
    void OnScreen(uint32_t Now);

private:
    struct TEntry {
        uint16_t Frame;
        uint32_t Due, Shown, OnScreen;
        bool Pending;
    };
    std::string FPath;
    std::vector<TEntry> FEntries;
    uint32_t FStart;
};
