#pragma once
// The animation settings dialog: facts of the open animation, the player's
// Loop, Stretch and timer interval, a speed override, and a frame limit
// typed as loops and frames or as a running time. OK applies, Cancel
// leaves, Test applies on trial: the animation plays with the new settings,
// and the next opening shows the tried values while the player gets its
// previous settings back (the main window reopens the dialog when the trial
// ends).
//
// The handlers are public so that they can be run without a modal loop.

#include "AniConversions.h"
#include "ModalForm.h"
#include "ui_unAniSettings2.h"

#include <cstdint>

class TFliPlayerTimer;

class TfoAniSettings2 : public TModalForm, public Ui::TfoAniSettings2 {
    Q_OBJECT

public:
    explicit TfoAniSettings2(QWidget* Parent = nullptr);

    // FormShow, the modal loop, then FormClose; the modal result. An error
    // of FormShow reaches the caller before the dialog shows, one of
    // FormClose after it has closed.
    int ShowModal();

public slots:
    void FormShow();
    void FormClose();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void rbJiffiesClick();
    void cLoopClick();
    void ESpeedExit();
    void eLoopExit();
    void eDurationExit();
    void UpdateLoopLabels();
    void RefreshEdits();
    void RestoreSettings();

private:
    void Bind(QPushButton* Button, void (TfoAniSettings2::*Handler)());
    static TFliPlayerTimer& Fli();
    TSpeedUnit SpeedUnit() const;
    void TakeFocusedField();
    void ApplySettings();
    void ShowLoopsAndDuration();
};

extern TfoAniSettings2* foAniSettings2;

// The dialog's working values. They keep their values between openings.
extern int32_t EditFrameLimit;  // the frame limit being edited; 0: no limit
extern int32_t EditInterval;    // the speed being edited, in ms per frame
extern uint32_t EditFrames;     // the animation's frame count
