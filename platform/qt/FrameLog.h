#pragma once
// A record of when each frame was due, shown and put on the screen, in tick
// counts (milliseconds), for measuring how late frames appear. The file
// starts with "# frame due shown on_screen" and has a line per frame in
// that order; on_screen is the first paint of the watched widget after the
// frame was shown, or "-" when another frame was shown before it. Lines are
// written as frames go by, so a measurement may end the program with a
// signal; when the log is closed normally its last line is
// "# cpu_ms C wall_ms W", the CPU time of the whole process against the
// time the log was open.

#include <QObject>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class QWidget;

class TFrameLog final : public QObject {
public:
    // A log written to Path, or nullptr when Path cannot be written.
    static std::unique_ptr<TFrameLog> Open(const std::string& Path);
    ~TFrameLog() override;
    TFrameLog(const TFrameLog&) = delete;
    TFrameLog& operator=(const TFrameLog&) = delete;

    // Frame was shown at Now, due at Due.
    void Shown(uint16_t Frame, uint32_t Due, uint32_t Now);
    // The widget whose paint puts a shown frame on the screen.
    void Watch(QWidget& Widget);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    explicit TFrameLog(std::FILE* File);
    // Writes the pending frame's line with OnScreen as its last field.
    void Flush(const char* OnScreen);

    std::FILE* FFile;
    uint32_t FStart;
    char FPending[48] = {};
};
