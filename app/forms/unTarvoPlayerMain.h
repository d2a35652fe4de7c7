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
#include "FliPlayerTimer.h"
#include "OpenDialog.h"
#include "ui_unTarvoPlayerMain.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TControlHost;
class TPositionBar;
class QToolButton;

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
    // The same once the event loop runs, with errors going to the error report.
    void OpenAnimationLater(const std::string& FileName);

    // The caption as the window's commands set it.
    const QString& Caption() const { return FCaption; }

    // The client area: the window below its menu bar.
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int Value);
    void SetClientHeight(int Value);

    // How the window asks the user; the defaults run the real dialogs.
    std::function<bool(std::string& FileName)> ExecuteOD;
    std::function<int(const QString& Text)> WarningDlg;
    std::function<int()> ShowAbout;
    std::function<int()> ShowSeekFrame;
    std::function<int()> ShowAniSettings;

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
    void CreateFli();
    void CreatePositionBar();
    void SetUpDialogs();
    void ConnectHandlers();
    void Bind(QAction* Item, void (TfoMain::*Handler)());
    void Bind(QToolButton* Button, void (TfoMain::*Handler)());
    void ShowFirstFrame();
    // Seek Frame's way to a frame, once the number is known.
    void SeekTo(int32_t FrameNo);
    void FitToAnimation();
    void SetPosition(TFliPos Value);
    void SetCaption(const QString& Value);
    void TellFileDamage();
    int MenuBarHeight(int Width) const;
    bool IsOwnSurface(const QPoint& Position) const;

    TControlHost* FHost = nullptr;
    QString FCaption;
    bool FSurfacePressed = false;
    // The damage in the open animation that playback goes on past is told
    // once for each file opened, however often it is played.
    bool FDamageTold = false;
};

extern TfoMain* foMain;
