// The GUI test runner: one QApplication for every test, on the Qt platform.
// An error that reaches the application's error report fails the running
// test instead of opening a message box nobody can close.

#include "ErrorReport.h"
#include "QtPlatform.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Offscreen also when started by hand, so that discovery and a run
    // from a shell need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Where the sources and the program are, unless the caller says.
    if (qEnvironmentVariableIsEmpty("TARVO_SOURCE_DIR"))
        qputenv("TARVO_SOURCE_DIR", TARVO_SOURCE_DIR);
    if (qEnvironmentVariableIsEmpty("TARVO_PLAYER"))
        qputenv("TARVO_PLAYER", TARVO_PLAYER);
    QApplication Application(argc, argv);
    InstallQtPlatform();
    SetErrorReporter([](const std::string& Message) { ADD_FAILURE() << "error report: " << Message; });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
