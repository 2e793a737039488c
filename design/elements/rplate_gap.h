#pragma once

#include "design/elements/gap.h"
#include "design/model/netlist_value.h"

// The gap between two rectangular rigid plates of one orientation, one above the other along
// their thickness (gap level 3).
class RPlateGap : public Gap {
public:
    static constexpr int kParamCount = 5;

    RPlateGap(int documentId, int id);
    RPlateGap(const RPlateGap& other) = default;
    RPlateGap& operator=(const RPlateGap& other) = default;

    ElemBase* clone() const override { return new RPlateGap(*this); }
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
    // GAP and SHIFT as terms of the plates' centres and sizes, so that a formula that feeds them
    // reaches the deck; false without both electrodes.
    bool deckGeometry(DeckTerm& gap, DeckTerm shift[2]) const;
};
