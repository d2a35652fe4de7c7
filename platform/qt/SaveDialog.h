#pragma once
// TSaveDialog: the platform's file-save dialog with file types, where the
// type chosen is part of the answer (a GIF or a folder of PNG frames, say).
// Each type has the suffix a typed name without one gets and the name the
// dialog suggests for it; choosing another type suggests that type's name.
// Replacing an existing file is confirmed by the dialog.

#include <QFileDialog>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class TSaveDialog {
public:
    explicit TSaveDialog(QWidget* Parent);

    struct TType {
        QString Text;       // "Animated GIF (*.gif)"
        QString Suffix;     // "gif"; "" for none
        QString Suggested;  // the name suggested, with its folder
    };
    QString Title;
    std::vector<TType> Types;
    int TypeIndex = 0;  // the type suggested first, and after Execute the type chosen

    // Runs the dialog; true when the user chose a name, which FileName then holds.
    bool Execute();
    std::string FileName;

    // The dialog itself, made and set up for the next Execute; for tests.
    QFileDialog& Prepare();

private:
    void UseType(int Index);

    QWidget* FParent;
    std::unique_ptr<QFileDialog> FDialog;
};
