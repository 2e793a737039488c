#include "extractor/gui/dlg_options.h"
#include "gui_fixture.h"
#include "japanese_text.h"
#include "qt_own_texts.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

namespace dravik_test {
namespace {

using Translation = GuiTest;

TEST_F(Translation, japanese_translation_beside_the_program_translates_the_main_window) {
    writeSettings();
    ASSERT_TRUE(QFile::copy(DRAVIK_JA_QM, root + "/dravik_gui_ja.qm")) << DRAVIK_JA_QM;
    auto window = makeWindow();

    const QList<QAction*> menus = window->menuBar()->actions();
    ASSERT_FALSE(menus.isEmpty());
    for (QAction* menu : menus)
        EXPECT_TRUE(japanese(menu->text())) << menu->text().toStdString();
    EXPECT_EQ(window->form().fileMenu->title().toStdString(), "ファイル");
    // The title comes from the window's own tr(), which asks under its namespaced class name.
    EXPECT_EQ(window->windowTitle().toStdString(), "Orlanthe (マクロモデル抽出)");
    // Qt's own texts come along: the buttons of the message boxes and the file dialogs.
    EXPECT_EQ(messageBoxCancelText().toStdString(), "キャンセル");
    EXPECT_TRUE(japanese(fileDialogLookInText())) << fileDialogLookInText().toStdString();
}

// Texts kept in tables and translated where they are shown: the tools the first start asks for
// and the rows of the options dialog.
TEST_F(Translation, japanese_translation_reaches_the_texts_kept_in_tables) {
    ASSERT_TRUE(QFile::copy(DRAVIK_JA_QM, root + "/dravik_gui_ja.qm")) << DRAVIK_JA_QM;
    auto window = makeWindow();
    ASSERT_FALSE(prompts.captions.empty()) << "the first start asks for the Python folder";
    EXPECT_EQ(prompts.captions.front().toStdString(),
              "Python3 がインストールされたフォルダ を指定");
    dravik::DlgOptions options(ini);
    EXPECT_EQ(options.table()->verticalHeaderItem(0)->text().toStdString(), "既定のフォルダ");
    const auto* cancel = options.findChild<QPushButton*>(QStringLiteral("closeButton"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text().toStdString(), "キャンセル");
}

} // namespace
} // namespace dravik_test
