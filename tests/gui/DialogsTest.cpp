// The seek frame dialog with its spin field, the about box, and the open
// dialog as the main window sets it up.

#include "ModalForm.h"
#include "OpenDialog.h"
#include "TestDoubles.h"
#include "unAboutTarvo.h"
#include "unSeekFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Shows Form modally and, once it is up, does Act to it; returns the modal result.
int RunModal(TModalForm& Form, const std::function<void()>& Act)
{
    QTimer::singleShot(0, &Form, [&Form, Act] {
        if (QTest::qWaitForWindowExposed(&Form))
            Act();
        if (Form.isVisible())  // Act did not close it: leave a mark and close it anyway
            Form.done(-1);
    });
    return Form.ShowModal();
}

// The seek dialog ------------------------------------------------------------------

TEST(SeekFrame, HasTheDesignsLayout)
{
    TfoSeekFrame Seek;
    EXPECT_EQ(Seek.windowTitle(), " Seek Frame");
    EXPECT_EQ(Seek.size(), QSize(194, 75));
    EXPECT_EQ(Seek.minimumSize(), Seek.maximumSize());
    EXPECT_EQ(Seek.Label1->text(), "Seek Frame:");
    EXPECT_EQ(Seek.SpinEdit1->MinValue(), 1);
    EXPECT_EQ(Seek.SpinEdit1->MaxValue(), 10);
    EXPECT_EQ(Seek.SpinEdit1->Value(), 1);
    EXPECT_EQ(Seek.BitBtn1->text(), "OK");
    EXPECT_TRUE(Seek.BitBtn1->isDefault());
    EXPECT_EQ(Seek.BitBtn2->text(), "Cancel");
    EXPECT_FALSE(Seek.windowIcon().isNull());
}

TEST(SeekFrame, OnlyOkConfirms)
{
    TfoSeekFrame Seek;
    const std::pair<const char*, std::function<void()>> Ways[] = {
        {"OK", [&] { QTest::mouseClick(Seek.BitBtn1, Qt::LeftButton); }},
        {"Enter", [&] { QTest::keyClick(Seek.SpinEdit1, Qt::Key_Return); }},
        {"Cancel", [&] { QTest::mouseClick(Seek.BitBtn2, Qt::LeftButton); }},
        {"Enter on Cancel", [&] {
             Seek.BitBtn2->setFocus(Qt::TabFocusReason);
             QTest::keyClick(Seek.BitBtn2, Qt::Key_Return);
         }},
        {"Escape", [&] { QTest::keyClick(Seek.SpinEdit1, Qt::Key_Escape); }},
        {"close box", [&] { Seek.close(); }},
    };
    const int Expected[] = {mrOk, mrOk, mrCancel, mrCancel, mrCancel, mrCancel};
    for (size_t I = 0; I < std::size(Ways); ++I) {
        SCOPED_TRACE(Ways[I].first);
        EXPECT_EQ(RunModal(Seek, Ways[I].second), Expected[I]);
    }
}

TEST(SpinField, KeepsItsValueWhenTheMaximumDropsUntilItSteps)
{
    TfoSeekFrame Seek;
    TSpinField& Field = *Seek.SpinEdit1;
    Field.SetMaxValue(100);
    Field.SetValue(80);
    Field.SetMaxValue(40);
    EXPECT_EQ(Field.Value(), 80);
    EXPECT_EQ(Field.text(), "80");
    Field.stepBy(-1);
    EXPECT_EQ(Field.Value(), 40);

    // A maximum below the minimum: the minimum wins.
    Field.SetMaxValue(0);
    Field.stepBy(1);
    EXPECT_EQ(Field.Value(), 1);
}

TEST(SpinField, ReadsTheMinimumForATextThatIsNoNumberAndBoundsItOnExit)
{
    TfoSeekFrame Seek;
    Seek.show();
    Seek.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Seek));
    TSpinField& Field = *Seek.SpinEdit1;
    Field.setFocus(Qt::TabFocusReason);
    QLineEdit* Edit = Field.findChild<QLineEdit*>();
    ASSERT_NE(Edit, nullptr);

    Edit->setText("");
    EXPECT_EQ(Field.Value(), 1);
    QTest::keyClicks(&Field, "x-");
    EXPECT_EQ(Field.text(), "-");  // letters are refused
    Edit->setText("25");
    EXPECT_EQ(Field.Value(), 25);  // read as written, above the maximum of 10
    QTest::keyClick(&Field, Qt::Key_Tab);
    EXPECT_EQ(Field.text(), "10");
    Field.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&Field, Qt::Key_Down);
    EXPECT_EQ(Field.Value(), 9);
}

// The about box ---------------------------------------------------------------------

TEST(About, ShowsTheProductAndTheMaker)
{
    TfoAbout About;
    EXPECT_EQ(About.windowTitle(), "  About Quillfen Software's Fli Player");
    EXPECT_EQ(About.Label1->text(), "Powered by Quillfen Software's  Fli / Flc player component.");
    EXPECT_EQ(About.Label3->text(), "Tarvo Animation Player for Windows");
    EXPECT_EQ(About.Label4->text(), "Version 1.0");
    EXPECT_TRUE(About.Label6->text().contains("example.com"));
    EXPECT_TRUE(About.Label7->text().contains("@example.com"));
    EXPECT_FALSE(About.Image1->pixmap().isNull());
    EXPECT_FALSE(About.Image2->pixmap().isNull());
    EXPECT_EQ(About.palette().color(QPalette::Window), QColor(Qt::white));
}

TEST(About, ClosesByOkEnterOrTheCloseBoxButNotEscape)
{
    TfoAbout About;
    const std::pair<const char*, std::function<void()>> Closing[] = {
        {"OK", [&] { QTest::mouseClick(About.BitBtn1, Qt::LeftButton); }},
        {"Enter", [&] { QTest::keyClick(&About, Qt::Key_Return); }},
        {"close box", [&] { About.close(); }},
    };
    for (const auto& [Way, Act] : Closing) {
        SCOPED_TRACE(Way);
        EXPECT_NE(RunModal(About, Act), -1);
    }
    EXPECT_EQ(RunModal(About, [&] { QTest::keyClick(&About, Qt::Key_Escape); }), -1);
}

// The open dialog -------------------------------------------------------------------

TEST(OpenDialog, ParsesTheFilterStringIntoTextsAndPatterns)
{
    const auto Filters = TOpenDialog::ParseFilter("Fli & Flc Files (*.fli; *.flc)|*.fli; *.flc|All files (*.*)|*.*");
    ASSERT_EQ(Filters.size(), 2u);
    EXPECT_EQ(Filters[0].Text, "Fli & Flc Files (*.fli; *.flc)");
    EXPECT_EQ(Filters[0].Patterns, QStringList({"*.fli", "*.flc"}));
    EXPECT_EQ(Filters[1].Text, "All files (*.*)");
    EXPECT_EQ(Filters[1].Patterns, QStringList({"*.*"}));
}

TEST(OpenDialog, ShowsTheTextsAndFiltersByTheirPatterns)
{
    QWidget Parent;
    TOpenDialog OD(&Parent);
    OD.Title = "Open Animation";
    OD.DefaultExt = "Fli";
    OD.Filter = "Fli & Flc Files (*.fli; *.flc)|*.fli; *.flc|Fli Files (*.fli)|*.fli";
    QFileDialog& Dialog = OD.Prepare();

    EXPECT_EQ(Dialog.windowTitle(), "Open Animation");
    EXPECT_EQ(Dialog.defaultSuffix(), "");  // added by the dialog itself, see below
    EXPECT_EQ(Dialog.nameFilters(), QStringList({"Fli & Flc Files (*.fli; *.flc)", "Fli Files (*.fli)"}));
    EXPECT_EQ(Dialog.selectedNameFilter(), "Fli & Flc Files (*.fli; *.flc)");
    const auto* Model = Dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(Model, nullptr);
    EXPECT_EQ(Model->nameFilters(), QStringList({"*.fli", "*.flc"}));
    EXPECT_FALSE(Model->filter().testFlag(QDir::CaseSensitive));

    // The user choosing the second filter.
    auto* Types = Dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(Types, nullptr);
    Types->setCurrentIndex(1);
    emit Types->activated(1);
    emit Types->textActivated(Types->currentText());
    EXPECT_EQ(Model->nameFilters(), QStringList({"*.fli"}));
}

// A folder with a file of each kind of name, and the open dialog set up
// as the main window sets it up.
class OpenDialogOnDisk : public testing::Test {
protected:
    OpenDialogOnDisk() : OD(&Parent)
    {
        for (const char* Name : {"a.fli", "UPPER.FLI", "README"}) {
            QFile File(QString::fromStdString(Folder.File(Name)));
            EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        }
        OD.Title = "Open Animation";
        OD.DefaultExt = "Fli";
        OD.Filter = "Fli & Flc Files (*.fli; *.flc)|*.fli; *.flc|All files (*.*)|*.*";
    }

    TScratchFolder Folder;
    QWidget Parent;
    TOpenDialog OD;
};

TEST_F(OpenDialogOnDisk, ATypedNameWithoutExtensionFindsTheFileWhateverTheCaseOfItsExtension)
{
    const struct {
        const char* Typed;
        const char* Opened;
    } Cases[] = {
        {"a", "a.fli"},
        {"UPPER", "UPPER.FLI"},
        {"README", "README"},  // a file as named needs no extension
        {"new", "new.Fli"},    // nothing there: the name as the default extension makes it
        {"b.flc", "b.flc"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Typed);
        QTimer::singleShot(0, &Parent, [&] {
            auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(Dialog, nullptr);
            Dialog->setDirectory(QString::fromStdString(Folder.Path()));
            if (auto* Name = Dialog->findChild<QLineEdit*>("fileNameEdit")) {
                Name->setFocus();
                QTest::keyClicks(Name, Case.Typed);
                QTest::keyClick(Name, Qt::Key_Return);
            }
            if (Dialog->isVisible()) {
                ADD_FAILURE() << "the dialog did not take the typed name";
                Dialog->reject();
            }
        });
        ASSERT_TRUE(OD.Execute());
        EXPECT_EQ(OD.FileName, Folder.File(Case.Opened));
    }
}

TEST_F(OpenDialogOnDisk, AllFilesListsNamesWithoutADotToo)
{
    QFileDialog& Dialog = OD.Prepare();
    Dialog.setDirectory(QString::fromStdString(Folder.Path()));
    auto* Model = Dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(Model, nullptr);
    ASSERT_FALSE(Model->nameFilterDisables());  // what a filter leaves out is not listed
    const QModelIndex Root = Model->index(QString::fromStdString(Folder.Path()));
    const auto Listed = [&](int Count) { return QTest::qWaitFor([&] { return Model->rowCount(Root) == Count; }); };
    EXPECT_TRUE(Listed(2));  // a.fli, UPPER.FLI

    auto* Types = Dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(Types, nullptr);
    Types->setCurrentIndex(1);
    emit Types->activated(1);
    emit Types->textActivated(Types->currentText());
    EXPECT_TRUE(Listed(3));
}

}  // namespace
