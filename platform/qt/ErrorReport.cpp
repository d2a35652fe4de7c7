#include "ErrorReport.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <cstdio>

namespace {

TErrorReporter& Reporter()
{
    static TErrorReporter Current;
    return Current;
}

void ShowMessageBox(const std::string& Message)
{
    // The box runs a message loop in which timers keep ticking; an error
    // from one of them must not open a second box over the first, or a
    // failure that repeats would pile up boxes without end.
    static bool Showing = false;
    if (Showing) {
        std::fprintf(stderr, "%s\n", Message.c_str());
        return;
    }
    Showing = true;
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                          QString::fromStdString(Message));
    Showing = false;
}

void Report(const std::string& Message)
{
    if (Reporter())
        Reporter()(Message);
    else
        ShowMessageBox(Message);
}

TErrorWords& Words()
{
    static TErrorWords Current;
    return Current;
}

}  // namespace

void SetErrorWords(TErrorWords NewWords)
{
    Words() = std::move(NewWords);
}

TErrorReporter SetErrorReporter(TErrorReporter NewReporter)
{
    TErrorReporter Previous = std::move(Reporter());
    Reporter() = std::move(NewReporter);
    return Previous;
}

void ReportException(const std::exception& Error)
{
    Report(Words() ? Words()(Error) : std::string(Error.what()));
}

void ReportError(const std::string& Message)
{
    Report(Message);
}

void RunReportingErrors(const std::function<void()>& Action)
{
    try {
        Action();
    } catch (const std::exception& Error) {
        ReportException(Error);
    } catch (...) {
        Report("Unknown error");
    }
}
