/*
 * Exercises the wizard that starts a model from a new name, an existing model, a layout file or
 * CAD data. The file folders in the global environment point at a temporary directory, whose
 * contents the wizard lists when it is built, so tests write their files before creating it. Radio
 * buttons choose the mode, accept checks the input, and the resulting paths are read back.
 * Questions and folder choices are answered by the recording prompter.
 */
#include "design/files/dialogs/dlg_new_wiz.h"
#include "design/model/menv.h"
#include "recording_prompter.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class NewWizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Defaults go in first and the folders after them, since the reverse order would overwrite
        // the temporary paths.
        MEnv::instance()->setDefaults();
        ASSERT_TRUE(dir.isValid());
        for (int key : {MEnv::FILE_DATA_DIR, MEnv::SSL_DIR, MEnv::LAYOUT_DATA_DIR})
            MEnv::instance()->setString(key, dir.path());
    }
    // The environment is a singleton, so without this later tests would inherit folders that no
    // longer exist.
    void TearDown() override { MEnv::instance()->setDefaults(); }
    void write(const char* name, const char* text) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    static QStringList items(const QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out.append(box->itemText(i));
        return out;
    }
    // The wizard returns paths with the platform's separators, so expected paths are converted the
    // same way.
    QString native(const char* name) const {
        return QDir::toNativeSeparators(dir.filePath(QString::fromLatin1(name)));
    }

    QTemporaryDir dir;
    RecordingPrompter prompter;
};

TEST_F(NewWizardTest, ListsOnlyModelAndLayoutFiles) {
    // Models are listed by name without extension, and the marker must be on the first line: "a"
    // has it there, "b" only on its second line. "c.NET" shows that the case of the extension does
    // not matter, and "d.txt" has the wrong one.
    write("a.net", "$$ TYPE=TALV\nrest\n");
    write("b.net", "other\nTYPE=TALV\n");
    write("c.NET", "TYPE=TALV\n");
    write("d.txt", "TYPE=TALV\n");
    // A layout XML needs the mems tag before the figures tag, with blank lines allowed between;
    // y.xml has them reversed and is left out. The .TLC file is listed even when empty.
    write("x.xml", "<?xml?>\n<mems>\n\n\n<figures>\n");
    write("y.xml", "<figures>\n<mems>\n");
    write("z.TLC", "");
    write("s1.ssl", "");
    DlgNewWiz wizard;
    EXPECT_EQ(items(wizard.comboModName), QStringList({"a", "c"}));
    EXPECT_EQ(items(wizard.comboLayoutFile), QStringList({"x.xml", "z.TLC"}));
    EXPECT_EQ(items(wizard.comboCadFile), QStringList({"s1.ssl"}));
    EXPECT_EQ(wizard.mode(), 1);
    // isHidden is used because the wizard is never shown, and isVisible would be false for every
    // widget.
    EXPECT_FALSE(wizard.editModName->isHidden());
    EXPECT_TRUE(wizard.comboModName->isHidden());
    EXPECT_TRUE(wizard.comboProDir->isHidden());
    EXPECT_EQ(wizard.comboProDir->count(), 3);
}

TEST_F(NewWizardTest, MissingFolderShowsDot) {
    MEnv::instance()->setString(MEnv::SSL_DIR, dir.filePath("none"));
    DlgNewWiz wizard;
    wizard.rbLoadCad->click();
    EXPECT_EQ(wizard.mode(), 0);
    EXPECT_EQ(wizard.editFolder->text(), ".");
    EXPECT_FALSE(wizard.comboProDir->isHidden());
}

TEST_F(NewWizardTest, NewModelWithoutNameOrWithAnExistingName) {
    // A model is named here: an empty name (or blanks) is refused and the wizard stays open.
    for (const char* name : {"", "   "}) {
        DlgNewWiz wizard;
        wizard.rbNew->click();
        wizard.editModName->setText(QString::fromLatin1(name));
        wizard.accept();
        EXPECT_NE(wizard.result(), QDialog::Accepted);
        EXPECT_EQ(prompter.texts.last(), "Enter a model name.");
        EXPECT_TRUE(wizard.modelPath().isEmpty());
    }
    write("m.net", "TYPE=TALV\n");
    DlgNewWiz wizard;
    wizard.editModName->setText("m");
    // Answering No keeps the file and leaves the name selected, ready to be typed over; answering
    // Yes deletes the file during accept.
    prompter.answers = {QMessageBox::No};
    wizard.accept();
    EXPECT_NE(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(prompter.texts.last(), "Model (m) exists. Do you clear this model?");
    EXPECT_TRUE(QFile::exists(dir.filePath("m.net")));
    EXPECT_EQ(wizard.editModName->selectedText(), "m");
    prompter.answers = {QMessageBox::Yes};
    wizard.accept();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_FALSE(QFile::exists(dir.filePath("m.net")));
    EXPECT_EQ(wizard.modelPath(), native("m.net"));
}

TEST_F(NewWizardTest, OpenNeedsAFolderAndAModel) {
    DlgNewWiz wizard;
    wizard.rbOpen->click();
    wizard.accept();
    EXPECT_EQ(prompter.texts.last(), "Select a directory which contains model files");
    EXPECT_NE(wizard.result(), QDialog::Accepted);

    write("k.net", "TYPE=TALV\n");
    // A second wizard is needed because the first was built before k.net existed and had nothing
    // to offer.
    DlgNewWiz second;
    second.rbOpen->click();
    second.accept();
    EXPECT_EQ(second.result(), QDialog::Accepted);
    EXPECT_EQ(second.mode(), 2);
    EXPECT_EQ(second.modelPath(), native("k.net"));
}

TEST_F(NewWizardTest, CadDataNamesTheModelAfterTheFile) {
    write("s1.ssl", "");
    DlgNewWiz wizard;
    wizard.rbLoadCad->click();
    wizard.comboProDir->setCurrentIndex(2);
    wizard.accept();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(wizard.cadPath(), native("s1.ssl"));
    EXPECT_EQ(wizard.projectionDirection(), 2);
    // The model path is the CAD file's name with its extension replaced, in the same folder; no
    // such file exists yet.
    EXPECT_EQ(wizard.modelPath(), native("s1.net"));
    EXPECT_TRUE(wizard.layoutPath().isEmpty());
}

TEST_F(NewWizardTest, LayoutChoiceAndFolderButton) {
    QDir(dir.path()).mkdir("sub");
    QFile file(dir.filePath("sub/lay.tlc"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    DlgNewWiz wizard;
    prompter.folder = dir.filePath("sub");
    // The first click is made in new-model mode and starts from that mode's folder. The mode is
    // then switched and the button used again, so that the layout list is filled from the chosen
    // folder.
    wizard.OnBnClickedSelDir();
    EXPECT_EQ(prompter.starts.last(), QDir::toNativeSeparators(dir.path()));
    EXPECT_EQ(wizard.mode(), 1);
    wizard.rbLoadLayout->click();
    wizard.OnBnClickedSelDir();
    EXPECT_EQ(items(wizard.comboLayoutFile), QStringList({"lay.tlc"}));
    wizard.accept();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(wizard.layoutPath(), QDir::toNativeSeparators(dir.filePath("sub/lay.tlc")));
    EXPECT_EQ(wizard.modelPath(), QDir::toNativeSeparators(dir.filePath("sub/lay.net")));
    // The chosen folder is kept in the environment as the layout folder, in the form the prompter
    // gave it.
    EXPECT_EQ(MEnv::instance()->getString(MEnv::LAYOUT_DATA_DIR), dir.filePath("sub"));
}
