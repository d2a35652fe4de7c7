// File > Open Recent: the last ten files opened, the latest first, each
// once, and Clear Menu. A file gone since is dropped when chosen, with the
// message a missing file always gets.

#include "FileSystem.h"
#include "unTarvoPlayerMain.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace {

constexpr int MaxRecentFiles = 10;

}  // namespace

void TfoMain::CreateRecentMenu()
{
    FOpenRecent = new QMenu(tr("Open &Recent"), this);
    FOpenRecent->setObjectName(QStringLiteral("OpenRecent1"));
    // Right below Open Animation.
    const QList<QAction*> Items = File1->actions();
    const qsizetype After = Items.indexOf(OpenAnimation1) + 1;
    File1->insertMenu(After < Items.size() ? Items[After] : nullptr, FOpenRecent);
    FillRecentMenu();
}

void TfoMain::FillRecentMenu()
{
    while (FRecentFiles.size() > MaxRecentFiles)
        FRecentFiles.removeLast();
    // An item may be running (its file opened, or found gone): the old
    // items go once it is over.
    for (QAction* Old : FOpenRecent->actions()) {
        FOpenRecent->removeAction(Old);
        Old->deleteLater();
    }
    for (qsizetype Index = 0; Index < FRecentFiles.size(); ++Index) {
        const QString& File = FRecentFiles[Index];
        // "&1 clip.flc" ... "1&0 last.flc"; the whole path as its tip.
        const QString Number = Index < 9 ? QStringLiteral("&%1").arg(Index + 1) : QStringLiteral("1&0");
        QAction* Item = FOpenRecent->addAction(Number + QLatin1Char(' ') + QFileInfo(File).fileName());
        Item->setToolTip(File);
        Item->setStatusTip(File);
        Bind(Item, [this, File] { OpenRecent(File); });
    }
    FOpenRecent->addSeparator();
    QAction* Clear = FOpenRecent->addAction(tr("Clear &Menu"));
    Clear->setObjectName(QStringLiteral("ClearRecent1"));
    Bind(Clear, &TfoMain::ClearRecent1Click);
    FOpenRecent->menuAction()->setEnabled(!FRecentFiles.isEmpty());
}

void TfoMain::OpenRecent(const QString& File)
{
    const std::string Name = QFile::encodeName(File).toStdString();
    // A file gone or no longer readable since is dropped from the menu.
    if (!OpenableOrTold(Name)) {
        FRecentFiles.removeAll(File);
        FillRecentMenu();
        return;
    }
    Fli->SetAlign(TAlign::alClient);
    OpenAnimation(Name);
}

void TfoMain::ClearRecent1Click()
{
    FRecentFiles.clear();
    FillRecentMenu();
}

void TfoMain::FileOpened()
{
    const QString File = QFileInfo(QFile::decodeName(Fli->FileName().c_str())).absoluteFilePath();
    FRecentFiles.removeAll(File);
    FRecentFiles.prepend(File);
    FillRecentMenu();
}
