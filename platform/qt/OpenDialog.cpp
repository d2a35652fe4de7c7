#include "OpenDialog.h"

#include <QFile>
#include <QFileSystemModel>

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
    FDialog->setDefaultSuffix(DefaultExt);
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
            Model->setNameFilters(Item.Patterns);
}

bool TOpenDialog::Execute()
{
    QFileDialog& Dialog = Prepare();
    const bool Chosen = Dialog.exec() == QDialog::Accepted && !Dialog.selectedFiles().isEmpty();
    if (Chosen)
        FileName = QFile::encodeName(Dialog.selectedFiles().front()).toStdString();
    FDirectory = Dialog.directory().absolutePath();
    FDialog.reset();
    return Chosen;
}
