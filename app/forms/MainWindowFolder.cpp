// The main window's next and previous file: Page Down and Page Up open the
// animation after or before the open one in its folder, keeping the view and
// the settings, and go on playing when it played. At either end nothing
// happens.

#include "FolderNeighbour.h"
#include "unTarvoPlayerMain.h"

#include <QFile>

void TfoMain::NextFile1Click()
{
    OpenFolderNeighbour(1);
}

void TfoMain::PreviousFile1Click()
{
    OpenFolderNeighbour(-1);
}

void TfoMain::OpenFolderNeighbour(int Direction)
{
    if (Fli->FileName().empty())
        return;
    const QString Neighbour = FolderNeighbour(QFile::decodeName(Fli->FileName().c_str()), Direction);
    if (Neighbour.isEmpty())
        return;
    const bool Playing = Fli->State() == FliPlaying;
    OpenAnimation(QFile::encodeName(Neighbour).toStdString());
    if (Playing && !Fli->FileName().empty())
        Play1Click();
}
