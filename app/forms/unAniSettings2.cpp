#include "unAniSettings2.h"

#include "AniConversions.h"
#include "AppGlobals.h"
#include "AppResources.h"
#include "BitBtn.h"
#include "Edit.h"
#include "ErrorReport.h"
#include "FliPlayerTimer.h"
#include "unTarvoPlayerMain.h"

#include <QAction>
#include <QApplication>

#include <algorithm>

TfoAniSettings2* foAniSettings2 = nullptr;

int32_t EditFrameLimit = 0;
int32_t EditInterval = 0;
uint32_t EditFrames = 0;

namespace {

constexpr double MsPerSecond = 1000;
// Added to the interval when a speed is shown after a change of unit, and
// to the file's own interval for its design speed, which may be 0.
constexpr double UnitChangeNudge = 0.00001;
constexpr double DesignSpeedNudge = 0.0000001;

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

std::string S(const QString& Text)
{
    return Text.toStdString();
}

int64_t DurationOf(int32_t Frames, int32_t Interval)
{
    return int64_t{Frames} * Interval;
}

// An interval as a speed in Unit; Nudge is added to the interval for frames
// per second. A file without a speed (0 ms: every timer tick is due) or with
// a damaged, negative one has no rate to show, and shows a speed of 0.
std::string SpeedText(int32_t Interval, TSpeedUnit Unit, double Nudge = 0)
{
    if (Unit == TSpeedUnit::Jiffies)
        return JiffiesText(std::max(Interval, 0));
    return FpsText(Interval > 0 ? MsPerSecond / (Interval + Nudge) : 0);
}

}  // namespace

TfoAniSettings2::TfoAniSettings2(QWidget* Parent) : TModalForm(Parent)
{
    setupUi(this);
    SetBitBtnKind(*BitBtn1, TBitBtnKind::bkOK);
    SetBitBtnKind(*BitBtn2, TBitBtnKind::bkCancel);
    setWindowIcon(EyeIcon());
    MakeFixedDialog();
    move(78, 72);

    Bind(BitBtn1, &TfoAniSettings2::BitBtn1Click);
    Bind(BitBtn2, &TfoAniSettings2::BitBtn2Click);
    Bind(BitBtn3, &TfoAniSettings2::BitBtn3Click);
    // Only the button that becomes the selected one runs the handler.
    for (QRadioButton* Unit : {rbJiffies, rbFrames})
        connect(Unit, &QRadioButton::toggled, this, [this](bool Selected) {
            if (Selected)
                rbJiffiesClick();
        });
    connect(cLoop, &QCheckBox::toggled, this, &TfoAniSettings2::cLoopClick);
    ESpeed->OnExit = [this] { ESpeedExit(); };
    eLoop->OnExit = [this] { eLoopExit(); };
    eDuration->OnExit = [this] { eDurationExit(); };
}

// A button's errors (Test playing a file that cannot be read) go to the
// application's error report, and the dialog stays open.
void TfoAniSettings2::Bind(QPushButton* Button, void (TfoAniSettings2::*Handler)())
{
    connect(Button, &QPushButton::clicked, this,
            [this, Handler] { RunReportingErrors([this, Handler] { (this->*Handler)(); }); });
}

TFliPlayerTimer& TfoAniSettings2::Fli()
{
    return *foMain->Fli;
}

int TfoAniSettings2::ShowModal()
{
    FormShow();
    const int Result = TModalForm::ShowModal();
    FormClose();
    return Result;
}

void TfoAniSettings2::FormShow()
{
    EditFrameLimit = FrameLimit;
    // Playing and pausing reads the header and the speed from frame 1 on.
    Fli().Play();
    Fli().Pause();
    cLoop->setChecked(Fli().Loop);
    cStretch->setChecked(Fli().Stretch());
    cFull->setChecked(foMain->IsFullScreen());
    seTimer->SetValue(Fli().TimerInterval());
    rbFrames->setChecked(true);

    const TFliHeader& Header = Fli().Header();
    EditFrames = Header.Frames;
    lFrames->setText(QString::number(EditFrames));
    // Loaded for a file without a speed too: the fields then show that
    // speed, not what the last opening (maybe of another file) left there.
    const int32_t FrameInterval = Fli().FrameInterval();
    lSpeed->setText(Q(SpeedText(FrameInterval, TSpeedUnit::FramesPerSecond, DesignSpeedNudge)));
    EditInterval = Fli().SpeedOverride != 0 ? Fli().SpeedOverride : FrameInterval;
    LDuration->setText(Q(DurationText(DurationOf(Header.Frames, FrameInterval))));
    ESpeed->setText(Q(SpeedText(EditInterval, TSpeedUnit::FramesPerSecond)));
    ShowLoopsAndDuration();
    if (TestMode)
        RestoreSettings();
    Fli().Stop();
    UpdateLoopLabels();
}

void TfoAniSettings2::FormClose()
{
    foMain->Loop1->setChecked(Fli().Loop);
    foMain->Stretch1->setChecked(Fli().Stretch());
    // Shows frame 1 of a stopped player; leaves a trial that plays alone.
    Fli().ShowFrame(1);
}

void TfoAniSettings2::ApplySettings()
{
    FrameLimit = EditFrameLimit;
    // Bounded also when Enter pressed OK before the field was left: a
    // negative text would otherwise wrap to an interval of weeks.
    const int32_t Interval = std::clamp(seTimer->Value(), seTimer->MinValue(), seTimer->MaxValue());
    Fli().SetTimerInterval(static_cast<uint32_t>(Interval));
    Fli().Loop = cLoop->isChecked();
    Fli().SetStretch(cStretch->isChecked());
    foMain->SetFullScreen(cFull->isChecked());
    // Set also when it equals the file's own speed.
    Fli().SpeedOverride = EditInterval;
}

void TfoAniSettings2::TakeFocusedField()
{
    // Enter presses OK (or a focused Test) while a field still has the
    // focus: what was typed there counts, as if the field had been left. A
    // text the field refuses keeps the dialog open with the field's message.
    auto* Field = qobject_cast<TEdit*>(QApplication::focusWidget());
    if (Field && Field->window() == this)
        Field->Exit();
}

void TfoAniSettings2::BitBtn1Click()
{
    TakeFocusedField();
    ApplySettings();
    done(mrOk);
}

void TfoAniSettings2::BitBtn2Click()
{
    done(mrCancel);
}

void TfoAniSettings2::BitBtn3Click()
{
    TakeFocusedField();
    FramesShown = 0;
    SavedFrameLimit = FrameLimit;
    SavedTimerInterval = Fli().TimerInterval();
    SavedLoop = Fli().Loop;
    SavedStretch = Fli().Stretch();
    SavedSpeedOverride = Fli().SpeedOverride;
    SavedFullScreen = foMain->IsFullScreen();
    ApplySettings();
    TestMode = true;
    Fli().Play();
    done(mrCancel);
}

void TfoAniSettings2::RestoreSettings()
{
    FrameLimit = SavedFrameLimit;
    Fli().SetTimerInterval(SavedTimerInterval);
    Fli().SpeedOverride = SavedSpeedOverride;
    Fli().Loop = SavedLoop;
    Fli().SetStretch(SavedStretch);
    foMain->SetFullScreen(SavedFullScreen);
    TestMode = false;
}

void TfoAniSettings2::rbJiffiesClick()
{
    RefreshEdits();
    UpdateLoopLabels();
}

void TfoAniSettings2::cLoopClick()
{
    UpdateLoopLabels();
}

void TfoAniSettings2::RefreshEdits()
{
    // Only what is shown changes: the working values, and Loop, stay as
    // they are, so that a change of unit changes no setting.
    ESpeed->setText(Q(SpeedText(EditInterval, SpeedUnit(), UnitChangeNudge)));
    ShowLoopsAndDuration();
    UpdateLoopLabels();
}

TSpeedUnit TfoAniSettings2::SpeedUnit() const
{
    return rbJiffies->isChecked() ? TSpeedUnit::Jiffies : TSpeedUnit::FramesPerSecond;
}

void TfoAniSettings2::UpdateLoopLabels()
{
    // A frame limit makes playback loop until the limit is reached.
    if (EditFrameLimit != 0)
        cLoop->setChecked(true);
    const bool NoLimit = EditFrameLimit == 0;
    cLoop->setEnabled(NoLimit);
    LOne1->setVisible(NoLimit && !cLoop->isChecked());
    lOne2->setVisible(NoLimit && !cLoop->isChecked());
    lForever1->setVisible(NoLimit && cLoop->isChecked());
    lForever2->setVisible(NoLimit && cLoop->isChecked());
}

void TfoAniSettings2::ESpeedExit()
{
    // A text that is no speed throws here, before anything has changed.
    EditInterval = IntervalFromText(S(ESpeed->text()), SpeedUnit());
    // The limit stays; its duration follows the new speed.
    eLoopExit();
    UpdateLoopLabels();
}

void TfoAniSettings2::eLoopExit()
{
    EditFrameLimit = LimitFromLoopsText(S(eLoop->Text()), EditFrames, EditFrameLimit);
    // Rewritten, so a frames part of a loop or more is carried into the loops.
    ShowLoopsAndDuration();
    UpdateLoopLabels();
}

void TfoAniSettings2::eDurationExit()
{
    // A text without its separators (the mask always has them) leaves the
    // limit as it was.
    if (const std::optional<int32_t> Duration = DurationFromText(S(eDuration->Text())))
        EditFrameLimit = LimitFromDuration(*Duration, EditInterval);
    // Rewritten, so the duration snaps to a whole number of frames.
    ShowLoopsAndDuration();
    UpdateLoopLabels();
}

void TfoAniSettings2::ShowLoopsAndDuration()
{
    eLoop->SetText(Q(LoopsText(EditFrameLimit, EditFrames)));
    eDuration->SetText(Q(DurationText(DurationOf(EditFrameLimit, EditInterval))));
}
