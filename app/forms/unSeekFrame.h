#pragma once
// The seek frame dialog: asks for the number of the frame to go to, and
// shows the numbers it takes. The main window sets the field's maximum
// before each showing and reads its value after OK; the field keeps what
// the user left in it. OK takes only a number within the field's bounds.

#include "ModalForm.h"
#include "ui_unSeekFrame.h"

class TfoSeekFrame : public TModalForm, public Ui::TfoSeekFrame {
    Q_OBJECT

public:
    explicit TfoSeekFrame(QWidget* Parent = nullptr);

public slots:
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* Event) override;
};

extern TfoSeekFrame* foSeekFrame;
