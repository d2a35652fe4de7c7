// The animation settings dialog: what an opening shows, how the speed,
// loops:frames and duration fields follow each other when the user leaves
// them, the Loop check box with its labels, the speed units, the timer
// interval's range, the masked fields' refusal and Escape, errors of the
// speed field, Enter, and a whole Test run through the main window.

#include "AppGlobalsReset.h"
#include "AppGlobals.h"
#include "ErrorReports.h"
#include "FliPlayerTimer.h"
#include "FlicWriter.h"
#include "TestDoubles.h"
#include "unAniSettings2.h"
#include "unTarvoPlayerMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Failures show a field's text as text, not as a list of characters.
static void PrintTo(const QString& Text, std::ostream* Out)
{
    *Out << '"' << Text.toStdString() << '"';
}

namespace {

constexpr int AnimationFrames = 20;

// AnimationFrames black frames of an FLC at Speed ms per frame.
flic::Bytes Animation(uint32_t Speed)
{
    flic::Animation Result;
    Result.Magic = FlcMagic;
    Result.Width = 8;
    Result.Height = 4;
    Result.Speed = Speed;
    Result.Frames.resize(AnimationFrames);
    for (flic::Frame& Frame : Result.Frames)
        Frame.Chunks.push_back(flic::Black());
    return flic::Build(Result);
}

void ResetGlobals()
{
    ResetTestRunGlobals();
    EditFrameLimit = 0;
    EditInterval = 0;
    EditFrames = 0;
}

// While it lives, errors reach the application's own message box instead of
// the runner's reporter.
class TApplicationsErrorBox {
public:
    TApplicationsErrorBox() : FPrevious(SetErrorReporter({})) {}
    ~TApplicationsErrorBox() { SetErrorReporter(FPrevious); }
    TApplicationsErrorBox(const TApplicationsErrorBox&) = delete;
    TApplicationsErrorBox& operator=(const TApplicationsErrorBox&) = delete;

private:
    TErrorReporter FPrevious;
};

// The main window with its player on a 10 ms animation, and the dialog.
class AniSettings : public testing::Test {
protected:
    AniSettings()
    {
        ResetGlobals();
        Files.Add("ten.flc", Animation(10));
        Files.Add("fifty.flc", Animation(50));
        Files.Add("still.flc", Animation(0));
        foMain = &Main;
        foAniSettings2 = &Dialog;
        Fli().SetFileName("ten.flc");
    }
    ~AniSettings() override
    {
        foAniSettings2 = nullptr;
        foMain = nullptr;
    }

    TFliPlayerTimer& Fli() { return *Main.Fli; }

    // Opens the dialog as an active window without a modal loop, so that a
    // test can type into it and move the focus.
    void Open()
    {
        Dialog.FormShow();
        Dialog.show();
        Dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
    }
    // Types Text over the whole content of Field, which gets the focus.
    static void Type(QWidget* Field, const QString& Text)
    {
        Field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Field, Qt::Key_A, Qt::ControlModifier);
        if (Text.isEmpty())
            QTest::keyClick(Field, Qt::Key_Delete);
        QTest::keyClicks(Field, Text);
    }
    static void Tab()
    {
        QWidget* Focus = QApplication::focusWidget();
        ASSERT_NE(Focus, nullptr);
        QTest::keyClick(Focus, Qt::Key_Tab);
    }

    TManualClock Clock;
    TScopedMemoryFiles Files;
    TfoMain Main;
    TfoAniSettings2 Dialog;
};

TEST_F(AniSettings, OpeningShowsTheFileSpeedAndOkMakesItTheOverride)
{
    Fli().Loop = false;
    Fli().SetStretch(true);
    Fli().SetTimerInterval(25);
    Dialog.FormShow();

    EXPECT_EQ(Fli().State(), FliStopped);
    EXPECT_EQ(Dialog.lFrames->text(), "20");
    EXPECT_EQ(Dialog.lSpeed->text(), "100.0");
    EXPECT_EQ(Dialog.LDuration->text(), "00:00.200");
    EXPECT_EQ(Dialog.ESpeed->text(), "100.0");
    EXPECT_EQ(Dialog.eLoop->Text(), "000:000");
    EXPECT_EQ(Dialog.eDuration->Text(), "00:00.000");
    EXPECT_TRUE(Dialog.rbFrames->isChecked());
    EXPECT_FALSE(Dialog.cLoop->isChecked());
    EXPECT_TRUE(Dialog.cStretch->isChecked());
    EXPECT_EQ(Dialog.seTimer->Value(), 25);

    Dialog.BitBtn1Click();
    EXPECT_EQ(Fli().SpeedOverride, 10);
    EXPECT_EQ(FrameLimit, 0);
    EXPECT_FALSE(Fli().Loop);
    EXPECT_TRUE(Fli().Stretch());
    EXPECT_EQ(Fli().TimerInterval(), 25u);

    Dialog.FormClose();
    EXPECT_FALSE(Main.Loop1->isChecked());
    EXPECT_TRUE(Main.Stretch1->isChecked());
    EXPECT_EQ(Fli().State(), FliStopped);
}

TEST_F(AniSettings, WithoutASpeedLeavingTheSpeedFieldGivesTheSlowest)
{
    Fli().SetFileName("still.flc");
    Open();
    ASSERT_EQ(Dialog.ESpeed->text(), "0.0");
    Dialog.ESpeed->setFocus(Qt::TabFocusReason);
    Tab();
    EXPECT_EQ(EditInterval, 100000000);
    EXPECT_EQ(Dialog.ESpeed->text(), "0.0");
    EXPECT_EQ(Dialog.eDuration->Text(), "00:00.000");
}

// What an opening shows and what OK then sets, after what came before: an
// opening closed with Jiffies selected, another file, a change of unit.
// Neither a unit nor a file without a speed changes a setting, and no field
// shows a control's name.
struct TOpeningCase {
    const char* Name;
    const char* Before;  // a file the dialog was opened on and closed in Jiffies; "" for none
    const char* File;
    bool Jiffies;  // Jiffies chosen after opening
    const char* Speed;
    const char* DesignSpeed;
    const char* DesignDuration;
    int32_t Override;  // what OK sets
};

void PrintTo(const TOpeningCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class AniSettingsOpening : public AniSettings, public testing::WithParamInterface<TOpeningCase> {};

TEST_P(AniSettingsOpening, ShowsHonestValuesAndOkChangesOnlyWhatWasChanged)
{
    const TOpeningCase& Case = GetParam();
    if (*Case.Before) {
        Fli().SetFileName(Case.Before);
        Dialog.FormShow();
        Dialog.rbJiffies->setChecked(true);
        Dialog.BitBtn2Click();
        Dialog.FormClose();
    }
    Fli().SetFileName(Case.File);
    Fli().Loop = false;
    Dialog.FormShow();
    if (Case.Jiffies)
        Dialog.rbJiffies->setChecked(true);

    EXPECT_FALSE(Dialog.cLoop->isChecked());
    EXPECT_TRUE(Dialog.LOne1->isVisibleTo(&Dialog));
    EXPECT_EQ(Dialog.ESpeed->text(), Case.Speed);
    EXPECT_EQ(Dialog.lSpeed->text(), Case.DesignSpeed);
    EXPECT_EQ(Dialog.LDuration->text(), Case.DesignDuration);
    EXPECT_EQ(Dialog.eLoop->Text(), "000:000");
    EXPECT_EQ(Dialog.eDuration->Text(), "00:00.000");

    Dialog.BitBtn1Click();
    EXPECT_FALSE(Fli().Loop);
    EXPECT_EQ(Fli().SpeedOverride, Case.Override);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AniSettingsOpening,
    testing::Values(TOpeningCase{"JiffiesChosen", "", "ten.flc", true, "1", "100.0", "00:00.200", 10},
                    TOpeningCase{"ReopenedAfterJiffies", "ten.flc", "ten.flc", false, "100.0", "100.0", "00:00.200", 10},
                    TOpeningCase{"NoSpeed", "", "still.flc", false, "0.0", "0.0", "00:00.000", 0},
                    TOpeningCase{"NoSpeedAfterAnotherFile", "fifty.flc", "still.flc", false, "0.0", "0.0", "00:00.000", 0},
                    TOpeningCase{"NoSpeedInJiffies", "", "still.flc", true, "0", "0.0", "00:00.000", 0}),
    [](const testing::TestParamInfo<TOpeningCase>& Info) { return std::string(Info.param.Name); });

TEST_F(AniSettings, ADamagedHeaderWithoutFramesAndWithANegativeSpeedDoesNotFail)
{
    flic::Animation Damaged;
    Damaged.Width = 8;
    Damaged.Height = 4;
    Damaged.Speed = 0xFFF6;  // -10 ms
    Damaged.FrameCount = 0;
    Damaged.Frames.resize(2);
    Files.Add("damaged.flc", flic::Build(Damaged));
    Fli().SetFileName("damaged.flc");
    Open();
    EXPECT_EQ(Dialog.lFrames->text(), "0");
    EXPECT_EQ(Dialog.ESpeed->text(), "0.0");
    EXPECT_EQ(Dialog.LDuration->text(), "00:00.000");

    Type(Dialog.eLoop, "001:005");
    Tab();
    EXPECT_EQ(EditFrameLimit, 5);
    EXPECT_EQ(Dialog.eLoop->Text(), "000:005");
    EXPECT_EQ(Dialog.eDuration->Text(), "00:00.000");

    Dialog.rbJiffies->setChecked(true);
    EXPECT_EQ(EditInterval, -10);  // a change of unit changes no value
    EXPECT_EQ(Dialog.ESpeed->text(), "0");
    EXPECT_EQ(Dialog.eDuration->Text(), "00:00.000");
}

TEST_F(AniSettings, SpeedLimitAndDurationFollowEachOther)
{
    FrameLimit = 50;
    Open();
    EXPECT_EQ(Dialog.eLoop->Text(), "002:010");
    EXPECT_EQ(Dialog.eDuration->Text(), "00:00.500");

    Type(Dialog.ESpeed, "25");
    Tab();
    EXPECT_EQ(EditInterval, 40);
    EXPECT_EQ(EditFrameLimit, 50);
    EXPECT_EQ(Dialog.ESpeed->text(), "25");
    EXPECT_EQ(Dialog.eDuration->Text(), "00:02.000");

    Type(Dialog.eDuration, "00:05.000");
    Tab();
    EXPECT_EQ(EditFrameLimit, 125);
    EXPECT_EQ(Dialog.eLoop->Text(), "006:005");
    EXPECT_EQ(Dialog.eDuration->Text(), "00:05.000");

    // The optional first digit left empty reads as a leading blank, and a
    // frames part beyond one loop is carried into the loops.
    Dialog.eLoop->setFocus(Qt::TabFocusReason);
    Dialog.eLoop->SetText("   :   ");
    Dialog.eLoop->setCursorPosition(1);
    QTest::keyClicks(Dialog.eLoop, "01:045");
    EXPECT_EQ(Dialog.eLoop->Text(), " 01:045");
    Tab();
    EXPECT_EQ(EditFrameLimit, 65);
    EXPECT_EQ(Dialog.eLoop->Text(), "003:005");
    EXPECT_EQ(Dialog.eDuration->Text(), "00:02.600");

    Dialog.BitBtn1Click();
    EXPECT_EQ(FrameLimit, 65);
    EXPECT_EQ(Fli().SpeedOverride, 40);
}

TEST_F(AniSettings, SpeedUnitsShowJiffiesAndTheNextOpeningShowsFramesPerSecond)
{
    Fli().SetFileName("fifty.flc");
    Fli().Loop = false;
    Open();
    EXPECT_FALSE(Dialog.cLoop->isChecked());

    QTest::mouseClick(Dialog.rbJiffies, Qt::LeftButton);
    EXPECT_EQ(Dialog.ESpeed->text(), "4");
    EXPECT_FALSE(Dialog.cLoop->isChecked());

    Dialog.ESpeed->setFocus(Qt::TabFocusReason);
    Tab();
    EXPECT_EQ(EditInterval, 57);

    Dialog.BitBtn2Click();
    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_FALSE(Fli().Loop);
    EXPECT_EQ(Fli().SpeedOverride, 0);

    Dialog.FormShow();
    EXPECT_TRUE(Dialog.rbFrames->isChecked());
    EXPECT_FALSE(Dialog.cLoop->isChecked());
    EXPECT_EQ(Dialog.ESpeed->text(), "20.0");
    EXPECT_EQ(EditInterval, 50);
}

struct TLoopCase {
    int32_t Limit;
    bool PlayerLoop;
    bool Checked;
    bool Enabled;
    bool Forever;
    bool OneLoop;
};

std::ostream& operator<<(std::ostream& Out, const TLoopCase& Case)
{
    return Out << "limit " << Case.Limit << ", player Loop " << Case.PlayerLoop;
}

class AniSettingsLoop : public AniSettings, public testing::WithParamInterface<TLoopCase> {};

TEST_P(AniSettingsLoop, CheckBoxAndLabelsFollowTheLimitAndLoop)
{
    const TLoopCase& Case = GetParam();
    FrameLimit = Case.Limit;
    Fli().Loop = Case.PlayerLoop;
    Dialog.FormShow();
    EXPECT_EQ(Dialog.cLoop->isChecked(), Case.Checked);
    EXPECT_EQ(Dialog.cLoop->isEnabled(), Case.Enabled);
    EXPECT_EQ(Dialog.lForever1->isVisibleTo(&Dialog), Case.Forever);
    EXPECT_EQ(Dialog.lForever2->isVisibleTo(&Dialog), Case.Forever);
    EXPECT_EQ(Dialog.LOne1->isVisibleTo(&Dialog), Case.OneLoop);
    EXPECT_EQ(Dialog.lOne2->isVisibleTo(&Dialog), Case.OneLoop);

    Dialog.BitBtn1Click();
    EXPECT_EQ(Fli().Loop, Case.Checked);
}

INSTANTIATE_TEST_SUITE_P(Cases, AniSettingsLoop,
                         testing::Values(TLoopCase{0, true, true, true, true, false},
                                         TLoopCase{0, false, false, true, false, true},
                                         TLoopCase{50, false, true, false, false, false},
                                         TLoopCase{50, true, true, false, false, false}));

TEST_F(AniSettings, ClickingLoopSwapsForeverAndOneLoop)
{
    Open();
    ASSERT_TRUE(Dialog.cLoop->isChecked());
    QTest::mouseClick(Dialog.cLoop, Qt::LeftButton);
    EXPECT_FALSE(Dialog.cLoop->isChecked());
    EXPECT_TRUE(Dialog.LOne1->isVisible());
    EXPECT_TRUE(Dialog.lOne2->isVisible());
    EXPECT_FALSE(Dialog.lForever1->isVisible());
    EXPECT_FALSE(Dialog.lForever2->isVisible());
}

TEST_F(AniSettings, TimerIntervalIsKeptInRange)
{
    const struct {
        uint32_t Player;
        int Shown;
    } Openings[] = {{5000, 2000}, {0, 1}, {700, 700}};
    for (const auto& Opening : Openings) {
        Fli().SetTimerInterval(Opening.Player);
        Dialog.FormShow();
        EXPECT_EQ(Dialog.seTimer->Value(), Opening.Shown) << "player interval " << Opening.Player;
    }
    Fli().SetTimerInterval(5000);
    Dialog.FormShow();
    Dialog.BitBtn1Click();
    EXPECT_EQ(Fli().TimerInterval(), 2000u);

    Open();
    const struct {
        const char* Typed;
        int Value;
    } Typings[] = {{"5000", 2000}, {"", 1}, {"0", 1}, {"-7", 1}, {"+12", 12}};
    for (const auto& Typing : Typings) {
        Type(Dialog.seTimer, Typing.Typed);
        Tab();
        EXPECT_EQ(Dialog.seTimer->Value(), Typing.Value) << "typed \"" << Typing.Typed << '"';
    }

    // Enter presses OK with the field not yet left: what OK writes is
    // still within the range.
    for (const auto& Typing : {Typings[0], Typings[3]}) {
        Open();
        Type(Dialog.seTimer, Typing.Typed);
        QTest::keyClick(Dialog.seTimer, Qt::Key_Return);
        EXPECT_EQ(Dialog.result(), mrOk);
        EXPECT_EQ(Fli().TimerInterval(), uint32_t(Typing.Value)) << "typed \"" << Typing.Typed << '"';
    }
}

TEST_F(AniSettings, AMaskedFieldWithARequiredDigitMissingKeepsTheFocus)
{
    const std::vector<std::string> Refused(1, "Invalid input value.  Use escape key to abandon changes");
    TReports Reports;
    Open();
    const QString Duration = Dialog.eDuration->Text();

    Dialog.eLoop->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Dialog.eLoop, Qt::Key_End);
    QTest::keyClick(Dialog.eLoop, Qt::Key_Backspace);
    Tab();
    EXPECT_EQ(QApplication::focusWidget(), Dialog.eLoop);
    EXPECT_EQ(Reports.Messages, Refused);
    EXPECT_EQ(Dialog.eLoop->Text(), "000:00 ");
    EXPECT_EQ(Dialog.eDuration->Text(), Duration);

    // A click on OK is refused the same way and does not press it.
    Reports.Messages.clear();
    QTest::mouseClick(Dialog.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(Reports.Messages, Refused);
    EXPECT_EQ(QApplication::focusWidget(), Dialog.eLoop);
    EXPECT_TRUE(Dialog.isVisible());
    EXPECT_EQ(Fli().SpeedOverride, 0);

    // Escape abandons the change and leaves the dialog open; then the field
    // can be left, and a second Escape is the dialog's Cancel.
    QTest::keyClick(Dialog.eLoop, Qt::Key_Escape);
    EXPECT_EQ(Dialog.eLoop->Text(), "000:000");
    EXPECT_TRUE(Dialog.isVisible());
    Tab();
    EXPECT_EQ(QApplication::focusWidget(), Dialog.eDuration);
    QTest::keyClick(Dialog.eDuration, Qt::Key_Escape);
    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_EQ(Dialog.result(), mrCancel);
    EXPECT_EQ(Reports.Messages, Refused);
}

struct TBadSpeed {
    bool Jiffies;
    const char* Text;
    const char* Message;
};

class AniSettingsBadSpeed : public AniSettings, public testing::WithParamInterface<TBadSpeed> {};

TEST_P(AniSettingsBadSpeed, IsReportedAndChangesNoOtherField)
{
    const TBadSpeed& Case = GetParam();
    FrameLimit = 30;
    TReports Reports;
    Open();
    if (Case.Jiffies)
        Dialog.rbJiffies->setChecked(true);
    const QString Loops = Dialog.eLoop->Text();
    const QString Duration = Dialog.eDuration->Text();

    Type(Dialog.ESpeed, Case.Text);
    Tab();
    EXPECT_EQ(Reports.Messages, std::vector<std::string>(1, Case.Message));
    EXPECT_EQ(EditInterval, 10);
    EXPECT_EQ(EditFrameLimit, 30);
    EXPECT_EQ(Dialog.ESpeed->text(), Case.Text);
    EXPECT_EQ(Dialog.eLoop->Text(), Loops);
    EXPECT_EQ(Dialog.eDuration->Text(), Duration);
}

INSTANTIATE_TEST_SUITE_P(Cases, AniSettingsBadSpeed,
                         testing::Values(TBadSpeed{false, "1:2", "'01:2' is not a valid floating point value"},
                                         TBadSpeed{false, "1.2.3", "'01.2.3' is not a valid floating point value"},
                                         TBadSpeed{true, "150323856", "Invalid floating point operation"}));

// Enter in a field presses OK with the field still focused: the text typed
// there is taken first, as leaving the field would take it, and a text the
// field refuses keeps the dialog open with the field's own message.
struct TEnterCase {
    const char* Name;
    const char* Field;
    const char* Typed;
    const char* Message;  // "" when the dialog closes with OK
    int32_t Override;
    int32_t Limit;
};

void PrintTo(const TEnterCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class AniSettingsEnter : public AniSettings, public testing::WithParamInterface<TEnterCase> {};

TEST_P(AniSettingsEnter, TakesTheTextBeingTyped)
{
    const TEnterCase& Case = GetParam();
    TReports Reports;
    Open();
    auto* Field = Dialog.findChild<QLineEdit*>(Case.Field);
    ASSERT_NE(Field, nullptr);
    Type(Field, Case.Typed);
    QTest::keyClick(Field, Qt::Key_Return);

    const bool Closes = !*Case.Message;
    EXPECT_EQ(Dialog.isVisible(), !Closes);
    EXPECT_EQ(Reports.Messages, Closes ? std::vector<std::string>{} : std::vector<std::string>{Case.Message});
    EXPECT_EQ(Fli().SpeedOverride, Case.Override);
    EXPECT_EQ(FrameLimit, Case.Limit);
    if (!Closes) {
        EXPECT_EQ(QApplication::focusWidget(), Field);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AniSettingsEnter,
    testing::Values(TEnterCase{"Speed", "ESpeed", "25", "", 40, 0},
                    TEnterCase{"Loops", "eLoop", "001:005", "", 10, 25},
                    TEnterCase{"Duration", "eDuration", "00:01.500", "", 10, 150},
                    TEnterCase{"BadSpeed", "ESpeed", "1:2", "'01:2' is not a valid floating point value", 0, 0},
                    TEnterCase{"LoopsMissingADigit", "eLoop", "00100", "Invalid input value.  Use escape key to abandon changes", 0, 0}),
    [](const testing::TestParamInfo<TEnterCase>& Info) { return std::string(Info.param.Name); });

TEST_F(AniSettings, TestTakesTheFocusedFieldsTextToo)
{
    Open();
    Type(Dialog.ESpeed, "25");
    Dialog.BitBtn3->click();  // as a key would press it, the focus staying in the field
    EXPECT_TRUE(TestMode);
    EXPECT_EQ(Fli().SpeedOverride, 40);
    EXPECT_EQ(Fli().State(), FliPlaying);
}

// The refusal's message box is the real one: it takes the focus from the
// dialog and gives it back with the broken text still in the field. Escape
// then goes back to the text from before the change, and the field is left
// with nothing changed.
TEST_F(AniSettings, EscapeAfterTheRealRefusalBoxAbandonsTheChange)
{
    const TApplicationsErrorBox RealBox;
    std::vector<QString> Boxes;
    QTimer Closer;
    QObject::connect(&Closer, &QTimer::timeout, [&] {
        if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            Boxes.push_back(Box->text());
            QTest::keyClick(Box, Qt::Key_Return);
        }
    });
    Closer.start(10);
    FrameLimit = 20;
    Open();
    ASSERT_EQ(Dialog.eLoop->Text(), "001:000");

    Dialog.eLoop->setFocus(Qt::TabFocusReason);
    Dialog.eLoop->setCursorPosition(0);
    QTest::keyClicks(Dialog.eLoop, "00106");
    QTest::keyClick(Dialog.eLoop, Qt::Key_Delete);
    ASSERT_EQ(Dialog.eLoop->Text(), "001:06 ");
    Tab();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Boxes.empty(); }));
    EXPECT_EQ(Boxes, std::vector<QString>({"Invalid input value.  Use escape key to abandon changes"}));
    Dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
    ASSERT_EQ(QApplication::focusWidget(), Dialog.eLoop);

    QTest::keyClick(Dialog.eLoop, Qt::Key_Escape);
    EXPECT_EQ(Dialog.eLoop->Text(), "001:000");
    EXPECT_TRUE(Dialog.isVisible());
    Tab();
    EXPECT_EQ(QApplication::focusWidget(), Dialog.eDuration);
    EXPECT_EQ(EditFrameLimit, 20);
    EXPECT_EQ(Boxes.size(), 1u);
}

// A Test run with a frame limit, played on the hand-moved clock: the main
// window stops it at the limit and shows the dialog again, which shows the
// tried values while the player already has the saved ones back. Then OK
// applies the tried values and Cancel keeps the saved ones.
class AniSettingsTrial : public AniSettings, public testing::WithParamInterface<bool> {};

TEST_P(AniSettingsTrial, EndsAtItsFrameLimitAndReopensWithTheTriedValues)
{
    const bool Confirm = GetParam();
    Dialog.FormShow();
    Dialog.eLoop->SetText("000:003");
    Dialog.eLoopExit();
    Dialog.ESpeed->setText("50");
    Dialog.ESpeedExit();
    Dialog.seTimer->SetValue(5);
    Dialog.cStretch->setChecked(true);
    Dialog.BitBtn3Click();
    Dialog.FormClose();

    ASSERT_EQ(Fli().State(), FliPlaying);
    EXPECT_TRUE(TestMode);
    EXPECT_EQ(FrameLimit, 3);
    EXPECT_EQ(Fli().SpeedOverride, 20);
    EXPECT_EQ(Fli().TimerInterval(), 5u);
    EXPECT_TRUE(Fli().Stretch());
    EXPECT_EQ(SavedFrameLimit, 0);
    EXPECT_EQ(SavedTimerInterval, 1u);
    EXPECT_EQ(SavedSpeedOverride, 0);
    EXPECT_TRUE(SavedLoop);
    EXPECT_FALSE(SavedStretch);

    int Reopenings = 0;
    QTimer::singleShot(0, &Dialog, [&] {
        ++Reopenings;
        EXPECT_TRUE(Dialog.isVisible());
        EXPECT_EQ(Dialog.eLoop->Text(), "000:003");
        EXPECT_EQ(Dialog.ESpeed->text(), "50.0");
        EXPECT_EQ(Dialog.seTimer->Value(), 5);
        EXPECT_TRUE(Dialog.cStretch->isChecked());
        EXPECT_FALSE(TestMode);
        EXPECT_EQ(FrameLimit, 0);
        EXPECT_EQ(Fli().SpeedOverride, 0);
        EXPECT_EQ(Fli().TimerInterval(), 1u);
        EXPECT_FALSE(Fli().Stretch());
        EXPECT_EQ(Fli().State(), FliStopped);
        (Confirm ? Dialog.BitBtn1 : Dialog.BitBtn2)->click();
    });
    for (int Tick = 0; Tick < 100 && Fli().State() != FliStopped; ++Tick) {
        Clock.Advance(20);
        Fli().Timer().Tick();
    }
    EXPECT_EQ(Reopenings, 1);
    EXPECT_FALSE(TestMode);
    EXPECT_EQ(FrameLimit, Confirm ? 3 : 0);
    EXPECT_EQ(Fli().SpeedOverride, Confirm ? 20 : 0);
    EXPECT_EQ(Fli().TimerInterval(), Confirm ? 5u : 1u);
    EXPECT_EQ(Fli().Stretch(), Confirm);
    EXPECT_EQ(Main.Stretch1->isChecked(), Confirm);
}

INSTANTIATE_TEST_SUITE_P(OkAndCancel, AniSettingsTrial, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& Info) { return Info.param ? "Ok" : "Cancel"; });

// A whole trial as the user has it, every dialog shown modally: Test at a
// changed speed (and, for the frame limit, a limit), the trial ended each
// way the main window ends it, the dialog again, Cancel. Cancel keeps the
// settings from before the trial: the animation waits stopped on frame 1,
// plays at its own speed when played again, and the next opening shows
// that speed.
enum class TTrialEnd { KeyPress, FrameLimit, Play, Stop, Click };

std::string TrialEndName(const testing::TestParamInfo<TTrialEnd>& Info)
{
    static const char* const Names[] = {"KeyPress", "FrameLimit", "Play", "Stop", "Click"};
    return Names[int(Info.param)];
}

class AniSettingsTrialEnd : public AniSettings, public testing::WithParamInterface<TTrialEnd> {
protected:
    // Shows the dialog modally and does Act to it once it is up.
    static void WhenShown(TfoAniSettings2& Form, std::function<void()> Act)
    {
        QTimer::singleShot(0, &Form, [&Form, Act = std::move(Act)] {
            Form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
            Act();
        });
    }
    // Ticks 10 ms apart; the frame the player is on then.
    uint16_t PlayFor(int Ticks)
    {
        for (int Tick = 0; Tick < Ticks; ++Tick) {
            Clock.Advance(10);
            Fli().Timer().Tick();
        }
        return Fli().CurrentFrame();
    }
};

TEST_P(AniSettingsTrialEnd, CancelKeepsTheSettingsFromBeforeTheTrial)
{
    const TTrialEnd End = GetParam();
    WhenShown(Dialog, [&] {
        Type(Dialog.ESpeed, "50");  // 20 ms a frame, half the file's speed
        Tab();
        if (End == TTrialEnd::FrameLimit) {
            Type(Dialog.eLoop, "000:003");
            Tab();
        }
        Dialog.BitBtn3->click();
    });
    Main.AnimationOptions1Click();
    ASSERT_TRUE(TestMode);
    ASSERT_EQ(Fli().State(), FliPlaying);
    ASSERT_EQ(Fli().SpeedOverride, 20);

    int Reopenings = 0;
    WhenShown(Dialog, [&] {
        ++Reopenings;
        EXPECT_EQ(Dialog.ESpeed->text(), "50.0");  // the tried speed, shown
        Dialog.BitBtn2->click();
    });
    switch (End) {
    case TTrialEnd::KeyPress:
        QTest::keyClick(&Main, Qt::Key_A);
        break;
    case TTrialEnd::FrameLimit:
        PlayFor(100);
        break;
    case TTrialEnd::Play:
        Main.Play1->trigger();
        break;
    case TTrialEnd::Stop:
        Main.Stop1->trigger();
        break;
    case TTrialEnd::Click:
        Main.FormClick();
        break;
    }
    ASSERT_EQ(Reopenings, 1);

    EXPECT_FALSE(TestMode);
    EXPECT_EQ(FrameLimit, 0);
    EXPECT_EQ(Fli().SpeedOverride, 0);
    EXPECT_EQ(Fli().State(), FliStopped);
    EXPECT_EQ(PlayFor(10), 0) << "still playing after Cancel";
    Main.Play1->trigger();
    EXPECT_EQ(PlayFor(6), 6) << "not at the file's speed";
    Main.Stop1->trigger();

    WhenShown(Dialog, [&] {
        EXPECT_EQ(Dialog.ESpeed->text(), "100.0");
        EXPECT_EQ(Dialog.eLoop->Text(), "000:000");
        Dialog.BitBtn2->click();
    });
    Main.AnimationOptions1Click();
    EXPECT_EQ(Fli().SpeedOverride, 0);
    EXPECT_EQ(Fli().State(), FliStopped);
}

INSTANTIATE_TEST_SUITE_P(Ways, AniSettingsTrialEnd,
                         testing::Values(TTrialEnd::KeyPress, TTrialEnd::FrameLimit, TTrialEnd::Play, TTrialEnd::Stop,
                                         TTrialEnd::Click),
                         TrialEndName);

}  // namespace
