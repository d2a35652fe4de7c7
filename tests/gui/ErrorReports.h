#pragma once
// Collects what reaches the application's error report while it lives, in
// place of the runner's reporter, which fails the test.

#include "ErrorReport.h"

#include <string>
#include <vector>

class TReports {
public:
    TReports() : FPrevious(SetErrorReporter([this](const std::string& Message) { Messages.push_back(Message); })) {}
    ~TReports() { SetErrorReporter(FPrevious); }
    TReports(const TReports&) = delete;
    TReports& operator=(const TReports&) = delete;

    std::vector<std::string> Messages;

private:
    TErrorReporter FPrevious;
};
