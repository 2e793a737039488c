#pragma once

#include "design/model/ary1d.h"
#include "design/model/vec3.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Damper;

// One row of an element class's parameter table. Each class keeps a static table of these in
// parameter order; index i describes parameter i of its elements.
struct ParamDescriptor {
    // Key, also the keyword in netlist cards and output expressions ("SPOS_X", "W").
    const char* key;
    // Index into the unit table (unitName); kNoUnit for none.
    int unit;
    // QMetaType id of the value: QMetaType::Double (6) or QMetaType::Int (2).
    int valueType;
    // kOutputFlag: offered as a selectable output quantity. The tables also set bit 1 on
    // coordinates, angles and some sizes.
    int flags;
    // English description, translated with the class name as context.
    const char* description;

    static constexpr int kOutputFlag = 1;
};

// Unit index of the parameter tables; unitName gives its text. The indexes are stored in model
// files (a sweep's unit): a new unit goes after kNoUnit, its text at its index in kUnitNames
// (elem_base.cpp).
enum ParamUnit {
    UNIT_NONE_DASH = 0, // "-"
    UNIT_M = 1,
    UNIT_M_PER_S,
    UNIT_S,
    UNIT_PER_S,
    UNIT_HZ,
    UNIT_KG,
    UNIT_N,
    UNIT_NM,
    UNIT_PA,
    UNIT_OHM,
    UNIT_DEGREE,
    UNIT_RAD,
    UNIT_A,
    UNIT_V,
    UNIT_W,
    UNIT_F,
    UNIT_NS_PER_M,
    UNIT_NS_PER_RAD,
    UNIT_N_PER_M,
    UNIT_N_PER_RAD,
    UNIT_KG_PER_M3,
    UNIT_M4,
    UNIT_G,
    kNoUnit = 24,
};

// "-", "m", "m/s", ... "G" for indexes 0-23; a null text for kNoUnit and anything else.
QString unitName(int unit);

// Which mask layers exist and which material each carries. Mask layers belong to the model files;
// the element base asks through this seam, installed by whoever owns the mask-layer list. With
// none installed no mask layer is known.
class MaskLayerLookup {
public:
    virtual ~MaskLayerLookup() = default;
    // True when a mask layer with that id exists; its material id goes to *materialId.
    virtual bool findLayer(int maskLayerId, int* materialId) const = 0;
};

// Installs the lookup (not owned; null removes it).
void setMaskLayerLookup(const MaskLayerLookup* lookup);
// True when the mask layer exists (never for a negative id); its material id goes to *materialId.
bool findMaskLayer(int maskLayerId, int* materialId);

// The base of every model element: type, identity, name, parameter values, terminals and their
// nodes, mask layers per element layer, and the elements attached to it.
//
// An element is owned by the group that holds it and refers to its document, nodes, mask layers,
// materials and other elements only by id. Lengths are in model units.
//
// Terminals come in two domains: 1 mechanical, 2 electrical (3 = both, for terminalCount only).
// The flat numbering counts the mechanical terminals first: flat k below the mechanical count is
// mechanical terminal k, else electrical terminal k minus that count. The node-id and position
// lists of a domain stay the same length, except that setTerminalNode may lengthen the node list
// alone. Removing a terminal moves the domain's last terminal into its place.
//
// Getters answer an index out of range with -1 (ids), (0, 0, 0), 0, an invalid variant, or a
// null or empty text; setters ignore it.
// A value of an element that may hold a formula over global parameters, with the label that
// names it to the user.
struct FormulaField {
    QString label;
    QVariant value;
};

class ElemBase {
public:
    static constexpr int kMechanical = 1;
    static constexpr int kElectrical = 2;
    static constexpr int kBothDomains = 3;

    virtual ~ElemBase() = default;

    // Copies and comparison by class, for undo and redo. Every element class gives these three,
    // so copying a group copies every kind of element in it.
    //
    // A new object of the element's own class with everything copied, owner document and id
    // included (children too, for groups). Gaps give a BeamGap or an RPlateGap by their level.
    // The caller owns it.
    virtual ElemBase* clone() const = 0;
    // Copies every value of source except owner document id and element id. source is of the
    // same class.
    virtual void assignFrom(const ElemBase& source);
    // Compares the base values (id, enabled flag, name, parameters, attached lists, layer mask
    // ids; the selected flag only when compareSelection is 1) and the class's own members.
    virtual bool equals(const ElemBase& other, int compareSelection) const;

    // Layers, materials and damping; elements without layers keep these answers.
    virtual void addLayer(int materialId);
    virtual void removeLayer(int layerIndex);
    virtual void updateMaterialFromLayer();
    virtual void setMaterial(int layerIndex, int materialId);
    virtual int material(int layerIndex) const;
    virtual void setLayerWidth(int layerIndex, const QVariant& width);
    virtual QVariant layerWidth(int layerIndex) const;
    virtual void setLayerThickness(int layerIndex, const QVariant& thickness);
    virtual QVariant layerThickness(int layerIndex) const;
    virtual void setLayerSidewallAngle(int layerIndex, const QVariant& angle);
    virtual QVariant layerSidewallAngle(int layerIndex) const;
    virtual void setLayerPolingDir(int layerIndex, int direction);
    virtual int layerPolingDir(int layerIndex) const;
    // The element's own damper, or null for elements without surfaces in gas.
    virtual Damper* damper();

    // Classes re-derive cached geometry from parameter i.
    virtual void parameterChanged(int paramIndex);

    // Terminals.
    // Domain 1 appends a mechanical terminal, any other domain an electrical one.
    virtual void addTerminal(int domain, int nodeId, const Vec3& position);
    // Domains 1 and 2 and 0 <= index < terminalCount(domain) only.
    virtual void removeTerminal(int domain, int index);
    virtual void setTerminalPos(int domain, int index, const Vec3& position);
    virtual void setTerminalPosFlat(int flatIndex, const Vec3& position);
    virtual Vec3 terminalPos(int domain, int index) const;
    virtual Vec3 terminalPosFlat(int flatIndex) const;
    virtual int terminalCount(int domain) const;
    // Takes over the other's node ids: own mechanical terminals beyond the other's count are
    // removed from the end, the first mechanical node ids are copied, and the electrical node list
    // becomes a copy of the other's. Positions stay.
    virtual void copyTerminals(const ElemBase& other);
    // Domains 1 and 2; an index beyond the node list grows it (new slots -1, also where kept
    // storage is reused) without growing the position list.
    virtual void setTerminalNode(int domain, int index, int nodeId);
    virtual void setTerminalNodeFlat(int flatIndex, int nodeId);
    virtual int terminalNode(int domain, int index) const;
    virtual int terminalNodeFlat(int flatIndex) const;
    // The first terminal of the domain within 0.7 grid steps (G_GRId_SIZE) of the point on every
    // axis, the ignored axis (0-2, or anything else for none) left out. Writes its position and
    // returns its flat index; -1 when none.
    virtual int pickTerminal(const Vec3& point, Vec3* position, int domain, int ignoredAxis) const;
    // Every terminal the same test accepts, in list order; both lists are emptied first. Returns
    // the number of matches.
    virtual int pickTerminals(const Vec3& point, Ary1d<Vec3>& positions, Ary1d<int>& flatIndexes,
                              int domain, int ignoredAxis) const;

    // Parameter descriptors and outputs (classes read their ParamDescriptor table).
    virtual int paramCount() const;
    virtual QString paramKey(int paramIndex) const;
    virtual QString paramLabel(int paramIndex) const;
    virtual int paramUnit(int paramIndex) const;
    virtual int outputCount() const;
    // "@<netlist name>[<key>]" in the classes.
    virtual QString outputExpression(int outputIndex) const;
    virtual QString outputLabel(int outputIndex) const;

    // Geometry. Angles are degrees about x, then y, then z.
    virtual void setEndPoints(const Vec3& start, const Vec3& end);
    virtual void endPoints(Vec3& start, Vec3& end) const;
    // The parameter that holds coordinate axis (0-2) of end point end (0 start, 1 end) of a line
    // element, so that a formula there can follow the end; -1 for elements without such ends.
    virtual int endPointParam(int end, int axis) const;
    // The parameter that holds coordinate axis (0-2) of the position, so that a formula there
    // can follow a move; -1 for elements whose position is no parameter.
    virtual int positionParam(int axis) const;
    virtual void setPosition(const Vec3& position);
    virtual Vec3 position() const;
    virtual void setSize(const Vec3& size);
    virtual Vec3 size() const;
    virtual void setRotation(const Vec3& anglesDeg);
    virtual Vec3 rotation() const;
    // Position, size and rotation of a new element from a box dragged on working plane 0-2.
    virtual void setFromBox(const Vec3& corner, const Vec3& oppositeCorner, int plane);
    virtual void boundingBox(Vec3& min, Vec3& max) const;
    virtual bool contains(const Vec3& point) const;
    virtual bool isRotated() const;

    // True with an empty message in the base.
    virtual bool validate(QString& message) const;
    // Every value that may be a formula over global parameters: the parameters in the base,
    // and the values a class keeps beside them (damping, permittivities). Free texts that reach
    // the simulator as they stand are no such values.
    virtual void formulaFields(QList<FormulaField>& fields) const;
    // The element's netlist card lines. nodeNames holds one name per flat terminal; with
    // formulas set, parameter formulas stay in braces, else they are written as numbers.
    virtual QString netlistText(const QStringList& nodeNames, int modelIndex, bool formulas) const;

    int type() const { return m_type; }
    int id() const { return m_id; }
    int documentId() const { return m_documentId; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    int isSelected() const { return m_selected; }
    void setSelected(int selected) { m_selected = selected; }
    int isEnabled() const { return m_enabled; }
    void setEnabled(int enabled) { m_enabled = enabled; }

    // Parameters hold reals, integers or texts (a number typed as text, or a formula over global
    // parameters).
    QVariant param(int i) const;
    // The number of parameter i: the value read or the formula evaluated through the global
    // parameters; 0 when i is out of range or the evaluation fails.
    double paramValue(int i) const;
    // Stores the real unless the current value evaluates to it within 1e-6 relative or, for a
    // length (unit "m") or an angle in degrees, within 1e-12 m or 1e-6 degree (a formula with
    // that value stays). Any other change is stored however small the values are. notify calls
    // parameterChanged(i) after a change.
    void setParamValue(int i, double value, bool notify);
    // Stores text: a number as its 6-digit 'g' text ("1234567" becomes "1.23457e+06"), anything
    // else as typed. Repeating the current text changes nothing.
    void setParamText(int i, const QString& text, bool notify);
    // Stores the value unless it equals the stored one (paramValuesEqual).
    void setParam(int i, const QVariant& value, bool notify);
    // parameterChanged for every parameter, in order.
    void refreshParameters();
    // Whether the text form of any parameter contains text (case-sensitive).
    bool paramsContain(const QString& text) const;

    // Elements attached to this one (gaps on their electrodes, piezoresistors on their beam).
    void addAttached(const ElemBase* element);
    // Removes the first entry with that id when its type matches too.
    void removeAttached(int type, int id);
    void removeAttachedElement(const ElemBase* element);
    void clearAttached();
    // Ids of the attached entries of that type, in list order; ids is emptied first.
    void attachedIds(int type, Ary1d<int>& ids) const;
    void attachedElements(Ary1d<int>& types, Ary1d<int>& ids) const;

    // Mask layers per element layer (-1 = none).
    int layerCount() const { return m_layerMaskIds.size(); }
    int layerId(int i) const;
    // Stores a known mask layer and takes its material; any other id stores -1.
    void setLayerId(int i, int maskLayerId);
    // A new layer with the mask layer's material when that mask layer exists, else with
    // materialId and no mask layer.
    void appendLayer(int materialId, int maskLayerId);
    // Keeps at least one layer.
    void deleteLayer(int i);

    // 1 mechanical, 2 electrical, 0 beyond the terminals.
    int terminalDomain(int flatIndex) const;
    // Removes the first terminal of the domain on that node; its index, or -1.
    int removeTerminalOfNode(int domain, int nodeId);
    void clearTerminals();
    // Whether connecting a node adds this terminal and disconnecting removes it, as the kind
    // says (ElementKind::removableTerminals): every terminal of anchors and frames, the terminals
    // of rigid plates from flat index PLATE_NNODEId on.
    bool isRemovableTerminal(int flatIndex) const;

protected:
    // The base of a concrete class: selected 0, enabled 1, name prefix + id, paramCount invalid
    // parameters, layerCount mask ids of -1, the terminals on node -1 at (0, 0, 0).
    ElemBase(int type, int documentId, int id, int mechanicalCount, int electricalCount,
             int paramCount, int layerCount);
    ElemBase(const ElemBase& other) = default;
    // Every base value except owner document id and element id.
    ElemBase& operator=(const ElemBase& other);

    // The base comparison that equals() extends.
    bool baseEquals(const ElemBase& other, int compareSelection) const;

    // For classes whose parameter list changes length (layers, waveforms).
    void appendParam(const QVariant& value);
    // Removes count parameters from first on (later ones move down); out-of-range parts ignored.
    void removeParams(int first, int count);
    void clearParams();

private:
    Ary1d<int>* nodeList(int domain);
    const Ary1d<int>* nodeList(int domain) const;
    Ary1d<Vec3>* positionList(int domain);
    const Ary1d<Vec3>* positionList(int domain) const;
    bool inTerminalBox(const Vec3& point, Vec3 terminal, double halfWidth, int ignoredAxis) const;

    int m_documentId;
    int m_selected = 0;
    int m_enabled = 1;
    QString m_name;
    QList<QVariant> m_params;
    Ary1d<int> m_attachedIds;
    Ary1d<int> m_attachedTypes;
    Ary1d<int> m_layerMaskIds;
    int m_type;
    int m_id;
    Ary1d<int> m_mechNodes;
    Ary1d<int> m_elecNodes;
    Ary1d<Vec3> m_mechPositions;
    Ary1d<Vec3> m_elecPositions;
};

// Copies of elements of a registered kind (element_kind.h). A new element of the source's class;
// null for groups (22) and codes without a kind. The caller owns the result.
ElemBase* cloneElement(const ElemBase* element);
// The target's class assignment from source, for elements of a kind and matching types; else
// nothing.
void assignElement(ElemBase* target, const ElemBase* source);
// False when either is null or the types differ, and for groups; else the class comparison.
bool equalElements(const ElemBase* a, const ElemBase* b, int compareSelection);
