#pragma once

#include "design/model/elem_base.h"

#include <vector>

// A stand-in element class for model-core tests: any type code, a member of its own (extra) that
// copies must carry, and a record of the notifications and layer calls it received.
class TestElem : public ElemBase {
public:
    TestElem(int type, int documentId, int id, int mechanical = 2, int electrical = 1,
             int params = 3, int layers = 1)
        : ElemBase(type, documentId, id, mechanical, electrical, params, layers) {
        ++s_alive;
    }
    TestElem(const TestElem& other) : ElemBase(other), extra(other.extra) { ++s_alive; }
    ~TestElem() override { --s_alive; }

    ElemBase* clone() const override { return new TestElem(*this); }
    void assignFrom(const ElemBase& source) override {
        ElemBase::assignFrom(source);
        extra = static_cast<const TestElem&>(source).extra;
    }
    bool equals(const ElemBase& other, int compareSelection) const override {
        return baseEquals(other, compareSelection) &&
               extra == static_cast<const TestElem&>(other).extra;
    }

    void parameterChanged(int i) override { changes.push_back(i); }
    void addLayer(int materialId) override { materials.push_back(materialId); }
    void removeLayer(int i) override {
        if (i >= 0 && i < static_cast<int>(materials.size()))
            materials.erase(materials.begin() + i);
    }
    void setMaterial(int i, int materialId) override {
        if (i >= 0 && i < static_cast<int>(materials.size())) materials[i] = materialId;
    }
    int material(int i) const override {
        return i >= 0 && i < static_cast<int>(materials.size()) ? materials[i] : 0;
    }

    int extra = 0;
    std::vector<int> changes;
    std::vector<int> materials = std::vector<int>(1, 0);

    static inline int s_alive = 0;
};
