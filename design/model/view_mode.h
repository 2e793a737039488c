#pragma once

// The main window's display mode as the model reads it: 0 2-D structure, 1 3-D structure,
// 2 electronic circuit, 3 nodes, 4 waiting for the answer to a network-check question, 5 loads.
class ViewModeSource {
public:
    static constexpr int kCircuit = 2;

    virtual ~ViewModeSource() = default;
    virtual int displayMode() const = 0;
};

// The installed source (not owned; null when there is no main window).
void setViewModeSource(const ViewModeSource* source);
// The current display mode; 1 (3-D structure) without a source.
int currentDisplayMode();
