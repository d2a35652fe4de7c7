#pragma once
// TOpenDialog: the platform's file-open dialog, set up as a form describes
// it: a title, a filter string of "text|patterns" pairs ("Fli Files
// (*.fli)|*.fli|..."), and a default extension added to a typed name that
// has none. Patterns are separated by ";" and match without regard to case,
// as the default extension does ("a" finds "a.fli" for the extension
// "Fli"); "*.*" means every file, names without a dot included. A typed
// name that does not exist is accepted, as the platform's dialog does
// without its file-must-exist option.

#include <QFileDialog>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class TOpenDialog {
public:
    explicit TOpenDialog(QWidget* Parent);

    QString Title;
    QString Filter;
    QString DefaultExt;

    // Runs the dialog; true when the user chose a file, which FileName then names.
    bool Execute();
    std::string FileName;

    // The folder the next Execute starts in: where the last one left the
    // dialog, or one set from outside ("" for the current folder).
    const QString& Directory() const { return FDirectory; }
    void SetDirectory(const QString& Value) { FDirectory = Value; }

    // The filter string's pairs.
    struct TFilter {
        QString Text;
        QStringList Patterns;
    };
    static std::vector<TFilter> ParseFilter(const QString& Filter);

    // The file a chosen Path stands for: Path itself when it names a file
    // or has an extension, else Path with the default extension, in the
    // case of the file that has it when there is one.
    QString WithDefaultExt(const QString& Path) const;

    // The dialog itself, made and set up for the next Execute; for tests and
    // screenshots. It exists only while it is needed: a file dialog watches
    // its folder, which would cost the player time while it plays.
    QFileDialog& Prepare();

private:
    void UsePatterns(const QString& Text);

    QWidget* FParent;
    QString FDirectory;  // where the last Execute left the dialog
    std::unique_ptr<QFileDialog> FDialog;
    std::vector<TFilter> FFilters;
};
