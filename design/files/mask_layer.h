#pragma once

#include "design/model/ary1d.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Empty for an empty name, else "$$T_<name>$$": the reserved global parameter that holds the
// thickness of the mask layer of that name.
QString thicknessVariableName(const QString& name);

// One fabrication film of the design: a named layer of one solid with a thickness, belonging to
// one numbered mask of a layout (-100 is a layout's anchor layer). The thickness is not kept
// here but in the reserved global parameter thicknessVariable(), so formulas and the netlist
// can name it like any other parameter.
class MaskLayer {
public:
    // Registers the thickness parameter with value 0 unless it exists already.
    MaskLayer(int id, const QString& name, int materialId, int maskNumber);
    // Copies touch no global parameter.
    MaskLayer(const MaskLayer& other) = default;
    MaskLayer& operator=(const MaskLayer& other) = default;
    ~MaskLayer() = default;

    int id() const { return m_id; }
    const QString& name() const { return m_name; }
    // Renames the layer and its thickness variable; the parameter itself keeps its old name
    // (the caller renames it).
    void setName(const QString& name);
    int materialId() const { return m_materialId; }
    // Choosing a material (an id of 0 or more) ends a missing one.
    void setMaterialId(int id);
    // The name of a material a model file gave this layer that the material database does not
    // hold; the layer then has no material (-1) and keeps the name for the next save.
    const QString& missingMaterial() const { return m_missingMaterial; }
    void setMissingMaterial(const QString& name);
    int maskNumber() const { return m_maskNumber; }
    void setMaskNumber(int number) { m_maskNumber = number; }
    const QString& thicknessVariable() const { return m_thicknessVariable; }

    // The value of the thickness parameter; 0 when it does not evaluate.
    double thickness() const;
    // Stores the value in the thickness parameter, creating it when missing; nothing for a
    // layer without a name.
    void setThicknessValue(double value);
    // Evaluates the text as a formula and stores its value; an invalid text changes nothing.
    void setThickness(const QString& text);

private:
    int m_id;
    QString m_name;
    int m_materialId;
    QString m_missingMaterial;
    QString m_thicknessVariable;
    int m_maskNumber;
};

// Every mask layer of the process in the order of adding; the list owns them, and pointers it
// hands out stay valid until the layer is removed or the list cleared. GUI thread only.
class MaskLayerList {
public:
    static MaskLayerList* instance();
    static void destroyInstance();

    MaskLayerList() = default;
    MaskLayerList(const MaskLayerList&) = delete;
    MaskLayerList& operator=(const MaskLayerList&) = delete;

    // Null, changing nothing, for an empty or used name, or one whose thickness parameter the
    // simulator could not take (GVarManager::nameProblem). A negative id takes the next one; a
    // negative mask number other than -100 takes the next automatic number (from 1).
    MaskLayer* add(const QString& name, int materialId, int id, int maskNumber);
    // Deletes the layer and its thickness parameter; false when no layer has the id.
    bool remove(int id);
    // Deletes every layer; automatic ids start at 0 again, mask numbers go on counting, the
    // thickness parameters stay.
    void clear();

    MaskLayer* findById(int id) const;
    int indexOfId(int id) const;
    bool containsName(const QString& name) const;
    int count() const { return static_cast<int>(m_layers.size()); }
    // 0 <= i < count().
    MaskLayer* at(int i) const { return m_layers[i].get(); }
    void ids(Ary1d<int>& out) const;
    void idList(QList<int>& out) const;
    void names(QStringList& out) const;

    int lastId() const { return m_lastId; }
    int lastMaskNumber() const { return m_lastMaskNumber; }

private:
    std::vector<std::unique_ptr<MaskLayer>> m_layers;
    int m_lastId = -1;
    int m_lastMaskNumber = 0;
};

// Puts the list behind the element base's mask-layer lookup and the model file's mask-layer
// records. Korvath calls it once at start-up.
void installMaskLayers();
