#include "gui_fixture.h"
#include "japanese_text.h"
#include "qt_own_texts.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>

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

} // namespace
} // namespace dravik_test
