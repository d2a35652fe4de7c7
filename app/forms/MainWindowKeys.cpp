// The main window's keys known from other programs, beside its own: Ctrl+O
// opens, Ctrl+Q quits, "." and "," step a frame (pausing first, as mpv
// does), "]", "[" and Backspace change the speed, Page Down and Page Up go
// to the next and previous file of the folder. The Commands menu shows the
// keys of its commands, so that they can be found.

#include "unTarvoPlayerMain.h"

#include <QMenu>

namespace {

// Item shows Key's shortcut in its menu; the key itself stays with Key,
// which runs the command it stands for (Space plays when stopped, say).
// A shortcut bound to the menu alone is live only while the menu has the
// focus, where the menu's own keys come first.
void ShowKeyOf(QAction* Item, const QAction* Key)
{
    Item->setShortcut(Key->shortcut());
    Item->setShortcutContext(Qt::WidgetShortcut);
}

QAction* FindKey(const QObject& Window, const char* Name)
{
    return Window.findChild<QAction*>(QLatin1String(Name), Qt::FindDirectChildrenOnly);
}

}  // namespace

void TfoMain::CreateComfortItems()
{
    OpenAnimation1->setShortcuts({QKeySequence(Qt::Key_F3), QKeySequence(QStringLiteral("Ctrl+O"))});
    Exit1->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    AddKey("StepForwardKey", Qt::Key_Period, &TfoMain::StepForwardKeyPress);
    AddKey("StepBackKey", Qt::Key_Comma, &TfoMain::StepBackKeyPress);
    AddKey("FasterKey", Qt::Key_BracketRight, &TfoMain::FasterKeyPress);
    AddKey("SlowerKey", Qt::Key_BracketLeft, &TfoMain::SlowerKeyPress);
    AddKey("NormalSpeedKey", Qt::Key_Backspace, &TfoMain::NormalSpeedKeyPress);

    ShowKeyOf(Pause1, FindKey(*this, "PlayPauseKey"));
    ShowKeyOf(NextFrame1, FindKey(*this, "NextFrameKey"));
    ShowKeyOf(PrevFrame1, FindKey(*this, "PrevFrameKey"));
    // Home and End have no command of the menu's own: their keys join it.
    QAction* FirstFrame = FindKey(*this, "FirstFrameKey");
    QAction* LastFrame = FindKey(*this, "LastFrameKey");
    FirstFrame->setText(tr("Fi&rst Frame"));
    LastFrame->setText(tr("&Last Frame"));
    Commands1->addActions({FirstFrame, LastFrame});

    auto* NextFile = new QAction(tr("&Next File"), this);
    NextFile->setObjectName(QStringLiteral("NextFile1"));
    NextFile->setShortcut(Qt::Key_PageDown);
    auto* PreviousFile = new QAction(tr("&Previous File"), this);
    PreviousFile->setObjectName(QStringLiteral("PreviousFile1"));
    PreviousFile->setShortcut(Qt::Key_PageUp);
    View1->addSeparator();
    View1->addActions({NextFile, PreviousFile});
    // Like the other View items, they work in full screen too.
    addActions({NextFile, PreviousFile});
    Bind(NextFile, &TfoMain::NextFile1Click);
    Bind(PreviousFile, &TfoMain::PreviousFile1Click);

    CreateRecentMenu();
}

void TfoMain::StepForwardKeyPress()
{
    if (Fli->State() == FliPlaying)
        Fli->Pause();
    NextFrame1Click();
}

void TfoMain::StepBackKeyPress()
{
    if (Fli->State() == FliPlaying)
        Fli->Pause();
    PrevFrame1Click();
}
