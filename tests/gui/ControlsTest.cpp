// The controls the forms are built from, where their own behaviour matters:
// the spin field (in the seek dialog, which sets its limits) and the open
// dialog as the main window sets it up.

#include "OpenDialog.h"
#include "TestDoubles.h"
#include "unSeekFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>

namespace {

// The spin field -------------------------------------------------------------------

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
