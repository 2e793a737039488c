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
    int mode = DisplayMode::STRUCTURE_3D;
};

using QuietViewDialogs = NoViewDialogs;
