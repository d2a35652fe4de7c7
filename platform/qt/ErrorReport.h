#pragma once
// The application's default error report: what a command or a timer tick
// lets through is shown to the user, and the program goes on.

#include <exception>
#include <functional>
#include <string>

// Shows an error's text. The default shows a critical message box.
using TErrorReporter = std::function<void(const std::string& Message)>;

// Installs another reporter (an empty one restores the message box) and
// returns the previous one. Tests install one that records.
TErrorReporter SetErrorReporter(TErrorReporter Reporter);

// How an error is put into words; the default takes its what(). The
// program installs one that words the errors that carry a record.
using TErrorWords = std::function<std::string(const std::exception& Error)>;
void SetErrorWords(TErrorWords Words);

void ReportException(const std::exception& Error);
// Reports a message that no exception carries.
void ReportError(const std::string& Message);

// Runs Action; whatever it throws is reported instead of passed on.
void RunReportingErrors(const std::function<void()>& Action);
