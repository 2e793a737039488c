#include "design/view/view_host.h"

namespace {

// Before the program installs its dialogs: nothing opens and every question is cancelled.
class NoDialogs : public ViewDialogs {
public:
    void openProperty(PMCdata*, ElemBase*) override {}
    bool setPressureSurfaces(ElemBase*, const Ary1d<ElemBase*>&, int) override { return false; }
    void runProbeDialog(PMCdata*, Node*) override {}
    void warning(const QString&) override {}
    int askYesNoCancel(QWidget*, const QString&, const QString&) override { return 2; }
    int chooseTerminal(const QString&, const Ary1d<ElemBase*>&, const Ary1d<int>&) override {
        return -1;
    }
    QString runMenu(const QList<MenuEntry>&, int, int) override { return QString(); }
};

NoDialogs g_noDialogs;
ViewDialogs* g_dialogs = nullptr;

} // namespace

void setViewDialogs(ViewDialogs* dialogs) { g_dialogs = dialogs; }

ViewDialogs& viewDialogs() { return g_dialogs ? *g_dialogs : g_noDialogs; }
