// The main window's comforts: settings remembered in a file of the test's
// own, File > Open Recent, the next and previous file of the folder, the
// speed keys measured by the frames' due times, and the keys known from
// other programs.

#include "AppGlobalsReset.h"
#include "FlicWriter.h"
#include "HandDrivenTimers.h"
#include "PlayerHarness.h"
#include "PositionBar.h"
#include "TestDoubles.h"
#include "Timer.h"
#include "unTarvoPlayerMain.h"

#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using playertest::SolidFrames;

constexpr int ClipFrames = 12;

// Main windows on hand-driven timers; messages are collected, not shown.
class Comforts : public testing::Test {
protected:
    Comforts() { ResetWindowGlobals(); }
    ~Comforts() override { foMain = nullptr; }

    std::unique_ptr<TfoMain> NewWindow()
    {
        auto Window = std::make_unique<TfoMain>();
        Window->ShowMessage = [this](const QString& Text) { Messages.push_back(Text); };
        Window->WarningDlg = [](const QString&) { return int(mrCancel); };
        foMain = Window.get();
        return Window;
    }
    std::string Animation(const std::string& Name, uint32_t Speed = 50)
    {
        const std::string File = Scratch.File(Name);
        flic::WriteFile(File, flic::Build(SolidFrames(ClipFrames, Speed, FlcMagic, 64, 30)));
        return File;
    }
    QSettings Settings() { return QSettings(QString::fromStdString(Scratch.File("settings.ini")), QSettings::IniFormat); }
    static QStringList Texts(const QList<QAction*>& Actions)
    {
        QStringList Result;
        for (const QAction* Action : Actions)
            Result << (Action->isSeparator() ? QStringLiteral("-") : Action->text());
        return Result;
    }

    THandDrivenTimers HandDriven;
    TManualClock Clock;
    TScratchFolder Scratch;
    std::vector<QString> Messages;
};

// Remembered settings --------------------------------------------------------------------

TEST_F(Comforts, ASecondWindowStartsWithWhatTheFirstLeft)
{
    const std::string Clip = Animation("clip.flc");
    {
        auto First = NewWindow();
        First->show();
        First->OpenAnimation(Clip);
        First->ZoomTo(3);
        First->CorrectAspectRatio1Click();
        First->Center1Click();
        First->Stretch1Click();
        First->Loop1Click();
        First->setGeometry(40, 50, 500, 400);  // unchecks Resize Window
        First->OD.SetDirectory(QString::fromStdString(Scratch.Path()));
        First->Fli->SpeedOverride = 7;  // set for the file: not remembered
        auto Stored = Settings();
        First->SaveSettings(Stored);
    }
    ResetWindowGlobals();
    auto Second = NewWindow();
    auto Stored = Settings();
    Second->LoadSettings(Stored);
    Second->show();
    EXPECT_EQ(Second->Fli->Zoom(), 3);
    EXPECT_TRUE(Second->Fli->CorrectAspect());
    EXPECT_EQ(Second->Fli->FliPos(), FliCentre);
    EXPECT_TRUE(Second->Center1->isChecked());
    EXPECT_FALSE(Second->Left1->isChecked());
    EXPECT_TRUE(Second->Fli->Stretch());
    EXPECT_TRUE(Second->Stretch1->isChecked());
    EXPECT_FALSE(Second->Fli->Loop);
    EXPECT_FALSE(Second->Loop1->isChecked());
    EXPECT_FALSE(Second->ResizeWindow1->isChecked());
    EXPECT_EQ(Second->geometry(), QRect(40, 50, 500, 400));
    EXPECT_EQ(Second->OD.Directory(), QString::fromStdString(Scratch.Path()));
    EXPECT_EQ(Second->RecentFiles(), QStringList{QString::fromStdString(Clip)});
    EXPECT_EQ(Second->Fli->SpeedOverride, 0);
}

TEST_F(Comforts, NoSettingsOrNonsenseStartAsTheDefaultsAndAPlaceOffTheScreensIsNotTaken)
{
    auto Fresh = NewWindow();
    {
        auto Stored = Settings();
        Stored.setValue("window/geometry", QRect(5000, 4000, 400, 300));
        Stored.setValue("view/zoom", 99);
        Stored.setValue("view/position", "sideways");
        Stored.setValue("view/stretch", "no");
    }
    auto Loaded = NewWindow();
    auto Stored = Settings();
    Loaded->LoadSettings(Stored);
    for (TfoMain* Window : {Fresh.get(), Loaded.get()}) {
        EXPECT_EQ(Window->pos(), QPoint(185, 97));
        EXPECT_EQ(Window->size(), Fresh->size());
        // A zoom beyond the largest is the largest.
        EXPECT_EQ(Window->Fli->Zoom(), Loaded.get() == Window ? TFliPlayerTimer::MaxZoom : 1);
        EXPECT_FALSE(Window->Fli->CorrectAspect());
        EXPECT_EQ(Window->Fli->FliPos(), FliLeft);
        EXPECT_FALSE(Window->Fli->Stretch());
        EXPECT_TRUE(Window->ResizeWindow1->isChecked());
        EXPECT_TRUE(Window->Fli->Loop);
        EXPECT_TRUE(Window->RecentFiles().isEmpty());
    }
}

// Open Recent --------------------------------------------------------------------------------

TEST_F(Comforts, OpenRecentListsTheLastTenFilesLatestFirstEachOnce)
{
    auto Main = NewWindow();
    QMenu* Recent = Main->findChild<QMenu*>("OpenRecent1");
    ASSERT_NE(Recent, nullptr);
    EXPECT_FALSE(Recent->menuAction()->isEnabled());
    std::vector<std::string> Files;
    for (int I = 1; I <= 12; ++I)
        Files.push_back(Animation("clip" + std::to_string(I) + ".flc"));
    for (const std::string& File : Files)
        Main->OpenAnimation(File);
    Main->OpenAnimation(Files[5]);  // clip6 again: to the top, not twice
    QStringList Expected;
    for (int I : {6, 12, 11, 10, 9, 8, 7, 5, 4, 3})
        Expected << QString::fromStdString(Scratch.File("clip" + std::to_string(I) + ".flc"));
    EXPECT_EQ(Main->RecentFiles(), Expected);
    EXPECT_TRUE(Recent->menuAction()->isEnabled());
    const QStringList Items = Texts(Recent->actions());
    ASSERT_EQ(Items.size(), 12);
    EXPECT_EQ(Items.front(), "&1 clip6.flc");
    EXPECT_EQ(Items[9], "1&0 clip3.flc");
    EXPECT_EQ(Items.mid(10), QStringList({"-", "Clear &Menu"}));

    // Choosing an item opens its file.
    Recent->actions()[2]->trigger();
    EXPECT_EQ(AniName, "clip11");
    EXPECT_EQ(Main->RecentFiles().front(), Expected[2]);

    Main->findChild<QAction*>("ClearRecent1")->trigger();
    EXPECT_TRUE(Main->RecentFiles().isEmpty());
    EXPECT_FALSE(Recent->menuAction()->isEnabled());
    EXPECT_EQ(Texts(Recent->actions()), QStringList({"-", "Clear &Menu"}));
}

// In the words a name from the command line gets.
TEST_F(Comforts, ARecentFileGoneSinceIsDroppedWhenChosenWithTheMessage)
{
    const struct {
        const char* Why;
        bool Folder;  // replaced by a folder of its name, else removed
    } Cases[] = {{"No such file or directory", false}, {"Is a directory", true}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Why);
        Messages.clear();
        const std::string Kept = Animation("kept.flc");
        const std::string Gone = Animation("gone.flc");
        auto Main = NewWindow();
        Main->ClearRecent1Click();
        Main->OpenAnimation(Kept);
        Main->OpenAnimation(Gone);
        Main->Stop1Click();
        std::filesystem::remove(Gone);
        if (Case.Folder)
            std::filesystem::create_directory(Gone);
        QMenu* Recent = Main->findChild<QMenu*>("OpenRecent1");
        Recent->actions().front()->trigger();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages.front(), QString("Cannot open \"%1\": %2.").arg(QString::fromStdString(Gone), Case.Why));
        EXPECT_EQ(Main->RecentFiles(), QStringList{QString::fromStdString(Kept)});
        EXPECT_EQ(Texts(Recent->actions()).front(), "&1 kept.flc");
        std::filesystem::remove(Gone);
    }
}

// The next and previous file of the folder ---------------------------------------------------

TEST_F(Comforts, PageDownAndPageUpGoThroughTheFolderInNaturalOrderAndStopAtTheEnds)
{
    for (const char* Name : {"clip10.fli", "clip2.FLC", "clip1.flc", "b.flc"})
        Animation(Name);
    flic::WriteFile(Scratch.File("notes.txt"), {'x'});
    std::filesystem::create_directory(Scratch.File("folder.flc"));
    auto Main = NewWindow();
    Main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
    Main->ZoomTo(2);
    Main->OpenAnimation(Scratch.File("clip1.flc"));
    const auto Key = [&](Qt::Key Pressed) { QTest::keyClick(Main.get(), Pressed); };

    const char* const Forward[] = {"clip2", "clip10", "clip10"};
    for (const char* Name : Forward) {
        Key(Qt::Key_PageDown);
        EXPECT_EQ(AniName, Name);
    }
    EXPECT_TRUE(Main->Caption().startsWith("Tarvo Play - clip10(")) << Main->Caption().toStdString();
    EXPECT_EQ(Main->Fli->Zoom(), 2);
    const char* const Back[] = {"clip2", "clip1", "b", "b"};
    for (const char* Name : Back) {
        Key(Qt::Key_PageUp);
        EXPECT_EQ(AniName, Name);
    }
    Main->findChild<QAction*>("NextFile1")->trigger();
    EXPECT_EQ(AniName, "clip1");
    EXPECT_TRUE(Messages.empty());
}

TEST_F(Comforts, TheFolderIsReadAnewAndTheOpenFileNeedNotBeThereAnyMore)
{
    for (const char* Name : {"a1.flc", "a2.flc", "a5.flc"})
        Animation(Name);
    auto Main = NewWindow();
    Main->OpenAnimation(Scratch.File("a2.flc"));
    Main->Play1Click();
    Animation("a3.flc");
    Main->NextFile1Click();
    EXPECT_EQ(AniName, "a3");
    // Playing goes on in the next file.
    EXPECT_EQ(Main->Fli->State(), FliPlaying);
    std::filesystem::remove(Scratch.File("a3.flc"));
    Main->NextFile1Click();
    EXPECT_EQ(AniName, "a5");
    Main->PreviousFile1Click();
    EXPECT_EQ(AniName, "a2");

    // Before any file, nothing happens.
    auto Empty = NewWindow();
    Empty->NextFile1Click();
    Empty->PreviousFile1Click();
    EXPECT_TRUE(Empty->Fli->FileName().empty());
}

// Speed keys -----------------------------------------------------------------------------------

// The tick counts at which a playing window shows its next Count frames,
// its timer ticking every millisecond.
std::vector<uint32_t> FrameTimes(TfoMain& Main, TManualClock& Clock, int Count)
{
    std::vector<uint32_t> Times;
    uint16_t Shown = Main.Fli->CurrentFrame();
    for (int Tick = 0; Tick < 2000 && int(Times.size()) < Count; ++Tick) {
        Clock.Advance(1);
        Main.Fli->Timer().Tick();
        if (Main.Fli->CurrentFrame() != Shown) {
            Shown = Main.Fli->CurrentFrame();
            Times.push_back(Clock.Now());
        }
    }
    return Times;
}

std::vector<uint32_t> Gaps(const std::vector<uint32_t>& Times)
{
    std::vector<uint32_t> Result;
    for (size_t I = 1; I < Times.size(); ++I)
        Result.push_back(Times[I] - Times[I - 1]);
    return Result;
}

TEST_F(Comforts, BracketsPlayTwiceAndHalfAsFastAndBackspaceAtTheFilesOwnSpeed)
{
    auto Main = NewWindow();
    Main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
    Main->OpenAnimation(Animation("clip.flc", 40));
    Main->Play1Click();
    const TFrameCounter* Counter = Main->PositionBar->Counter();
    const auto Key = [&](Qt::Key Pressed) { QTest::keyClick(Main.get(), Pressed); };

    Key(Qt::Key_BracketRight);
    FrameTimes(*Main, Clock, 1);  // the frame due at the old speed
    EXPECT_EQ(Gaps(FrameTimes(*Main, Clock, 4)), std::vector<uint32_t>(3, 20));
    EXPECT_TRUE(Counter->text().endsWith(" · ×2")) << Counter->text().toStdString();

    Key(Qt::Key_BracketLeft);
    Key(Qt::Key_BracketLeft);
    FrameTimes(*Main, Clock, 1);
    EXPECT_EQ(Gaps(FrameTimes(*Main, Clock, 4)), std::vector<uint32_t>(3, 80));
    EXPECT_TRUE(Counter->text().endsWith(" · ×1/2")) << Counter->text().toStdString();

    Key(Qt::Key_Backspace);
    FrameTimes(*Main, Clock, 1);
    EXPECT_EQ(Gaps(FrameTimes(*Main, Clock, 4)), std::vector<uint32_t>(3, 40));
    // The counter follows playback once a second; the factor goes at once.
    EXPECT_FALSE(Counter->text().contains(QStringLiteral("×"))) << Counter->text().toStdString();
    // The settings the dialog shows are untouched.
    EXPECT_EQ(Main->Fli->SpeedOverride, 0);
    EXPECT_EQ(Main->Fli->FrameInterval(), 40);
}

TEST_F(Comforts, TheSpeedGoesFromAnEighthToEightTimesAsTheFrameTimeAllows)
{
    auto Main = NewWindow();
    Main->OpenAnimation(Animation("clip.flc", 40));
    for (int I = 0; I < 5; ++I)
        Main->FasterKeyPress();
    EXPECT_EQ(Main->Fli->SpeedStep(), 3);
    for (int I = 0; I < 8; ++I)
        Main->SlowerKeyPress();
    EXPECT_EQ(Main->Fli->SpeedStep(), -3);
    EXPECT_TRUE(Main->PositionBar->Counter()->text().endsWith(" · ×1/8"));
    Main->NormalSpeedKeyPress();
    // Frames 3 ms apart can be shown at most twice as fast with a timer of 1 ms...
    Main->Fli->SpeedOverride = 3;
    for (int I = 0; I < 3; ++I)
        Main->FasterKeyPress();
    EXPECT_EQ(Main->Fli->SpeedStep(), 1);
    // ... and not faster at all with a timer of 2 ms.
    Main->NormalSpeedKeyPress();
    Main->Fli->SetTimerInterval(2);
    Main->FasterKeyPress();
    EXPECT_EQ(Main->Fli->SpeedStep(), 0);
}

// Keys known from other programs ---------------------------------------------------------------

TEST_F(Comforts, CtrlOOpensCtrlQQuitsAndTheCommandsMenuShowsItsKeys)
{
    auto Main = NewWindow();
    Main->show();
    Main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
    int Asked = 0;
    Main->ExecuteOD = [&](std::string&) {
        ++Asked;
        return false;
    };
    QTest::keyClick(Main.get(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(Main.get(), Qt::Key_F3);
    EXPECT_EQ(Asked, 2);

    const struct {
        QAction* Item;
        Qt::Key Key;
    } Shown[] = {{Main->Pause1, Qt::Key_Space},
                 {Main->NextFrame1, Qt::Key_Right},
                 {Main->PrevFrame1, Qt::Key_Left},
                 {Main->findChild<QAction*>("FirstFrameKey"), Qt::Key_Home},
                 {Main->findChild<QAction*>("LastFrameKey"), Qt::Key_End}};
    for (const auto& Expected : Shown) {
        EXPECT_TRUE(Main->Commands1->actions().contains(Expected.Item)) << Expected.Item->text().toStdString();
        EXPECT_EQ(Expected.Item->shortcut(), QKeySequence(Expected.Key)) << Expected.Item->text().toStdString();
    }

    QTest::keyClick(Main.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(Main->isVisible());
}

TEST_F(Comforts, PeriodAndCommaPauseAndStepAFrame)
{
    auto Main = NewWindow();
    Main->show();
    Main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
    Main->OpenAnimation(Animation("clip.flc"));
    Main->Play1Click();
    FrameTimes(*Main, Clock, 4);
    const uint16_t Playing = Main->Fli->CurrentFrame();
    QTest::keyClick(Main.get(), Qt::Key_Period);
    EXPECT_EQ(Main->Fli->State(), FliPaused);
    EXPECT_EQ(Main->Fli->CurrentFrame(), Playing + 1);
    QTest::keyClick(Main.get(), Qt::Key_Comma);
    QTest::keyClick(Main.get(), Qt::Key_Comma);
    EXPECT_EQ(Main->Fli->State(), FliPaused);
    EXPECT_EQ(Main->Fli->CurrentFrame(), Playing - 1);
    // Paused, the timer moves nothing on.
    FrameTimes(*Main, Clock, 1);
    EXPECT_EQ(Main->Fli->CurrentFrame(), Playing - 1);
}

}  // namespace
