/*
 * Starts the application with a Japanese translation file in place and checks that the texts a
 * user sees are Japanese. Fixed strings are compared exactly where the wording matters; elsewhere
 * the japanese() helper judges the text, so rewording a translation does not break the test.
 */
#include "app_fixture.h"
#include "japanese_text.h"
#include "qt_own_texts.h"

#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>

TEST_F(KorvathAppTest, japanese_translation_beside_the_program_translates_the_main_window) {
    // The copy has to come before start(), because the texts are read from the frame as it stands
    // after that call. A failed copy ends the test here and prints the source path.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KORVATH_JA_QM), path(QStringLiteral("korvath_ja.qm"))))
        << KORVATH_JA_QM;
    ASSERT_TRUE(start());

    const QList<QAction*> menus = frame()->menuBar()->actions();
    // Without this check an empty menu bar would let the loop below pass with nothing tested.
    ASSERT_FALSE(menus.isEmpty());
    for (QAction* menu : menus)
        EXPECT_TRUE(japanese(menu->text())) << menu->text().toStdString();
    const ModelFrameClass& ui = frame()->form();
    EXPECT_EQ(ui.menuFile->title().toStdString(), "ファイル(&F)");
    // Separators are actions too, but they carry no text to translate, so they are skipped.
    for (QAction* action : ui.menuFile->actions())
        if (!action->isSeparator()) {
            EXPECT_TRUE(japanese(action->text())) << action->text().toStdString();
            EXPECT_TRUE(japanese(action->statusTip())) << action->statusTip().toStdString();
        }
    // The tool tip drops the bracketed mnemonic of the translation along with its "&".
    EXPECT_EQ(ui.actionFNew->toolTip().toStdString(), "新規作成 (Ctrl+N)");
    EXPECT_EQ(ui.actionVRepaint->toolTip().toStdString(), "再描画");
    for (QDockWidget* dock :
         {ui.libraryDockWidget, ui.gVarDockWidget, ui.layerDockWidget, ui.modelDockWidget})
        EXPECT_TRUE(japanese(dock->windowTitle())) << dock->windowTitle().toStdString();
    // Qt's own texts come along: the buttons of the message boxes and the file dialogs.
    EXPECT_EQ(messageBoxCancelText().toStdString(), "キャンセル");
    EXPECT_TRUE(japanese(fileDialogLookInText())) << fileDialogLookInText().toStdString();
}
