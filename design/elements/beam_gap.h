#pragma once

#include "design/elements/gap.h"
#include "design/model/netlist_value.h"

// The gap between two parallel straight beams (gap levels 1, 2 and 4). GAP and SHIFT come from
// the geometry; the film thicknesses are the user's.
class BeamGap : public Gap {
public:
    static constexpr int kParamCount = 4;

    // The default gap level, or level 2 when the default is the plates' level.
    BeamGap(int documentId, int id);
    BeamGap(const BeamGap& other) = default;
    BeamGap& operator=(const BeamGap& other) = default;

    ElemBase* clone() const override { return new BeamGap(*this); }
    int computeGapGeometry(ElemBase* first, ElemBase* second) override;

    int paramCount() const override { return kParamCount; }
    QString paramKey(int paramIndex) const override;
    QString paramLabel(int paramIndex) const override;
    int paramUnit(int paramIndex) const override;
    int outputCount() const override;
    QString outputExpression(int outputIndex) const override;
    QString outputLabel(int outputIndex) const override;
    QString netlistText(const QStringList& nodeNames, int modelIndex, bool formulas) const override;

private:
    // GAP and SHIFT as terms of the electrodes' end points, widths and thicknesses, so that a
    // formula that feeds them reaches the deck; false without both electrodes.
    bool deckGeometry(DeckTerm& gap, DeckTerm& shift) const;
};
