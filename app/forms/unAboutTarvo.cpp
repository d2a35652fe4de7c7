#include "unAboutTarvo.h"

#include "AppResources.h"
#include "BitBtn.h"

#include <QKeyEvent>
#include <QScreen>

TfoAbout* foAbout = nullptr;

TfoAbout::TfoAbout(QWidget* Parent) : TModalForm(Parent)
{
    setupUi(this);
    SetBitBtnKind(*BitBtn1, TBitBtnKind::bkOK);
    Image2->setPixmap(FilmStripPicture());
    Image1->setPixmap(MakerLogo());
    setWindowIcon(QIcon(MakerLogo()));
    // The default resizable border, with only the system menu and the close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    connect(BitBtn1, &QPushButton::clicked, this, &TfoAbout::BitBtn1Click);
}

void TfoAbout::BitBtn1Click()
{
    close();
}

void TfoAbout::showEvent(QShowEvent* Event)
{
    // Sent before the window appears: it opens where it is put here.
    if (const QScreen* Screen = screen())
        move(Screen->availableGeometry().center() - rect().center());
    TModalForm::showEvent(Event);
}

void TfoAbout::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Escape) {
        Event->ignore();
        return;
    }
    TModalForm::keyPressEvent(Event);
}
