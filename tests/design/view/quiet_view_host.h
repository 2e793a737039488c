#pragma once

// A main window and dialogs for tests of the view alone: every slot does nothing and every
// question is cancelled. Tests derive and record what they look at.

#include "design/view/view_host.h"

class QuietViewFrame : public ViewFrame {
public:
    PMCdata* document() const override { return doc; }
    int displayMode() const override { return mode; }
    void setStatusText(int, const QString&) override {}
    void clearCadOutline() override {}
    void addLoad(int, int) override {}
    void OnESelect() override {}
    void OnDisLoad() override {}
    void OnPmMProperty() override {}
    void OnEDelete() override {}
    void OnPmMResize() override {}
    void OnVRepaint() override {}
    void OnItemAdd(int) override {}
    void OnPmSelectAllPressure() override {}
    void OnPmDeselectAllPressure() override {}
    void OnPmSelectAllProbe() override {}
    void OnPmDeselectAllProbe() override {}

    PMCdata* doc = nullptr;
    int mode = 1;
};

class QuietViewDialogs : public ViewDialogs {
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
