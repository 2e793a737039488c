#pragma once

#include "design/edit/comm_base.h"

#include <QVariant>

#include <memory>

class GVar;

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

// The mask-layer list as the layer command sees it: every value of one layer as one opaque
// record. The mask-layer list installs its implementation; without one no layer exists.
class MaskLayerRecords {
public:
    virtual ~MaskLayerRecords() = default;
    // All values of the layer; invalid when there is none.
    virtual QVariant values(int id) const = 0;
    // Gives the layer all those values; false when there is none.
    virtual bool setValues(int id, const QVariant& values) = 0;
};

// Installed records (not owned; null removes them).
void setMaskLayerRecords(MaskLayerRecords* records);
MaskLayerRecords* maskLayerRecords();

// Swaps all values of a mask layer between an old and a new record.
class CommMaskLayerProperty : public CommBase {
public:
    CommMaskLayerProperty(int id, const QVariant& edited, bool executeNow);
    int execute() override;
    int undo() override;

private:
    int apply(const QVariant& values) const;
    int m_id;
    QVariant m_new;
    QVariant m_old;
};
