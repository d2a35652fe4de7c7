/*
 * Runs a fresh QFileDialog for each Execute: Prepare builds it from Title, Types and TypeIndex,
 * UseType applies a type's suffix and suggested name, and Execute copies the answer out before
 * destroying the dialog. TypeIndex is shared: it picks the starting type and then follows the
 * filter the user selects.
 */
#include "SaveDialog.h"

#include <QFile>
#include <QFileInfo>

TSaveDialog::TSaveDialog(QWidget* Parent) : FParent(Parent) {}

QFileDialog& TSaveDialog::Prepare()
{
    // Qt's own dialog, as the open dialog: the same on every desktop.
    FDialog = std::make_unique<QFileDialog>(FParent);
    FDialog->setOption(QFileDialog::DontUseNativeDialog);
    FDialog->setAcceptMode(QFileDialog::AcceptSave);
    FDialog->setFileMode(QFileDialog::AnyFile);
    FDialog->setWindowTitle(Title);
    QStringList Texts;
    for (const TType& Type : Types)
        Texts << Type.Text;
    FDialog->setNameFilters(Texts);
    QObject::connect(FDialog.get(), &QFileDialog::filterSelected,
                     [this](const QString& Text) { UseType(int(FDialog->nameFilters().indexOf(Text))); });
    // An index outside Types, as with an empty list, skips this step, so no suffix or name is set
    // up front.
    if (TypeIndex >= 0 && TypeIndex < int(Types.size())) {
        FDialog->selectNameFilter(Texts[TypeIndex]);
        UseType(TypeIndex);
    }
    return *FDialog;
}

void TSaveDialog::UseType(int Index)
{
    if (Index < 0 || Index >= int(Types.size()))
        return;
    TypeIndex = Index;
    const TType& Type = Types[size_t(Index)];
    FDialog->setDefaultSuffix(Type.Suffix);
    // A type without a suggestion keeps the name already in the dialog.
    if (!Type.Suggested.isEmpty()) {
        FDialog->setDirectory(QFileInfo(Type.Suggested).absolutePath());
        FDialog->selectFile(QFileInfo(Type.Suggested).fileName());
    }
}

bool TSaveDialog::Execute()
{
    QFileDialog& Dialog = Prepare();
    const bool Chosen = Dialog.exec() == QDialog::Accepted && !Dialog.selectedFiles().isEmpty();
    if (Chosen) {
        FileName = QFile::encodeName(Dialog.selectedFiles().front()).toStdString();
        TypeIndex = int(Dialog.nameFilters().indexOf(Dialog.selectedNameFilter()));
    }
    FDialog.reset();
    return Chosen;
}
