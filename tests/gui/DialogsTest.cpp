// The seek frame dialog and the about box.

#include "ErrorReports.h"
#include "ModalForm.h"
#include "unAboutTarvo.h"
#include "unSeekFrame.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Shows Form modally and, once it is up, does Act to it; returns the modal result.
int RunModal(TModalForm& Form, const std::function<void()>& Act)
{
    // ShowModal blocks until the form is closed, so the steps are queued before it: the zero timer
    // fires once the modal event loop runs. Form is the timer's context object, so the call is
    // dropped if the form is destroyed first.
    QTimer::singleShot(0, &Form, [&Form, Act] {
        if (QTest::qWaitForWindowExposed(&Form))
            Act();
        // The mark also comes back when the window was not exposed in time and Act was skipped.
        // Without this branch a form left open would keep ShowModal waiting and the test would
        // hang.
        if (Form.isVisible())  // Act did not close it: leave a mark and close it anyway
            Form.done(-1);
    });
    return Form.ShowModal();
}

// The seek dialog ------------------------------------------------------------------

TEST(SeekFrame, HasTheDesignsLayout)
{
    TfoSeekFrame Seek;
    EXPECT_EQ(Seek.windowTitle(), " Seek Frame");
    EXPECT_EQ(Seek.size(), QSize(194, 87));  // with a line for the range
    // Equal smallest and largest sizes mean that the user cannot resize the dialog.
    EXPECT_EQ(Seek.minimumSize(), Seek.maximumSize());
    EXPECT_EQ(Seek.Label1->text(), "Seek Frame:");
    EXPECT_EQ(Seek.SpinEdit1->MinValue(), 1);
    EXPECT_EQ(Seek.SpinEdit1->MaxValue(), 10);
    EXPECT_EQ(Seek.SpinEdit1->Value(), 1);
    EXPECT_EQ(Seek.BitBtn1->text(), "OK");
    EXPECT_TRUE(Seek.BitBtn1->isDefault());
    EXPECT_EQ(Seek.BitBtn2->text(), "Cancel");
    EXPECT_FALSE(Seek.windowIcon().isNull());
}

TEST(SeekFrame, OnlyOkConfirms)
{
    TfoSeekFrame Seek;
    // One dialog serves all the ways in turn, so each run after the first also checks that it can
    // be shown again after it was closed.
    const std::pair<const char*, std::function<void()>> Ways[] = {
        {"OK", [&] { QTest::mouseClick(Seek.BitBtn1, Qt::LeftButton); }},
        {"Enter", [&] { QTest::keyClick(Seek.SpinEdit1, Qt::Key_Return); }},
        {"Cancel", [&] { QTest::mouseClick(Seek.BitBtn2, Qt::LeftButton); }},
        {"Enter on Cancel", [&] {
             // OK is the default button and takes Return from the spin field; with the focus on
             // Cancel, the same key has to press Cancel instead.
             Seek.BitBtn2->setFocus(Qt::TabFocusReason);
             QTest::keyClick(Seek.BitBtn2, Qt::Key_Return);
         }},
        {"Escape", [&] { QTest::keyClick(Seek.SpinEdit1, Qt::Key_Escape); }},
        {"close box", [&] { Seek.close(); }},
    };
    // Matched to Ways by index: a way added or moved there needs the same change here.
    const int Expected[] = {mrOk, mrOk, mrCancel, mrCancel, mrCancel, mrCancel};
    for (size_t I = 0; I < std::size(Ways); ++I) {
        SCOPED_TRACE(Ways[I].first);
        EXPECT_EQ(RunModal(Seek, Ways[I].second), Expected[I]);
    }
}

// Enter confirms without leaving the field: a text that is no frame is
// told, and the dialog stays open with the text selected for mending. OK
// clicked with the mouse leaves the field first, which brings its number
// within the bounds.
TEST(SeekFrame, ShowsTheRangeAndTakesOnlyANumberWithinIt)
{
    TfoSeekFrame Seek;
    // Set before the dialog is shown; the range label is read while it is up and has to follow
    // this limit, not the initial 10.
    Seek.SpinEdit1->SetMaxValue(40);
    const struct {
        const char* Typed;
        const char* Message;
    } Refused[] = {
        {"41", "'41' is out of range: enter a number from 1 to 40"},
        {"0", "'0' is out of range: enter a number from 1 to 40"},
        {"-3", "'-3' is out of range: enter a number from 1 to 40"},
        {"99999999999", "'99999999999' is out of range: enter a number from 1 to 40"},
        {"", "'' is not a number: enter a number from 1 to 40"},
        {"-", "'-' is not a number: enter a number from 1 to 40"},
    };
    // Replaces the text by key presses, so it passes through the field's own input checks as a
    // user's typing does. An empty Text leaves the field empty after Delete.
    const auto Type = [&](const char* Text) {
        Seek.SpinEdit1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Seek.SpinEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Seek.SpinEdit1, Qt::Key_Delete);
        QTest::keyClicks(Seek.SpinEdit1, Text);
    };
    for (const auto& Case : Refused) {
        SCOPED_TRACE(Case.Typed);
        // A fresh collector for each case, so Messages must hold exactly the one message of this
        // case, and the former reporter is back when the case ends.
        TReports Reports;
        bool StayedOpen = false;
        EXPECT_EQ(RunModal(Seek,
                           [&] {
                               EXPECT_EQ(Seek.lRange->text(), "(1 to 40)");
                               Type(Case.Typed);
                               QTest::keyClick(Seek.SpinEdit1, Qt::Key_Return);
                               // Taken before done() below, which hides the dialog and would make
                               // both conditions useless.
                               StayedOpen = Seek.isVisible() && QApplication::focusWidget() == Seek.SpinEdit1;
                               // Closes the dialog with a result of its own; left open, it would
                               // make RunModal return -1.
                               Seek.done(mrCancel);
                           }),
                  mrCancel);
        EXPECT_TRUE(StayedOpen);
        EXPECT_EQ(Reports.Messages, std::vector<std::string>({Case.Message}));
    }

    // Lives across both accepted runs, so the check at the end covers the keyboard and the mouse.
    TReports None;
    EXPECT_EQ(RunModal(Seek,
                       [&] {
                           Type("40");
                           QTest::keyClick(Seek.SpinEdit1, Qt::Key_Return);
                       }),
              mrOk);
    EXPECT_EQ(RunModal(Seek,
                       [&] {
                           Type("100");
                           QTest::mouseClick(Seek.BitBtn1, Qt::LeftButton);
                       }),
              mrOk);
    // The second run typed 100, and leaving the field brought it down to the maximum.
    EXPECT_EQ(Seek.SpinEdit1->Value(), 40);
    EXPECT_TRUE(None.Messages.empty());
}

// The about box ---------------------------------------------------------------------

TEST(About, ShowsTheProductAndTheMaker)
{
    TfoAbout About;
    EXPECT_EQ(About.windowTitle(), "  About Quillfen Software's Fli Player");
    EXPECT_EQ(About.Label1->text(), "Powered by Quillfen Software's  Fli / Flc player component.");
    EXPECT_EQ(About.Label3->text(), "Tarvo Animation Player for Windows");
    EXPECT_EQ(About.Label4->text(), "Version 1.0");
    EXPECT_TRUE(About.Label6->text().contains("example.com"));
    EXPECT_TRUE(About.Label7->text().contains("@example.com"));
    EXPECT_FALSE(About.Image1->pixmap().isNull());
    EXPECT_FALSE(About.Image2->pixmap().isNull());
    EXPECT_EQ(About.palette().color(QPalette::Window), QColor(Qt::white));
}

// Whether a way closes the box is read from RunModal's mark: any result but -1 means that Act
// closed it, and -1 for Escape means that it was still visible afterwards.
TEST(About, ClosesByOkEnterOrTheCloseBoxButNotEscape)
{
    TfoAbout About;
    const std::pair<const char*, std::function<void()>> Closing[] = {
        {"OK", [&] { QTest::mouseClick(About.BitBtn1, Qt::LeftButton); }},
        {"Enter", [&] { QTest::keyClick(&About, Qt::Key_Return); }},
        {"close box", [&] { About.close(); }},
    };
    for (const auto& [Way, Act] : Closing) {
        SCOPED_TRACE(Way);
        EXPECT_NE(RunModal(About, Act), -1);
    }
    EXPECT_EQ(RunModal(About, [&] { QTest::keyClick(&About, Qt::Key_Escape); }), -1);
}

}  // namespace
