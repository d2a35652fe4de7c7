#pragma once
// Marks an operation of the player in progress for its whole extent, so that
// a timer tick dispatched by a message loop inside it (a modal box opened by
// an event handler) does nothing instead of reading the file underneath it.

class TBusyScope {
public:
    explicit TBusyScope(int& Counter) : FCounter(Counter) { ++FCounter; }
    ~TBusyScope() { --FCounter; }
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

private:
    int& FCounter;
};
