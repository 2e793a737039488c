// The main window's menus and tool bars as a person finds them: every entry reachable from the
// keyboard through its menu's mnemonic, every action explained by a tool tip and a status tip.

#include "app_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// The letter after the single '&' of the text, upper case; a null QChar when there is none.
QChar mnemonic(const QString& text) {
    const int at = text.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toUpper() : QChar();
}

void expectMnemonics(const QString& where, const QList<QAction*>& entries) {
    QList<QChar> seen;
    for (QAction* entry : entries) {
        if (entry->isSeparator()) continue;
        const QChar key = mnemonic(entry->text());
        EXPECT_FALSE(key.isNull()) << where.toStdString() << ": " << entry->text().toStdString();
        EXPECT_FALSE(seen.contains(key)) << where.toStdString() << ": " << entry->text().toStdString();
        seen.append(key);
        if (QMenu* sub = entry->menu()) expectMnemonics(sub->title(), sub->actions());
    }
}

} // namespace

TEST_F(KorvathAppTest, every_menu_entry_has_a_mnemonic_of_its_own_in_its_menu) {
    ASSERT_TRUE(start());
    expectMnemonics(QStringLiteral("menu bar"), frame()->menuBar()->actions());
}

TEST_F(KorvathAppTest, every_action_has_a_tool_tip_and_a_status_tip_and_tool_bar_icons) {
    ASSERT_TRUE(start());
    const QList<QAction*> actions = frame()->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
    int named = 0;
    for (QAction* action : actions) {
        if (!action->objectName().startsWith(QLatin1String("action"))) continue;
        ++named;
        EXPECT_FALSE(action->toolTip().isEmpty()) << action->objectName().toStdString();
        EXPECT_FALSE(action->toolTip().contains(QLatin1Char('&'))) << action->objectName().toStdString();
        EXPECT_FALSE(action->statusTip().isEmpty()) << action->objectName().toStdString();
    }
    EXPECT_EQ(named, 44);
    // The texts of the tool tips the form gives, kept as they are.
    EXPECT_EQ(frame()->form().actionVCSViewDetail->toolTip(), QStringLiteral("Cross section setting"));
    EXPECT_EQ(frame()->form().actionFNew->toolTip(), QStringLiteral("New (Ctrl+N)"));
    for (QToolBar* bar : frame()->findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (!action->isSeparator() && !action->objectName().isEmpty()) {
                EXPECT_FALSE(action->icon().isNull()) << action->objectName().toStdString();
            }
}
