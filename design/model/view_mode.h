#pragma once

// The display modes of the main window.
namespace DisplayMode {
enum ENUM {
    STRUCTURE_2D = 0,
    STRUCTURE_3D = 1,
    CIRCUIT = 2, // the electronic circuit
    NODES = 3,
    NETWORK_QUESTION = 4, // waiting for the answer to a network-check question
    LOADS = 5,
};
} // namespace DisplayMode

// The main window's display mode (a DisplayMode) as the model reads it.
class ViewModeSource {
public:
    virtual ~ViewModeSource() = default;
    virtual int displayMode() const = 0;
};

// The installed source (not owned; null when there is no main window).
void setViewModeSource(const ViewModeSource* source);
// The current display mode; 3-D structure without a source.
int currentDisplayMode();
