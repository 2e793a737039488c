#include "design/view/view_host.h"

#include <QIcon>
#include <QMap>
#include <QMenu>
#include <QMessageBox>

void ViewDialogs::openProperty(PMCdata*, ElemBase*) {}

bool ViewDialogs::setPressureSurfaces(ElemBase*, const Ary1d<ElemBase*>&, int) { return false; }

void ViewDialogs::runProbeDialog(PMCdata*, Node*) {}

int ViewDialogs::chooseTerminal(const QString&, const Ary1d<ElemBase*>& elements,
                                const Ary1d<int>&) {
    return elements.size() > 0 ? 0 : -1;
}

void ViewDialogs::warning(const QString& text) {
    QMessageBox::warning(nullptr, QObject::tr("Warning"), text, QMessageBox::Ok);
}

int ViewDialogs::askYesNoCancel(QWidget* parent, const QString& title, const QString& text) {
    const auto answer = QMessageBox::question(
        parent, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
        QMessageBox::NoButton);
    if (answer == QMessageBox::Yes) return 0;
    if (answer == QMessageBox::No) return 1;
    return 2;
}

QString ViewDialogs::runMenu(const QList<MenuEntry>& entries, int globalX, int globalY) {
    QMenu menu;
    QMap<QString, QMenu*> submenus;
    for (const MenuEntry& entry : entries) {
        QMenu* target = &menu;
        if (!entry.submenu.isEmpty()) {
            if (!submenus.contains(entry.submenu))
                submenus.insert(entry.submenu, menu.addMenu(entry.submenu));
            target = submenus.value(entry.submenu);
        }
        if (entry.separator) target->addSeparator();
        else if (entry.icon.isEmpty()) target->addAction(entry.text);
        else target->addAction(QIcon(entry.icon), entry.text);
    }
    QAction* chosen = menu.exec(QPoint(globalX, globalY));
    return chosen ? chosen->text() : QString();
}

namespace {
ViewDialogs g_defaultDialogs;
ViewDialogs* g_dialogs = nullptr;
} // namespace

void setViewDialogs(ViewDialogs* dialogs) { g_dialogs = dialogs; }

ViewDialogs& viewDialogs() { return g_dialogs ? *g_dialogs : g_defaultDialogs; }
