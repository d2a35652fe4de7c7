#pragma once
// The about box: the product's name and version, the maker and how to
// reach the maker. It opens at the centre of the screen; OK, Enter and the
// close box close it, Escape does not (it has no cancel button).

#include "ModalForm.h"
#include "ui_unAboutTarvo.h"

class TfoAbout : public TModalForm, public Ui::TfoAbout {
    Q_OBJECT

public:
    explicit TfoAbout(QWidget* Parent = nullptr);

public slots:
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
};

extern TfoAbout* foAbout;
