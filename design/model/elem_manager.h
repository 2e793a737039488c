#pragma once

#include "design/model/ary1d.h"
#include "design/model/elem_types.h"
#include "design/model/element_kind.h"
#include "design/model/id_marks.h"
#include "design/model/level_grid.h"
#include "design/model/model_file_format.h"
#include "design/model/vec3.h"
#include "design/model/working_plane.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class Analyze;
class CommMacro;
class ElemBase;
class ElemGroup;
class Node;
class SaveDataList;
class SimOptions;

// The in-memory model of one design document. The manager owns the root group and through it
// every element, keeps one registry list per element kind for lookup by id, hands out element,
// group and node ids, owns the nodes, the analysis records and the CAD outline, and carries the
// document-wide state (title, stored netlist, modified and rebuild flags, working plane, level
// grid, crystal axes, duration of the last analysis).
//
// Elements are referred to by (type code, id) and resolved through findElement; only groups own
// elements by pointer. Registries hold their elements in registration order; taking one out moves
// the last entry into its place. The element classes, the editing commands and the analysis
// records are reached through the seams of element_classes.h, edit_commands.h and
// analysis_records.h.
//
// Lengths are in model units (G_SCALE metres each). GUI thread only; nothing here is reentrant.
class ElemManager {
    Q_DECLARE_TR_FUNCTIONS(ElemManager)

public:
    // Id counters, indexes into maxId/lastId: an element kind counts in the registry of its kind
    // (registryOf), groups and nodes in counters of their own.
    static constexpr int kNodes = ElemType::ARBITRARY;
    static constexpr int kGroups = ElemType::ELEM_GROUP;

    explicit ElemManager(int documentId);
    ElemManager(const ElemManager&) = delete;
    ElemManager& operator=(const ElemManager&) = delete;
    virtual ~ElemManager();

    int documentId() const { return m_documentId; }

    // Empties the document in place; the CAD outline, the crystal axes and the ground marks stay.
    void clear();
    // clear(), the CAD outline, the remembered element defaults and the options defaults.
    void reset();

    // --- Registry, ids and factories ---

    // The registry (and id counter) of a type code: the type code of the kind whose registry
    // the kind shares (the four rigid plate kinds share the first's); -1 for codes without a
    // registered kind (0, 22, unknown).
    static int registryOf(int type);

    // A new element of the type, not registered: the given id, or the next id from the type's
    // lastId when the id is negative. Null for kinds made on others (gaps, piezoresistors),
    // groups and unknown codes.
    ElemBase* newElement(int type, int id = -1);
    // A new element of the type with the registration id rule, appended to the group (the root
    // group when null) and to its registry. Null for kinds made on others (they have their own
    // additions), groups and unknown codes.
    ElemBase* addElement(int type, int id = -1, ElemGroup* group = nullptr);

    ElemBase* newBeam(int id = -1) { return newElement(ElemType::BEAM, id); }
    // A gap between two electrodes from the gap factory, not registered; null when refused.
    ElemBase* newGap(int id, int targetTypeA, int targetIdA, int targetTypeB, int targetIdB);
    // A piezoresistor on the beam, sized from it, not registered.
    ElemBase* newPResistor(int id, int targetType, int targetId);
    // A node with the given id or lastId(kNodes) + 1; not put into the node list.
    Node* newNode(int id = -1);

    ElemBase* addAnchor(int id = -1, ElemGroup* g = nullptr) {
        return add(ElemType::ANCHOR, id, g);
    }
    ElemBase* addBeam(int id = -1, ElemGroup* g = nullptr) { return add(ElemType::BEAM, id, g); }
    ElemBase* addLBeam(int id = -1, ElemGroup* g = nullptr) { return add(ElemType::LBEAM, id, g); }
    ElemBase* addComb(int id = -1, ElemGroup* g = nullptr) { return add(ElemType::COMB, id, g); }
    ElemBase* addRectRPlate(int id = -1, ElemGroup* g = nullptr) {
        return add(ElemType::RECT_RPLATE, id, g);
    }
    ElemBase* addCircRPlate(int id = -1, ElemGroup* g = nullptr) {
        return add(ElemType::CIRC_RPLATE, id, g);
    }
    ElemBase* addRectFrame(int id = -1, ElemGroup* g = nullptr) {
        return add(ElemType::RECT_FRAME, id, g);
    }
    ElemBase* addCircFrame(int id = -1, ElemGroup* g = nullptr) {
        return add(ElemType::CIRC_FRAME, id, g);
    }
    ElemBase* addEPlate(int id = -1, ElemGroup* g = nullptr) {
        return add(ElemType::EPLATE, id, g);
    }
    ElemBase* addForce(int id = -1, ElemGroup* g = nullptr) { return add(ElemType::FORCE, id, g); }
    ElemBase* addPressure(int id = -1, ElemGroup* g = nullptr) {
        return add(ElemType::PRESSURE, id, g);
    }
    ElemBase* addAccel(int id = -1, ElemGroup* g = nullptr) { return add(ElemType::ACCEL, id, g); }
    ElemBase* addMacromodel(int id = -1, ElemGroup* g = nullptr) {
        return add(ElemType::MACROMODEL, id, g);
    }
    ElemBase* addCap(int id = -1, ElemGroup* g = nullptr) { return add(ElemType::CAP, id, g); }
    ElemBase* addRes(int id = -1, ElemGroup* g = nullptr) { return add(ElemType::RES, id, g); }
    ElemBase* addVsrc(int id = -1, ElemGroup* g = nullptr) { return add(ElemType::VSRC, id, g); }
    ElemBase* addSubCircuit(int id = -1, ElemGroup* g = nullptr) {
        return add(ElemType::SUBCIRCUIT, id, g);
    }
    ElemBase* addGnd(int id = -1, ElemGroup* g = nullptr) { return add(ElemType::GND, id, g); }
    ElemBase* addWire(int id = -1, ElemGroup* g = nullptr) { return add(ElemType::WIRE, id, g); }
    // A gap between the electrode elements; recorded as attached on both; null when refused (the
    // gap counter stays advanced).
    ElemBase* addGap(int id, int typeA, int idA, int typeB, int idB, ElemGroup* group = nullptr);
    // A piezoresistor on a beam (target type 2 only, else null and nothing changes), sized from
    // the beam and recorded as attached to it.
    ElemBase* addPResistor(int id, int targetType, int targetId, ElemGroup* group = nullptr);
    // A new group appended to parent (the root group when null).
    ElemGroup* addGroup(int id = -1, ElemGroup* parent = nullptr);
    // A new node with the given id or the next one, appended to the node list.
    Node* addNode(int id = -1);
    // Room for that many more elements of the type (in the root group and the selection too) and
    // nodes, so that an operation adding them all does not reallocate its lists at every add.
    void reserveRoom(int type, int elements, int nodes);

    // Takes an element out of the document and deletes it: deselected and taken out of the group
    // (the root group when null; any group of the tree that holds it otherwise). A group is
    // deleted with what it holds, which leaves the registries and the selection first. An element
    // of a kind is deleted when its registry holds it (an unregistered one is taken out but not
    // deleted), with the wires on its nodes where its kind takes them along. No node changes.
    void removeElement(ElemBase* element, ElemGroup* group = nullptr);
    // Deletes the node with the node's id from the node list; the last node takes its place.
    void removeNode(Node* node);

    // Position of the element of the type with that id in its registry, or -1.
    int indexOfElement(int type, int id) const;
    int indexOfNode(int id) const;

    ElemBase* findAnchor(int id) const { return findElement(ElemType::ANCHOR, id); }
    ElemBase* findBeam(int id) const { return findElement(ElemType::BEAM, id); }
    ElemBase* findLBeam(int id) const { return findElement(ElemType::LBEAM, id); }
    ElemBase* findComb(int id) const { return findElement(ElemType::COMB, id); }
    // Any of the four plate kinds.
    ElemBase* findRPlate(int id) const { return findElement(ElemType::RECT_RPLATE, id); }
    ElemBase* findGap(int id) const { return findElement(ElemType::GAP, id); }
    ElemBase* findPResistor(int id) const { return findElement(ElemType::PRESISTOR, id); }
    ElemBase* findForce(int id) const { return findElement(ElemType::FORCE, id); }
    ElemBase* findAccel(int id) const { return findElement(ElemType::ACCEL, id); }
    ElemBase* findCap(int id) const { return findElement(ElemType::CAP, id); }
    ElemBase* findSubCircuit(int id) const { return findElement(ElemType::SUBCIRCUIT, id); }
    ElemBase* findWire(int id) const { return findElement(ElemType::WIRE, id); }
    Node* findNode(int id) const;
    // By type code (the code of any kind of a shared registry finds an element of any of its
    // kinds: 3, 11, 12 and 13 all find a plate); null for 0, 22 and others.
    ElemBase* findElement(int type, int id) const;
    // The registry of the type's kind, in registry order (an empty list for codes without one).
    const Ary1d<ElemBase*>& registered(int type) const;

    // The ids of the registry of the type in registry order; for a kind of a shared registry
    // only elements of that kind. Kinds made on others (piezoresistors), 22 and unknown codes
    // leave the list as it was.
    void elementIds(int type, Ary1d<int>& ids) const;
    // The same as a value list; empty for piezoresistors and unknown codes.
    QList<int> elementIds(int type) const;
    void subCircuits(Ary1d<ElemBase*>& out) const { out = registered(ElemType::SUBCIRCUIT); }

    // Highest registered id and last handed-out id of a counter (-1 before the first).
    int maxId(int counter) const;
    int lastId(int counter) const;
    // Every counter, for putting them back once changes have been taken back, so that the ids
    // handed out next are those that would have been handed out without the changes.
    struct IdCounters {
        std::vector<int> maxIds;
        std::vector<int> lastIds;
    };
    IdCounters idCounters() const;
    void restoreIdCounters(const IdCounters& counters);

    // --- Document state ---

    ElemGroup* rootGroup() const { return m_rootGroup; }
    // Deletes the current preview group and keeps this one (null allowed).
    void setPreviewGroup(ElemGroup* group);
    ElemGroup* previewGroup() const { return m_previewGroup; }

    void setTitle(const QString& title) { m_title = title; }
    QString title() const { return m_title; }
    // "* " and the title ("test" when empty), then "\n\n".
    QString titleLine() const;

    void setNetlistText(const QString& text) { m_netlistText = text; }
    QString netlistText() const { return m_netlistText; }
    // Empties the stored netlist unless the netlist writer is composing it.
    void discardNetlist();
    void setNetlistEdited(bool edited) { m_netlistEdited = edited; }
    bool netlistEdited() const { return m_netlistEdited; }

    // Materials a model file named that the material database does not hold, by element layer:
    // the layer is left without a material (-1) and keeps the name for the next save, until a
    // material is chosen for it. Emptied by clear().
    void addMissingMaterial(int type, int id, int layer, const QString& name);
    // The name kept for that element layer, or empty text.
    QString missingMaterial(int type, int id, int layer) const;
    // What the last model file read told beside its records (materials it named that the
    // database lacks, say), one line each; emptied by clear().
    void addLoadNote(const QString& line) { m_loadNotes += line; }
    const QString& loadNotes() const { return m_loadNotes; }
    bool netlistBuilding() const { return m_netlistBuilding; }

    void setModified(bool modified) { m_modified = modified; }
    bool isModified() const { return m_modified; }
    void setNodesDirty(bool dirty) { m_nodesDirty = dirty; }
    bool nodesDirty() const { return m_nodesDirty; }
    void setAutoWireDirty(bool dirty) { m_autoWireDirty = dirty; }
    bool autoWireDirty() const { return m_autoWireDirty; }

    // Seconds; -1 before any analysis.
    void setCalcTime(double seconds) { m_calcTime = seconds; }
    double calcTime() const { return m_calcTime; }

    // Axis i for 0 <= i <= 2, else the zero vector; the setter ignores other i.
    Vec3 crystalAxis(int i) const;
    void setCrystalAxis(unsigned i, const Vec3& axis);

    TrCoordCS& workingPlane() { return m_workingPlane; }
    LevelGrid& levelGrid() { return m_levelGrid; }

    // The manager owns what is set (the former record is deleted).
    void setSimOptions(SimOptions* options);
    SimOptions* simOptions() const { return m_simOptions; }
    void setSaveDataList(SaveDataList* list);
    SaveDataList* saveDataList() const { return m_saveDataList; }

    // --- Analyses ---

    int analysisCount() const { return m_analyses.size(); }
    // No bounds check: 0 <= i < analysisCount().
    Analyze* analysis(int i) const { return m_analyses.at(i); }
    void appendAnalysis(Analyze* analysis);
    // The list grows to i + 1 entries first when needed; an entry that was there is not deleted.
    void setAnalysis(int i, Analyze* analysis);
    void deleteAnalyses();
    // "**** Analysis Conditions ****\n", every condition's lines and the options card; empty
    // without conditions.
    QString analysisText() const;
    // " <name>" per output parameter whose element still exists.
    QString outputParamItems() const;

    // Validates every element depth first; at the first failure that element alone becomes
    // selected and its message is returned.
    bool validateElements(QString& message);
    // Whether every formula of every element evaluates. For each one that does not, a line
    // names the element, the value and the formula, and the names in it that are no global
    // parameter; those elements become the selection.
    bool checkFormulas(QString& message);
    // The names of the elements with a formula that names the global parameter, depth first.
    QStringList elementsUsing(const QString& parameter) const;
    // For each element whose card carries a number worked out from the global parameter (not a
    // formula the simulator follows), a line that names both: a sweep or tuning of the
    // parameter would leave that number as it is. The cards are compared with those of copies
    // worked out at a nearby value; the model itself stays as it is.
    QString numbersFedBy(const QString& parameter);

    // --- Finding, picking, selection and bounds ---

    void select(ElemBase* element);
    // The last selected element takes the place of the deselected one.
    void deselect(ElemBase* element);
    void toggleSelect(ElemBase* element);
    void deselectAll();
    // Every element but wires, pressures and accelerations, in walk order.
    void selectAll();
    void selection(Ary1d<ElemBase*>& out) const { out = m_selection; }
    int selectionCount() const { return m_selection.size(); }

    // The element under the point (model coordinates) and how it was hit: -1 nothing, 1 by the
    // element's own point test, else the code of pointInBoxHit or pointNearSegment. In the
    // circuit display mode only circuit symbols are picked.
    ElemBase* pickElement(const Vec3& point, int& hitCode) const;
    // Every element under the point as pickElement judges it, at any depth along the working
    // plane's normal, in walk order.
    void pickElements(const Vec3& point, Ary1d<ElemBase*>& out) const;
    // The first wire, in walk order, whose segment between its nodes passes near the point.
    ElemBase* pickWire(const Vec3& point, int& hitCode) const;
    // The first electrical terminal under the point, ignoring the working plane's normal axis.
    void pickTerminal(const Vec3& point, ElemBase*& element, int& flatIndex, Vec3& position) const;
    // Every electrical terminal under the point, element by element.
    void pickTerminals(const Vec3& point, Ary1d<ElemBase*>& elements, Ary1d<int>& flatIndexes,
                       Ary1d<Vec3>& positions) const;
    // The first node of the domain (1 not electrical, 2 electrical, else any) within
    // G_GRId_SIZE * scale / 2 of the point on both in-plane axes of the working plane.
    Node* pickNode(const Vec3& point, int domain, double scale) const;
    // The same on all three axes.
    Node* pickNode3D(const Vec3& point, int domain, double scale) const;
    // The first node of the domain at the point (pointsEqual).
    Node* findNodeAt(const Vec3& point, int domain) const;

    // The direct children of the group (the root group when null) that the box takes.
    void elementsInBox(Ary1d<ElemBase*>& out, const Vec3& low, const Vec3& high,
                       ElemGroup* group = nullptr) const;
    // The nodes of the domain in the box (corners ordered) grown by half the grid size, judged on
    // the working plane's in-plane axes.
    void nodesInBox(Ary1d<Node*>& out, const Vec3& low, const Vec3& high, int domain) const;

    void updateModelBounds();
    // The model box when valid, else (0, 0, 0) twice.
    void modelBounds(Vec3& min, Vec3& max) const;
    bool modelBoundsValid() const { return m_modelValid; }
    // The outline box (taking in the model box when valid), else the model box when valid; with
    // neither the out values stay.
    void viewBounds(Vec3& min, Vec3& max) const;
    bool hasOutlineBounds() const { return m_outlineValid; }
    void setOutlineBounds(const Vec3& min, const Vec3& max);
    // Owned copies of x, y pairs in model units.
    void addOutlinePolygon(const Ary1d<double>& points);
    void addOutlinePolyline(const Ary1d<double>& points);
    // Copies of the lists of pointers; the manager keeps ownership.
    void outlinePolygons(Ary1d<Ary1d<double>*>& out) const { out = m_outlinePolygons; }
    void outlinePolylines(Ary1d<Ary1d<double>*>& out) const { out = m_outlinePolylines; }
    void clearOutline();

    // The number of elements of exactly that kind; 0 for codes without a registered kind.
    int elementCount(int type) const;
    int mechanicalElementCount() const;
    int electricalElementCount() const;

    // --- Nodes and nets ---

    void nodes(Ary1d<Node*>& out) const { out = m_nodes; }
    int nodeCount() const { return m_nodes.size(); }
    // No bounds check: 0 <= i < nodeCount().
    Node* nodeAt(int i) const { return m_nodes.at(i); }
    void clearProbes();
    // Net index -1 on every node and every wire.
    void resetNetIndices();
    // The first wire in registry order between the two nodes, either way round.
    ElemBase* wireBetween(int nodeIdA, int nodeIdB) const;
    // True when no element is connected to both nodes.
    bool noCommonElement(const Node& nodeA, const Node& nodeB) const;
    // True when every connection of every node on the element's terminals is the element itself.
    bool isIsolated(const ElemBase& element) const;
    // The nodes on the terminals of the elements: electrical nodes and nodes used only by the
    // set are inner, the others outer; each node once, in the order first met.
    void classifyNodes(const Ary1d<ElemBase*>& elements, Ary1d<int>& outerIds,
                       Ary1d<int>& innerIds) const;
    // Joins the two nodes into the one with the smaller id through commands appended to the
    // macro; returns that node (null when a node is missing).
    Node* mergeNodes(CommMacro* macro, int nodeIdA, int nodeIdB, bool executeNow);
    // The wires and nodes of the start node's electrical net, in the order met (start first).
    void collectNet(Node* start, Ary1d<ElemBase*>& wires, Ary1d<Node*>& netNodes) const;
    // -1 when the net of the node touches a ground; else its smallest node id.
    int netId(const Node& node) const;
    // The name of a node in the netlist: "ANCHOR", "n<id>", "0" for a grounded net, "n<net id>"
    // for another electrical net; empty for no node.
    QString netlistNodeName(int nodeId) const;

    // --- Splitting, joining, anchoring, wiring ---

    // Cuts a beam or laminated beam at the point through commands: end 0 stays, the new piece
    // runs from the point to the old end 1. nodeId is the node to use at the cut (-1: a new one).
    // Returns the cut node's id; executeNow must be true. The pieces keep the element's formulas
    // at its ends; a coordinate of the cut takes the formula that gives it from the line element
    // that meets it there (its end meetingEnd, or either end for -1), else from the element's ends.
    int splitLineElement(CommMacro* macro, ElemBase* element, const Vec3& point, int& newElementId,
                         bool executeNow, bool alsoApply, int nodeId,
                         const ElemBase* meeting = nullptr, int meetingEnd = -1);
    // Connects two line elements that touch or cross (a step of the node rebuild).
    void joinLineElements(ElemBase* a, ElemBase* b, CommMacro* macro, bool executeNow);
    // Fixes a line element to every anchor it touches, cutting away what an anchor with
    // automatic division covers.
    void anchorLineElement(ElemBase* element, CommMacro* macro, bool executeNow);
    // Adds the wires that join electrodes which belong together, as one undoable step, when
    // autoWireDirty is set.
    void autoWire();

    // --- Connection, probes and the network check ---

    // Joins two terminals meeting at the point in one node.
    void joinTerminals(CommMacro* macro, ElemBase* a, int terminalA, ElemBase* b, int terminalB,
                       const Vec3& point, bool executeNow, bool alsoApply);
    // Joins a terminal to an anchor or plate at the point, on the target's terminal there or on a
    // new one.
    void attachToElement(CommMacro* macro, ElemBase* element, int terminal, ElemBase* target,
                         const Vec3& point, bool executeNow, bool alsoApply);
    // Probe flag 1 on every ungrounded electrical net and every node without an anchor.
    void selectAllProbes();
    // 0 pass, 1 error, 2 unconnected nodes (the message ends with a question and the node
    // lists), 3 the check could not finish. The caller passes an empty message. An element that
    // the netlist would leave out or write with an empty node name (unwrittenElements) is an
    // error.
    int checkNetwork(QString& message);
    // One line for each element with a card whose terminals are not all on nodes (a frame with
    // no terminal at all among them) and for each element layer without a material (one the
    // database lacked when the model was read); empty when there is none.
    QString unwrittenElements() const;

    // --- Node rebuilding ---

    // Recomputes mechanical connectivity from geometry when nodesDirty is set. With a parent
    // macro every command goes into it; without one the rebuild's own macro goes onto the undo
    // history when it holds anything. True when it changed any connection (false also when the
    // nodes were not dirty).
    bool rebuildNodes(CommMacro* parentMacro);
    // rebuildNodes(null), then numbers the electrical nets.
    void numberNets();
    // Numbers the electrical nets as the nodes and wires join them now, without a rebuild: the
    // net of a ground is 0, any other net the running count of the gap, comb, macromodel or
    // piezoresistor terminals at which it is first reached, -1 when none reaches it.
    void renumberNets();

    // --- Netlist ---

    // Composes the whole deck into the stored netlist text.
    void buildNetlist();
    // Marks every node of a net that holds a ground terminal.
    void markGroundNets();
    bool groundMark(int nodeId) const;
    // One name per flat terminal up to the last terminal that has one (terminals without a node
    // leave an empty entry).
    void nodeNames(const ElemBase& element, QStringList& names) const;
    QString mechanicalSection(bool formulas);
    // ports receives the sorted node names through which the structure meets the circuit.
    QString electromechanicalSection(QStringList& ports, bool formulas);
    QString electricSection(bool formulas);
    // The cards of the elements that belong (all when belongs is null), each with the model card
    // its record shares with the others (ElementKind::modelRecord), numbered in order of first
    // use; portNames says which of their node names join the ports, when ports is given.
    QString sharedModelCards(const Ary1d<ElemBase*>& elements, bool (*belongs)(const ElemBase&),
                             bool formulas, QStringList* ports, ElementKind::Ports portNames);
    // A macromodel's node names (a mechanical node's name carries all its unknowns); its
    // electrical ones are appended to ports.
    void macromodelNames(const ElemBase& element, QStringList& names, QStringList& ports) const;
    QString probeNodeItems() const;
    // ".SAVE" with the probe and output items, or " ALL", then "\n".
    QString saveCard() const;

    // --- Files ---

    // Writes the model file through the installed model-file format; false when it cannot be
    // opened or written (the document stays modified then), with the system's reason in *reason.
    bool saveModel(const QString& path, QString* reason = nullptr);
    // Clears the document, then reads the file into it; the reader's messages go to error. A
    // progress that answers false stops the read (false, without a message).
    bool loadModel(const QString& path, QString& error, const LoadProgress& progress = {});
    // The stored netlist and "\n" (nothing for an empty netlist); false when the file cannot be
    // opened or written.
    bool writeNetlistFile(const QString& path) const;
    // The structure as one mechanical subcircuit (".msckt"); false when the file cannot be
    // written whole (the old file stays), reason then holding the system's words when given.
    bool writeSubcircuitFile(const QString& path, const QString& schematicPath,
                             QString* reason = nullptr);
    // The subcircuit name derived from a schematic file path.
    static QString subcircuitName(const QString& schematicPath);

private:
    // Moves the nodes of a gap whose geometry was recomputed onto its terminals, through commands.
    void moveGapNodesToTerminals(CommMacro* macro, const ElemBase& gap, bool executeNow);
    ElemBase* add(int type, int id, ElemGroup* group) { return addElement(type, id, group); }
    // A new element of a kind through its factory, or null.
    ElemBase* create(int type, int id) const;
    int registrationId(int counter, int id);
    int handOutId(int counter, int id);
    // The counters' slots, grown to take the counter.
    int& maxIdSlot(int counter);
    int& lastIdSlot(int counter);
    Ary1d<ElemBase*>& registryList(int registry);
    int indexIn(int registry, int id) const;
    ElemBase* findIn(int registry, int id) const;
    void registerElement(ElemBase* element, ElemGroup* group);
    // Takes the element out of the group, or of whichever group of the tree holds it.
    void takeOutOfTree(ElemBase* element, ElemGroup* group);
    // The registered element with the element's type and id, taken out of its registry.
    ElemBase* takeFromRegistry(const ElemBase* element);
    bool deleteFromRegistry(ElemBase* element);
    void removeRegistered(ElemBase* element, ElemGroup* group);
    void removeWithWires(ElemBase* element, ElemGroup* group, bool electricalOnly);
    void removeGroup(ElemGroup* group);
    void sizePResistor(ElemBase& presistor, int targetId, bool attach);
    void resetCounters();
    void initWorkingPlane();
    void deleteRecords();

    Node* pickNodeOn(const Vec3& point, int domain, double scale, bool allAxes) const;

    Node* newMechanicalNode(const Vec3& position);
    Node* nodeOfTerminal(const ElemBase& element, int flatIndex) const;

    // The cards of the section, kind by kind in the kinds' netlist order.
    QString sectionCards(int section, bool formulas, QStringList* ports);
    // Deletes the node at position i of the node list; the last node takes its place.
    void deleteNodeAt(int i);
    void clearNodes();

    int m_documentId;
    ElemGroup* m_rootGroup = nullptr;
    ElemGroup* m_previewGroup = nullptr;
    Ary1d<Ary1d<double>*> m_outlinePolygons;
    Ary1d<Ary1d<double>*> m_outlinePolylines;
    Vec3 m_outlineMin;
    Vec3 m_outlineMax;
    bool m_outlineValid = false;
    // Indexed by registry (registryOf); grown as kinds are met.
    std::vector<Ary1d<ElemBase*>> m_registries;
    Ary1d<Node*> m_nodes;
    // Node id -> position in m_nodes, kept in step with every add and removal so that finding
    // a node does not walk the list. An id registered twice maps to its first node.
    QHash<int, int> m_nodeIndex;
    int m_repeatedNodeIds = 0;
    Ary1d<ElemBase*> m_selection;
    std::vector<int> m_maxIds;
    std::vector<int> m_lastIds;
    Vec3 m_modelMin;
    Vec3 m_modelMax;
    bool m_modelValid = false;
    bool m_nodesDirty = false;
    bool m_autoWireDirty = false;
    Ary1d<Analyze*> m_analyses;
    SimOptions* m_simOptions = nullptr;
    SaveDataList* m_saveDataList = nullptr;
    QString m_title;
    QString m_netlistText;
    bool m_netlistBuilding = false;
    bool m_netlistEdited = false;
    bool m_modified = false;
    TrCoordCS m_workingPlane;
    LevelGrid m_levelGrid;
    double m_calcTime = -1.0;
    Vec3 m_crystalAxes[3];
    IdMarks m_groundMarks;
    struct MissingMaterial {
        int type;
        int id;
        int layer;
        QString name;
    };
    QList<MissingMaterial> m_missingMaterials;
    QString m_loadNotes;
};
