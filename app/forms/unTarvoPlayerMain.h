#pragma once
// The main window: hosts the player Fli, runs the menu's and the toolbar's
// commands, shows the player's state in its caption, and ends a Test run of
// the settings dialog by showing that dialog again.
//
// The handlers are public and carry the names the menu items and events
// give them, so that tests can run them without a modal loop; the dialogs
// the window asks are reached through replaceable functions for the same
// reason.

#include "FliFileLayout.h"
#include "FliFileWalk.h"
#include "FliPlayerTimer.h"
#include "OpenDialog.h"
#include "unExportAnimation.h"
#include "ui_unTarvoPlayerMain.h"

#include <QMainWindow>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

class TControlHost;
class TExportRun;
class TPictureScroll;
class TfoProperties;
class TPositionBar;
class QToolButton;
class QSettings;

// Globals of the main window.
extern int32_t TrackedFrame;  // the number of the frame on the screen; the caption shows it
extern TFliHeader AniHeader;  // the header as probed when an animation is opened or the window fitted
extern std::string AniName;   // the animation's name in the caption

// The display name of an animation: the file name without drive and
// folders, cut before its first ".".
std::string AniNameOf(const std::string& FileName);

// Which of the player's three events reached FliFliNextFrame.
enum class TFliEventKind { FliEnd, FliNextFrame, FliPaint };

class TfoMain : public QMainWindow, public Ui::TfoMain {
    Q_OBJECT

public:
    explicit TfoMain(QWidget* Parent = nullptr);
    ~TfoMain() override;

    std::unique_ptr<TFliPlayerTimer> Fli;
    TOpenDialog OD;
    // In the toolbar, right of the buttons: where the animation is, and a
    // slider to scrub through it.
    TPositionBar* PositionBar = nullptr;

    // Open Animation from the point where its dialog has chosen FileName;
    // also the way to open a file named at start-up or dropped on the window.
    void OpenAnimation(const std::string& FileName);
    // The same once the event loop runs, with errors going to the error
    // report, for a file named from outside (the command line, a drop):
    // it starts playing, as in other players, unless Paused.
    void OpenAnimationLater(const std::string& FileName, bool Paused = false);

    // The caption as last shown; refreshed by the commands and whenever the
    // player's state or frame changes.
    const QString& Caption() const { return FCaption; }

    // The client area: the window below its menu bar.
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int Value);
    void SetClientHeight(int Value);

    // The zoom: the player's, its check marks, and the window fitted to it
    // when Resize Window is checked.
    void ZoomTo(int32_t Value);
    // Full screen: no menu, no toolbar, the picture at the largest whole
    // zoom that fits, centred on black. Leaving restores the window as it was.
    bool IsFullScreen() const { return FWindowed.has_value(); }
    void SetFullScreen(bool Value);

    // How the window asks the user; the defaults run the real dialogs.
    std::function<bool(std::string& FileName)> ExecuteOD;
    std::function<int(const QString& Text)> WarningDlg;
    std::function<int()> ShowAbout;
    std::function<int()> ShowSeekFrame;
    std::function<int()> ShowAniSettings;
    // A plain message with an OK button.
    std::function<void(const QString& Text)> ShowMessage;
    // Save Frame As and Export Animation: the save dialogs (given the name
    // they suggest), the export dialog (given the animation's frame count),
    // and the message of an export that stopped before its last frame.
    std::function<bool(std::string& FileName)> ExecuteSaveFrameSD;
    std::function<bool(TExportRequest& Request)> ExecuteExportSD;
    std::function<bool(TExportRequest& Request, uint16_t Frames)> ShowExportAnimation;
    std::function<void(const QString& Text)> ExportStoppedDlg;

    // The files opened last, the latest first (File > Open Recent).
    const QStringList& RecentFiles() const { return FRecentFiles; }
    // What the window remembers from one run to the next: the view, the
    // placement, Loop, Resize Window, its place and size, the open
    // dialog's folder and the recent files.
    void LoadSettings(QSettings& Settings);
    void SaveSettings(QSettings& Settings);

    // The export in progress, or none.
    TExportRun* ExportRun() const { return FExportRun; }

    // What the walk over the open file found, once it has run (it runs
    // after the file is shown); nullptr before, and without a file.
    const std::shared_ptr<const TFliFileWalk>& FileWalk() const { return FFileWalk; }
    // The Properties window, once File > Properties has made it.
    TfoProperties* Properties() const;

    // View > Zoom to Fit: the largest whole zoom at which the picture fits
    // the window as it is, at least 1x.
    QAction* ZoomToFit1 = nullptr;
    // The area that shows the picture, with scroll bars when it is larger.
    TPictureScroll* PictureScroll() const { return FScroll; }

public slots:
    void FormCreate();
    void FormDestroy();
    void FormResize();
    void FormKeyPress(QChar Key);
    void FormClick();
    void OpenAnimation1Click();
    void AnimationOptions1Click();
    void Exit1Click();
    void Copy1Click();
    void Left1Click();
    void Right1Click();
    void Center1Click();
    void Stretch1Click();
    void Loop1Click();
    void HideAnimation1Click();
    void ResizeWindow1Click();
    void Play1Click();
    void Stop1Click();
    void Pause1Click();
    void SeekFrame1Click();
    void NextFrame1Click();
    void PrevFrame1Click();
    void About1Click();
    void ActualSize1Click();
    void ZoomIn1Click();
    void ZoomOut1Click();
    void CorrectAspectRatio1Click();
    void FullScreen1Click();
    void ZoomToFit1Click();
    // Keys without a menu item: Space, Home, End, and Escape in full screen.
    void PlayPauseKeyPress();
    void FirstFrameKeyPress();
    void LastFrameKeyPress();
    void LeaveFullScreenKeyPress();
    void SaveFrameAs1Click();
    void ExportAnimation1Click();
    void Properties1Click();
    // Keys and items known from other programs: the speed factor, stepping
    // with "." and ",", the next and previous file of the folder, the
    // recent files.
    void FasterKeyPress();
    void SlowerKeyPress();
    void NormalSpeedKeyPress();
    void StepForwardKeyPress();
    void StepBackKeyPress();
    void NextFile1Click();
    void PreviousFile1Click();
    void ClearRecent1Click();
    void UpdateCaption();
    void PositionBarMouseDown();
    void PositionBarChange(int FrameNo);

public:
    void FliFliNextFrame(TFliPlayerTimer& Sender, uint16_t FrameNo, TFliEventKind Kind);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    void SetUpSpeedButtons();
    void CreateFli();
    void CreatePositionBar();
    void SetUpDialogs();
    void ConnectHandlers();
    void Bind(QAction* Item, void (TfoMain::*Handler)());
    void Bind(QAction* Item, std::function<void()> Handler);
    void CreateViewItems();
    void CreateComfortItems();
    void CreateRecentMenu();
    void FillRecentMenu();
    void OpenRecent(const QString& File);
    // Whether FileName can be opened; when not, the user is told why, in
    // the command line's words ("Cannot open "X": reason.").
    bool OpenableOrTold(const std::string& FileName);
    // A file has been opened: it heads the recent files.
    void FileOpened();
    void SetSpeedStep(int32_t Value);
    void OpenFolderNeighbour(int Direction);
    // A key of the window that runs Handler.
    QAction* AddKey(const char* Name, const QKeySequence& Key, void (TfoMain::*Handler)());
    void Bind(QToolButton* Button, void (TfoMain::*Handler)());
    void ShowFirstFrame();
    void ForgetFile();
    void FitToAnimation();
    // The client area as near Width x Height as the screen allows.
    void FitClientTo(int Width, int Height);
    void CreatePictureScroll();
    // The picture's size on the screen has changed, or whether it always fits.
    void UpdatePictureSize();
    int MinimumClientWidth() const;
    void KeepOnScreen();
    // After a change of the picture's size on the screen.
    void FitZoomedPicture();
    void UpdateViewMarks();
    void EnterFullScreen();
    void LeaveFullScreen();
    // Seek Frame's path once a number is chosen.
    void GoToFrame(int32_t FrameNo);
    void SetPosition(TFliPos Value);
    // What the caption shows, to tell whether it needs rewriting.
    struct TCaptionFacts {
        std::string Name;
        TFliState State;
        int32_t Frame;
        uint16_t Frames;
        bool operator==(const TCaptionFacts&) const = default;
    };
    TCaptionFacts CaptionFacts() const;
    // The frame count of the file loaded; 0 without one.
    uint16_t LoadedFrames() const;
    void RefreshCaption();
    void CaptionMayHaveChanged();
    void SetCaption(const QString& Value);
    void TellFileDamage();
    int MenuBarHeight(int Width) const;
    bool IsOwnSurface(const QPoint& Position) const;
    void SetUpExportDialogs();
    void ExportEnded();
    // The walk over the open file, on a thread of FWalkers; the walk of a
    // file opened since is dropped.
    void WalkFileLater();
    // The running walk, if any, ends at its next frame: its findings are
    // no longer wanted.
    void StopWalk();
    void FileWalked(std::shared_ptr<const TFliFileWalk> Walk);
    void DeliverWalk(uint64_t Generation, std::shared_ptr<const TFliFileWalk> Walk);
    // Checks the frames' data of the file walked, once, while Properties
    // is open.
    void CheckFramesLater();
    uint64_t FCheckedGeneration = 0;

    TControlHost* FHost = nullptr;
    TPictureScroll* FScroll = nullptr;
    QString FCaption;
    QString FStartUpCaption;  // the one that names no file
    QTimer FCaptionRefresh;
    TCaptionFacts FCaptionShows;
    bool FSurfacePressed = false;
    // The damage in the open animation that playback goes on past is told
    // once for each file opened, however often it is played.
    bool FDamageTold = false;
    std::vector<QAction*> FZoomItems;  // 1x ... 8x
    QMenu* FOpenRecent = nullptr;
    QStringList FRecentFiles;
    // The folders Save Frame As and Export Animation last wrote to ("" for
    // none yet: they suggest the animation's own folder).
    QString FSaveFolder;
    QString FExportFolder;
    QAction* FLeaveFullScreenKey = nullptr;
    // While full screen: the window as it was, to go back to.
    struct TWindowed {
        QByteArray Geometry;
        Qt::WindowStates State;
        QSize Size;
        bool Fitted = false;
        TFliPos Pos = FliLeft;
        QFrame::Shape PanelShape = QFrame::NoFrame;
        QPalette PanelPalette;
    };
    std::optional<TWindowed> FWindowed;
    // The size the window returns to from full screen, until it is back:
    // neither change of size is the user's.
    std::optional<QSize> FReturnSize;
    TExportRun* FExportRun = nullptr;
    std::shared_ptr<const TFliFileWalk> FFileWalk;
    std::atomic<uint64_t> FWalkGeneration = 0;
    std::stop_source FWalkStop;
    QPointer<TfoProperties> FProperties;
    // Last, so that it is the first to go: it waits for a walk still running.
    QThreadPool FWalkers;
};

extern TfoMain* foMain;
