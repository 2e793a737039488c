#pragma once

#include "design/edit/comm_base.h"

#include <memory>

class GVar;
class MaskLayer;

// Swaps a global parameter's name and value between an old and a new copy. Works on the
// application-wide GVarManager; selects nothing and leaves no document marks.
class CommGVarProperty : public CommBase {
public:
    // The parameter with that id must exist when the command is built.
    CommGVarProperty(int id, const GVar* edited, bool executeNow);
    ~CommGVarProperty() override;
    // 0 when the parameter no longer exists.
    int execute() override;
    int undo() override;

private:
    int apply(const GVar& values) const;
    int m_id;
    std::unique_ptr<GVar> m_new;
    std::unique_ptr<GVar> m_old;
};

// Swaps all values of a mask layer between an old and a new copy, on the application-wide
// mask-layer list.
class CommMaskLayerProperty : public CommBase {
public:
    // The layer with that id must exist when the command is built.
    CommMaskLayerProperty(int id, const MaskLayer* edited, bool executeNow);
    ~CommMaskLayerProperty() override;
    // 0 when the layer no longer exists.
    int execute() override;
    int undo() override;

private:
    int apply(const MaskLayer& values) const;
    int m_id;
    std::unique_ptr<MaskLayer> m_new;
    std::unique_ptr<MaskLayer> m_old;
};
