#include "OpenDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>

namespace {

// A filter's patterns as the file system model reads them: there "*.*"
// wants a dot in the name, where the filter means every file.
QStringList ModelPatterns(const QStringList& Patterns)
{
    QStringList Result;
    for (const QString& Pattern : Patterns)
        Result << (Pattern == QLatin1String("*.*") ? QStringLiteral("*") : Pattern);
    return Result;
}

}  // namespace

TOpenDialog::TOpenDialog(QWidget* Parent) : FParent(Parent) {}

std::vector<TOpenDialog::TFilter> TOpenDialog::ParseFilter(const QString& Filter)
{
    std::vector<TFilter> Filters;
    const QStringList Parts = Filter.split(QLatin1Char('|'));
    for (qsizetype I = 0; I + 1 < Parts.size(); I += 2) {
        QStringList Patterns;
        for (const QString& Pattern : Parts[I + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!Pattern.trimmed().isEmpty())
                Patterns << Pattern.trimmed();
        Filters.push_back({Parts[I], Patterns});
    }
    return Filters;
}

QFileDialog& TOpenDialog::Prepare()
{
    // Qt's own dialog: the same on every desktop, and it honours the
    // separate filter texts and patterns below.
    FDialog = std::make_unique<QFileDialog>(FParent);
    FDialog->setOption(QFileDialog::DontUseNativeDialog);
    FDialog->setAcceptMode(QFileDialog::AcceptOpen);
    FDialog->setFileMode(QFileDialog::AnyFile);
    if (!FDirectory.isEmpty())
        FDialog->setDirectory(FDirectory);
    QObject::connect(FDialog.get(), &QFileDialog::filterSelected, [this](const QString& Text) { UsePatterns(Text); });
    FFilters = ParseFilter(Filter);
    FDialog->setWindowTitle(Title);
    // No default suffix for Qt to add: it would add it in the case written
    // here, and to names that exist as they are (see WithDefaultExt).
    FDialog->setFilter(FDialog->filter() & ~QDir::CaseSensitive);
    QStringList Texts;
    for (const TFilter& Item : FFilters)
        Texts << Item.Text;
    FDialog->setNameFilters(Texts);
    if (!Texts.isEmpty()) {
        FDialog->selectNameFilter(Texts.front());
        UsePatterns(Texts.front());
    }
    return *FDialog;
}

void TOpenDialog::UsePatterns(const QString& Text)
{
    // Qt reads a filter's patterns from the text in its parentheses, split
    // at blanks; the filter string keeps them apart, split at ";". Once Qt
    // has applied its reading, the dialog's model gets the real patterns.
    auto* Model = FDialog ? FDialog->findChild<QFileSystemModel*>() : nullptr;
    if (!Model)
        return;
    for (const TFilter& Item : FFilters)
        if (Item.Text == Text)
            Model->setNameFilters(ModelPatterns(Item.Patterns));
}

bool TOpenDialog::Execute()
{
    QFileDialog& Dialog = Prepare();
    const bool Chosen = Dialog.exec() == QDialog::Accepted && !Dialog.selectedFiles().isEmpty();
    if (Chosen)
        FileName = QFile::encodeName(WithDefaultExt(Dialog.selectedFiles().front())).toStdString();
    FDirectory = Dialog.directory().absolutePath();
    FDialog.reset();
    return Chosen;
}

QString TOpenDialog::WithDefaultExt(const QString& Path) const
{
    const QFileInfo Info(Path);
    if (DefaultExt.isEmpty() || Info.fileName().contains(QLatin1Char('.')) || Info.exists())
        return Path;
    const QString Name = Info.fileName() + QLatin1Char('.') + DefaultExt;
    const QDir Folder = Info.dir();
    if (!Folder.exists(Name))
        // Compared by hand: the typed name may hold characters that a name
        // filter would read as wildcards.
        for (const QString& Entry : Folder.entryList(QDir::Files | QDir::Hidden, QDir::Name))
            if (Entry.compare(Name, Qt::CaseInsensitive) == 0)
                return Folder.filePath(Entry);
    return Folder.filePath(Name);
}
