#include "unTarvoPlayerMain.h"

#include "AppGlobals.h"
#include "AppResources.h"
#include "ControlHost.h"
#include "ErrorReport.h"
#include "Exceptions.h"
#include "FileSystem.h"
#include "FindingText.h"
#include "MessageDlg.h"
#include "ModalForm.h"
#include "PositionBar.h"
#include "unAboutTarvo.h"
#include "unAniSettings2.h"
#include "unProperties.h"
#include "unSeekFrame.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

TfoMain* foMain = nullptr;

int32_t TrackedFrame = 1;
TFliHeader AniHeader;
std::string AniName;

std::string AniNameOf(const std::string& FileName)
{
    const std::string Name = ExtractFileName(FileName);
    return Name.substr(0, Name.find('.'));
}

TfoMain::TfoMain(QWidget* Parent) : QMainWindow(Parent), OD(this)
{
    setupUi(this);
    InitAppResources();
    // Errors that carry a record of what was found are told in the
    // program's words.
    SetErrorWords(ErrorText);
    setWindowIcon(ApplicationIcon());
    SetUpSpeedButtons();
    FCaption = FStartUpCaption = windowTitle();
    FCaptionRefresh.setSingleShot(true);
    FCaptionRefresh.setInterval(0);
    connect(&FCaptionRefresh, &QTimer::timeout, this, &TfoMain::RefreshCaption);

    CreateFli();
    CreatePositionBar();
    SetUpDialogs();
    SetUpExportDialogs();
    ConnectHandlers();
    CreateViewItems();
    CreateComfortItems();

    // Never so narrow that a toolbar button is cut off or the menu bar
    // folds items away; fitting to a small animation leaves the area wider
    // than the frame, and the player places the frame in it.
    setMinimumWidth(MinimumClientWidth());
    // The window's first client area: the toolbar over the 325 x 205 animation panel.
    resize(325, MenuBarHeight(325) + 229);
    move(185, 97);
    setAcceptDrops(true);
    // Key preview: the window sees every key typed in it before its controls do.
    qApp->installEventFilter(this);
    FormCreate();
    // What the design-time caption stands for: no animation, stopped.
    FCaptionShows = CaptionFacts();
}

TfoMain::~TfoMain()
{
    // A walk still running ends at its next frame, so that the window need
    // not wait for it to read the rest of a large file.
    StopWalk();
    qApp->removeEventFilter(this);
    // It reads the player and watches the picture: it goes before them.
    delete FProperties;
    FormDestroy();
}

void TfoMain::SetUpSpeedButtons()
{
    // Each button shows its picture and, as its tooltip, the caption of the
    // menu item that runs the same command.
    const struct {
        QToolButton* Button;
        const char* Glyph;
        QAction* Item;
    } Buttons[] = {
        {SpeedButton4, "stepback", PrevFrame1}, {SpeedButton1, "play", Play1},
        {SpeedButton5, "pause", Pause1},        {SpeedButton3, "stop", Stop1},
        {SpeedButton2, "stepforward", NextFrame1},
    };
    for (const auto& Speed : Buttons) {
        Speed.Button->setIcon(SpeedButtonGlyph(QLatin1String(Speed.Glyph)));
        Speed.Button->setToolTip(Speed.Item->toolTip());  // the caption without its "&"
    }
}

void TfoMain::CreateFli()
{
    Fli = std::make_unique<TFliPlayerTimer>();
    Fli->SetAlign(TAlign::alClient);
    Fli->AutoSize = false;
    Fli->SetStretch(false);
    Fli->Loop = true;
    Fli->SetFliPos(FliLeft);
    Fli->SpeedOverride = 0;
    Fli->SetTimerInterval(1);
    Fli->OnFliEnd = [this](TFliPlayerTimer& Sender, uint16_t FrameNo) {
        FliFliNextFrame(Sender, FrameNo, TFliEventKind::FliEnd);
    };
    Fli->OnFliNextFrame = [this](TFliPlayerTimer& Sender, uint16_t FrameNo) {
        FliFliNextFrame(Sender, FrameNo, TFliEventKind::FliNextFrame);
    };
    Fli->OnFliPaint = [this](TFliPlayerTimer& Sender, uint16_t FrameNo) {
        FliFliNextFrame(Sender, FrameNo, TFliEventKind::FliPaint);
    };
    // The player also stops on its own, in a tick or inside a command.
    Fli->OnStateChange = [this] { CaptionMayHaveChanged(); };

    FHost = new TControlHost(AniPanel);
    FHost->setObjectName(QStringLiteral("FliHost"));
    FHost->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    FHost->SetControl(Fli.get());
    CreatePictureScroll();
}

void TfoMain::CreatePositionBar()
{
    // Right of the last button, as high as the buttons.
    const QRect LastButton = SpeedButton2->geometry();
    PositionBar = new TPositionBar(ButtonPanel, LastButton.right() + 1 + 8, LastButton.top(), LastButton.height());
    connect(PositionBar, &TPositionBar::MouseDown, this,
            [this] { RunReportingErrors([this] { PositionBarMouseDown(); }); });
    connect(PositionBar, &TPositionBar::Change, this,
            [this](int FrameNo) { RunReportingErrors([this, FrameNo] { PositionBarChange(FrameNo); }); });
}

void TfoMain::SetUpDialogs()
{
    OD.Title = QStringLiteral("Open Animation");
    OD.DefaultExt = QStringLiteral("Fli");
    OD.Filter = QStringLiteral(
        "Fli & Flc Files (*.fli; *.flc)|*.fli; *.flc|Fli Files (*.fli)|*.fli|Flc Files (*.flc)|*.flc|"
        "All files (*.*)|*.*");
    ExecuteOD = [this](std::string& FileName) {
        if (!OD.Execute())
            return false;
        FileName = OD.FileName;
        return true;
    };
    WarningDlg = [this](const QString& Text) {
        return MessageDlg(this, Text, TMsgDlgType::mtWarning, QMessageBox::Yes | QMessageBox::Cancel);
    };
    ShowMessage = [this](const QString& Text) {
        MessageDlg(this, Text, TMsgDlgType::mtWarning, QMessageBox::Ok);
    };
    ShowAbout = [] { return foAbout->ShowModal(); };
    ShowSeekFrame = [] { return foSeekFrame->ShowModal(); };
    ShowAniSettings = [] { return foAniSettings2->ShowModal(); };
}

void TfoMain::ConnectHandlers()
{
    Bind(OpenAnimation1, &TfoMain::OpenAnimation1Click);
    Bind(AnimationOptions1, &TfoMain::AnimationOptions1Click);
    Bind(Exit1, &TfoMain::Exit1Click);
    Bind(Copy1, &TfoMain::Copy1Click);
    Bind(Left1, &TfoMain::Left1Click);
    Bind(Right1, &TfoMain::Right1Click);
    Bind(Center1, &TfoMain::Center1Click);
    Bind(Stretch1, &TfoMain::Stretch1Click);
    Bind(Loop1, &TfoMain::Loop1Click);
    Bind(HideAnimation1, &TfoMain::HideAnimation1Click);
    Bind(ResizeWindow1, &TfoMain::ResizeWindow1Click);
    Bind(Play1, &TfoMain::Play1Click);
    Bind(SpeedButton1, &TfoMain::Play1Click);
    Bind(Stop1, &TfoMain::Stop1Click);
    Bind(SpeedButton3, &TfoMain::Stop1Click);
    Bind(Pause1, &TfoMain::Pause1Click);
    Bind(SpeedButton5, &TfoMain::Pause1Click);
    Bind(SeekFrame1, &TfoMain::SeekFrame1Click);
    Bind(NextFrame1, &TfoMain::NextFrame1Click);
    Bind(SpeedButton2, &TfoMain::NextFrame1Click);
    Bind(PrevFrame1, &TfoMain::PrevFrame1Click);
    Bind(SpeedButton4, &TfoMain::PrevFrame1Click);
    Bind(About1, &TfoMain::About1Click);
    Bind(SaveFrameAs1, &TfoMain::SaveFrameAs1Click);
    Bind(ExportAnimation1, &TfoMain::ExportAnimation1Click);
    Bind(Properties1, &TfoMain::Properties1Click);
}

// A command's errors go to the application's error report, and the
// program goes on.
void TfoMain::Bind(QAction* Item, void (TfoMain::*Handler)())
{
    Bind(Item, [this, Handler] { (this->*Handler)(); });
}

void TfoMain::Bind(QAction* Item, std::function<void()> Handler)
{
    connect(Item, &QAction::triggered, this, [Item, Handler = std::move(Handler)] {
        // A check mark is its handler's to set: undo the toggle Qt made.
        if (Item->isCheckable()) {
            const QSignalBlocker Quiet(Item);
            Item->setChecked(!Item->isChecked());
        }
        RunReportingErrors(Handler);
    });
}

void TfoMain::Bind(QToolButton* Button, void (TfoMain::*Handler)())
{
    connect(Button, &QToolButton::clicked, this,
            [this, Handler] { RunReportingErrors([this, Handler] { (this->*Handler)(); }); });
}

void TfoMain::FormCreate()
{
    TrackedFrame = 1;
}

void TfoMain::FormDestroy()
{
    // The player goes first, before anything it paints on.
    if (FHost)
        FHost->SetControl(nullptr);
    Fli->OnStateChange = nullptr;
    Fli.reset();
}

// Opening an animation ---------------------------------------------------

void TfoMain::OpenAnimation1Click()
{
    Fli->SetAlign(TAlign::alClient);
    std::string FileName;
    if (!ExecuteOD(FileName))
        return;
    OpenAnimation(FileName);
}

void TfoMain::OpenAnimation(const std::string& FileName)
{
    Fli->SpeedOverride = 0;
    AnimationOptions1->setEnabled(false);
    Fli->SetFileName(FileName);
    AniName = AniNameOf(Fli->FileName());
    bool Accepted = false;
    try {
        Accepted = TFliPlayerTimer::IsFliFile(Fli->FileName(), AniHeader) ||
                   WarningDlg(QStringLiteral("File not a true Fli file. Must it still be loaded?")) == mrYes;
        // A file the player cannot show (a picture too large, a read error)
        // is no more loaded than one refused.
        if (Accepted)
            ShowFirstFrame();
    } catch (...) {
        ForgetFile();
        throw;
    }
    if (!Accepted) {
        ForgetFile();
        return;
    }
    UpdatePictureSize();
    TrackedFrame = 1;
    // Fitting unchecks Resize Window through FormResize; it is checked again below.
    FitToAnimation();
    ResizeWindow1->setChecked(true);
    AnimationOptions1->setEnabled(true);
    HideAnimation1->setChecked(false);
    Fli->SetVisible(true);

    // A new animation ends any Test run and starts from its own settings.
    FrameLimit = 0;
    FramesShown = 0;
    SavedFrameLimit = FrameLimit;
    SavedTimerInterval = Fli->TimerInterval();
    SavedLoop = Fli->Loop;
    SavedStretch = Fli->Stretch();
    SavedSpeedOverride = Fli->SpeedOverride;
    TestMode = false;
    RefreshCaption();
    WalkFileLater();
    FileOpened();
}

void TfoMain::ForgetFile()
{
    // A file refused or unreadable is not loaded: the player is left with
    // no file, and the caption and the position bar say so as at start-up.
    Fli->SetFileName({});
    AniName.clear();
    UpdatePictureSize();
    TrackedFrame = 1;
    SetCaption(FStartUpCaption);
    FCaptionShows = CaptionFacts();
    PositionBar->Show(TrackedFrame, LoadedFrames());
    WalkFileLater();
}

uint16_t TfoMain::LoadedFrames() const
{
    // The player keeps the header of a file it could not show.
    return Fli->FileName().empty() ? uint16_t(0) : Fli->Header().Frames;
}

void TfoMain::ShowFirstFrame()
{
    FDamageTold = false;
    // Damage that keeps frame 1 off the screen is told, and the opening goes
    // on: the window is fitted to the header and the options are enabled, as
    // for any file the user chose to load. A read error still ends it.
    try {
        if (!Fli->ShowFrame(1) && FileExists(Fli->FileName()) && Fli->Header().Frames == 0)
            ReportError("Frame 1 cannot be shown: the file's header says the animation has no frames.");
    } catch (const EFliDamaged& Error) {
        ReportException(Error);
    }
}

void TfoMain::OpenAnimationLater(const std::string& FileName, bool Paused)
{
    QTimer::singleShot(0, this, [this, FileName, Paused] {
        // A name from outside that cannot be opened is told why, in the
        // command line's words; the open command's question whether to load
        // a file that is no FLIC file would not make sense for it.
        if (!OpenableOrTold(FileName))
            return;
        RunReportingErrors([&] {
            OpenAnimation(FileName);
            // Not when the file was refused, or its open went wrong.
            if (!Paused && !Fli->FileName().empty())
                Play1Click();
        });
    });
}

bool TfoMain::OpenableOrTold(const std::string& FileName)
{
    const std::string Problem = OpenProblem(FileName);
    if (!Problem.empty())
        ShowMessage(QStringLiteral("Cannot open \"%1\": %2.")
                        .arg(QFile::decodeName(FileName.c_str()), QString::fromStdString(Problem)));
    return Problem.empty();
}

// The window's size -------------------------------------------------------

int TfoMain::MenuBarHeight(int Width) const
{
    // As the window's layout places the menu bar: a bar that wraps its
    // items is taller in a narrow window.
    const int ForWidth = MMenu->heightForWidth(Width);
    return ForWidth > 0 ? ForWidth : MMenu->sizeHint().height();
}

int TfoMain::MinimumClientWidth() const
{
    // The toolbar's buttons with the margin before the first repeated after
    // the last, and the menu bar with all its items on one line (its size
    // hint, whatever its width now).
    const QRect Buttons = ButtonPanel->childrenRect();
    return std::max(Buttons.left() + Buttons.right() + 1, MMenu->sizeHint().width());
}

int TfoMain::ClientWidth() const
{
    return width();
}

int TfoMain::ClientHeight() const
{
    return height() - MenuBarHeight(width());
}

void TfoMain::SetClientHeight(int Value)
{
    resize(width(), MenuBarHeight(width()) + Value);
}

void TfoMain::SetClientWidth(int Value)
{
    const int Height = ClientHeight();
    // The width the window will take, within its own bounds.
    const int Width = std::clamp(Value, minimumWidth(), std::max(minimumWidth(), maximumWidth()));
    resize(Width, MenuBarHeight(Width) + Height);
}

void TfoMain::FitToAnimation()
{
    // Full screen keeps the screen; the window it returns to stays as it was.
    if (IsFullScreen())
        return;
    // The 4 pixels are the two sides of AniPanel's border: Fli, filling the
    // panel, gets exactly the frame's size (as zoomed).
    const TPictureScale Picture = Fli->ScaleOf(AniHeader);
    FitClientTo(Picture.Width + 4, Picture.Height + 4 + ButtonPanel->height());
}

void TfoMain::KeepOnScreen()
{
    // A picture larger than the screen gets scroll bars, as in a window the
    // user made smaller: the window, its frame included, stays within the
    // screen's free area, where every part of it can be reached.
    const QScreen* Screen = screen();
    if (!Screen)
        return;
    const QRect Area = Screen->availableGeometry();
    const QSize Border = frameGeometry().size() - size();
    const QSize Fitted = size().boundedTo(Area.size() - Border);
    if (Fitted != size())
        resize(Fitted);
    const QRect Outer = frameGeometry();
    const int X = std::clamp(Outer.x(), Area.left(), std::max(Area.left(), Area.right() + 1 - Outer.width()));
    const int Y = std::clamp(Outer.y(), Area.top(), std::max(Area.top(), Area.bottom() + 1 - Outer.height()));
    if (QPoint(X, Y) != Outer.topLeft())
        move(X, Y);
}

void TfoMain::resizeEvent(QResizeEvent* Event)
{
    QMainWindow::resizeEvent(Event);
    // Going full screen and coming back is not the user resizing the window.
    if (FReturnSize && Event->size() == *FReturnSize) {
        FReturnSize.reset();
        return;
    }
    if (IsFullScreen())
        return;
    // The first size a window gets when it is shown is no change of size.
    if (Event->oldSize().isValid() && Event->oldSize() != Event->size())
        FormResize();
}

void TfoMain::FormResize()
{
    ResizeWindow1->setChecked(false);
}

void TfoMain::ResizeWindow1Click()
{
    if (!TFliPlayerTimer::IsFliFile(Fli->FileName(), AniHeader))
        return;
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    FitToAnimation();
    ResizeWindow1->setChecked(true);
}

// Playing ------------------------------------------------------------------

void TfoMain::UpdateCaption()
{
    // Out of playback the position bar shows the frame on the screen, also
    // one it passed over while following playback.
    if (Fli->State() != FliPlaying)
        PositionBar->Show(TrackedFrame, Fli->Header().Frames);
    const auto FramePart = [this](const char* State) {
        return QStringLiteral("(%1, Frm:%2/%3)").arg(QLatin1String(State)).arg(TrackedFrame).arg(LoadedFrames());
    };
    QString StatePart;
    switch (Fli->State()) {
    case FliPlaying:
        StatePart = QStringLiteral("(Play)");
        break;
    case FliPaused:
        StatePart = FramePart("Pause");
        break;
    case FliStopped:
        StatePart = FramePart("Stop");
        break;
    default:
        return;
    }
    SetCaption(QStringLiteral("Tarvo Play - ") + QFile::decodeName(AniName.c_str()) + StatePart);
    FCaptionShows = CaptionFacts();
}

TfoMain::TCaptionFacts TfoMain::CaptionFacts() const
{
    // While playing, the caption names no frame.
    const TFliState State = Fli->State();
    const bool Playing = State == FliPlaying;
    return {AniName, State, Playing ? 0 : TrackedFrame, Playing ? uint16_t(0) : LoadedFrames()};
}

void TfoMain::RefreshCaption()
{
    // Only a change of what the caption shows rewrites it: a repaint at
    // start-up leaves the design-time caption in place.
    if (CaptionFacts() != FCaptionShows)
        UpdateCaption();
}

void TfoMain::CaptionMayHaveChanged()
{
    // Refreshed once the player's work in progress is done, with the state
    // it ends in, however many changes it made on the way.
    if (!FCaptionRefresh.isActive())
        FCaptionRefresh.start();
}

void TfoMain::SetCaption(const QString& Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    // Qt reads "[*]" in a title as a placeholder; doubled, it is shown as written.
    QString Title = Value;
    setWindowTitle(Title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

void TfoMain::Play1Click()
{
    Fli->Play();
    UpdateCaption();
    FramesShown = 0;
    if (TestMode)
        ShowAniSettings();
}

void TfoMain::Stop1Click()
{
    Fli->Stop();
    UpdateCaption();
    FramesShown = 0;
    if (TestMode)
        ShowAniSettings();
}

void TfoMain::Pause1Click()
{
    if (Fli->State() == FliPaused)
        Fli->Resume();
    else
        Fli->Pause();
    UpdateCaption();
}

void TfoMain::PrevFrame1Click()
{
    if (Fli->State() == FliStopped) {
        if (TrackedFrame > 1)
            --TrackedFrame;
        Fli->ShowFrame(static_cast<uint16_t>(TrackedFrame));
    } else {
        Fli->GotoFrame(static_cast<uint16_t>(Fli->CurrentFrame() - 1));
    }
    UpdateCaption();
}

void TfoMain::NextFrame1Click()
{
    if (Fli->State() == FliStopped) {
        Fli->Play();
        Fli->Pause();
        Fli->GotoFrame(static_cast<uint16_t>(TrackedFrame + 1));
    } else {
        Fli->GotoFrame(static_cast<uint16_t>(Fli->CurrentFrame() + 1));
    }
    UpdateCaption();
}

void TfoMain::SeekFrame1Click()
{
    foSeekFrame->SpinEdit1->SetMaxValue(Fli->Header().Frames);
    if (ShowSeekFrame() == mrOk)
        GoToFrame(foSeekFrame->SpinEdit1->Value());
    UpdateCaption();
}

void TfoMain::PositionBarMouseDown()
{
    // The animation holds still under the mouse while it scrubs.
    if (Fli->State() != FliPlaying)
        return;
    Fli->Pause();
    UpdateCaption();
}

void TfoMain::PositionBarChange(int FrameNo)
{
    // Each frame chosen on the bar is a Seek Frame that leaves the player paused.
    if (Fli->State() == FliPlaying)
        Fli->Pause();
    GoToFrame(FrameNo);
    UpdateCaption();
}

void TfoMain::GoToFrame(int32_t FrameNo)
{
    TrackedFrame = FrameNo;
    if (Fli->State() == FliStopped) {
        Fli->Play();
        Fli->Pause();
    }
    Fli->GotoFrame(static_cast<uint16_t>(TrackedFrame));
}

void TfoMain::FliFliNextFrame(TFliPlayerTimer& Sender, uint16_t FrameNo, TFliEventKind Kind)
{
    // TrackedFrame names the frame on the screen: a repaint of a stopped
    // player (frame 0) and the end of the animation (one past the last
    // frame) name none and leave it alone.
    if (Kind != TFliEventKind::FliEnd && FrameNo != 0)
        TrackedFrame = FrameNo;
    const bool Playing = Sender.State() == FliPlaying;
    if (Playing)
        PositionBar->Follow(TrackedFrame, Sender.Header().Frames);
    else
        PositionBar->Show(TrackedFrame, Sender.Header().Frames);
    if (FProperties)
        FProperties->FrameShown(TrackedFrame);
    // Only a still picture's caption shows the frame number.
    if (!Playing)
        CaptionMayHaveChanged();
    // The frame limit counts the frames that playback shows, and stops
    // playback only: stepping and seeking go on after it was reached.
    if (Kind == TFliEventKind::FliNextFrame && Playing)
        ++FramesShown;
    if (Kind == TFliEventKind::FliNextFrame)
        TellFileDamage();

    const bool LimitReached = Playing && FrameLimit > 0 && FramesShown >= static_cast<uint32_t>(FrameLimit);
    const bool LastFrameWithoutLoop = !Fli->Loop && FrameNo == Fli->Header().Frames;
    if (!LimitReached && !LastFrameWithoutLoop)
        return;
    Fli->Stop();
    if (TestMode)
        ShowAniSettings();
}

void TfoMain::TellFileDamage()
{
    if (FDamageTold || !Fli->FileDamage())
        return;
    FDamageTold = true;
    // Told once the event is over: playback goes on while the box is open.
    QTimer::singleShot(0, this, [Text = FindingSentence(Fli->FileDamage())] { ReportError(Text); });
}

// Copying, placement, visibility -----------------------------------------

void TfoMain::Copy1Click()
{
    // A 24-bit picture of exactly what the player's area shows now: the
    // frame as placed or stretched, and whatever surrounds it.
    const int32_t Width = Fli->Width();
    const int32_t Height = Fli->Height();
    const TDibSection& Screen = Fli->Screen();
    QImage Bitmap(Width, Height, QImage::Format_RGB888);
    // The clipboard keeps what it held when the picture cannot be made.
    if (Bitmap.isNull() && Width > 0 && Height > 0)
        throw EOutOfMemory("Not enough memory to copy a picture of " + std::to_string(Width) + " x " +
                           std::to_string(Height) + " pixels");
    for (int32_t Y = 0; Y < Height; ++Y) {
        uchar* Row = Bitmap.scanLine(Y);
        for (int32_t X = 0; X < Width; ++X) {
            const uint32_t Rgb = X < Screen.Width && Y < Screen.Rows() ? GetPixelRgb(Screen, X, Y) : 0;
            Row[3 * X] = static_cast<uchar>(Rgb >> 16);
            Row[3 * X + 1] = static_cast<uchar>(Rgb >> 8);
            Row[3 * X + 2] = static_cast<uchar>(Rgb);
        }
    }
    QClipboard* Clipboard = QGuiApplication::clipboard();
    if (Bitmap.isNull())
        Clipboard->clear();  // an area of no size: the clipboard is emptied all the same
    else
        Clipboard->setImage(Bitmap);
}

void TfoMain::SetPosition(TFliPos Value)
{
    Left1->setChecked(Value == FliLeft);
    Right1->setChecked(Value == FliRight);
    Center1->setChecked(Value == FliCentre);
    Fli->SetFliPos(Value);
}

void TfoMain::Left1Click()
{
    SetPosition(FliLeft);
}

void TfoMain::Right1Click()
{
    SetPosition(FliRight);
}

void TfoMain::Center1Click()
{
    SetPosition(FliCentre);
}

void TfoMain::Stretch1Click()
{
    Stretch1->setChecked(!Stretch1->isChecked());
    Fli->SetStretch(Stretch1->isChecked());
    UpdatePictureSize();
}

void TfoMain::Loop1Click()
{
    Loop1->setChecked(!Loop1->isChecked());
    Fli->Loop = Loop1->isChecked();
}

void TfoMain::HideAnimation1Click()
{
    if (Fli->State() == FliPlaying || Fli->State() == FliPaused)
        Fli->Stop();
    HideAnimation1->setChecked(!HideAnimation1->isChecked());
    Fli->SetVisible(!HideAnimation1->isChecked());
    UpdatePictureSize();
}

// Dialogs and exit -----------------------------------------------------------

void TfoMain::AnimationOptions1Click()
{
    ShowAniSettings();
}

void TfoMain::About1Click()
{
    ShowAbout();
}

void TfoMain::Exit1Click()
{
    close();
}

// Keys, clicks and dropped files ---------------------------------------------

void TfoMain::FormKeyPress(QChar /*Key*/)
{
    if (TestMode)
        ShowAniSettings();
}

void TfoMain::FormClick()
{
    if (TestMode)
        ShowAniSettings();
}

bool TfoMain::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() != QEvent::KeyPress || !Watched->isWidgetType())
        return false;
    // A key event travels from the focused widget (or the window when none
    // has the focus) up to the window; it is previewed once, at its start.
    const auto* Target = static_cast<QWidget*>(Watched);
    QWidget* First = QApplication::focusWidget();
    if (!First || First->window() != this)
        First = this;
    if (Target != First || Target->window() != this)
        return false;
    // Keys taken as shortcuts never arrive here; keys without a character
    // (F-keys, arrows, modifiers) do not count.
    const QString Text = static_cast<QKeyEvent*>(Event)->text();
    if (!Text.isEmpty())
        RunReportingErrors([&] { FormKeyPress(Text.front()); });
    return false;  // the key goes on unchanged
}

bool TfoMain::IsOwnSurface(const QPoint& Position) const
{
    // The window's own surface: no child (menu bar, panels, buttons, Fli) there.
    return rect().contains(Position) && !childAt(Position);
}

void TfoMain::mousePressEvent(QMouseEvent* Event)
{
    FSurfacePressed = Event->button() == Qt::LeftButton && IsOwnSurface(Event->position().toPoint());
    QMainWindow::mousePressEvent(Event);
}

void TfoMain::mouseReleaseEvent(QMouseEvent* Event)
{
    const bool Click =
        FSurfacePressed && Event->button() == Qt::LeftButton && IsOwnSurface(Event->position().toPoint());
    FSurfacePressed = false;
    QMainWindow::mouseReleaseEvent(Event);
    if (Click)
        RunReportingErrors([this] { FormClick(); });
}

namespace {

// The first local file a drag carries, or "" when it carries none.
QString DraggedFile(const QMimeData* Data)
{
    if (!Data || !Data->hasUrls())
        return {};
    for (const QUrl& Url : Data->urls())
        if (Url.isLocalFile())
            return Url.toLocalFile();
    return {};
}

}  // namespace

void TfoMain::dragEnterEvent(QDragEnterEvent* Event)
{
    if (!DraggedFile(Event->mimeData()).isEmpty())
        Event->acceptProposedAction();
}

void TfoMain::dropEvent(QDropEvent* Event)
{
    const QString File = DraggedFile(Event->mimeData());
    if (File.isEmpty())
        return;
    Event->acceptProposedAction();
    // Opened after the drop has finished: the open may ask with a modal box.
    OpenAnimationLater(QFile::encodeName(File).toStdString());
}
