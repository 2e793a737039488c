#pragma once

#include "design/model/ary1d.h"
#include "design/model/rgba.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CanvasCore;
class CommBase;
class CommMacro;
class DlgProperty;
class ElemBase;
class ElemManager;
class ModelCardRecord;
class ModelPainter;
class MouseAct;
class NodeFinder;
class PMCdata;
class PMCdataAttributes;
class PMCdataHandler;
class PMCdataWriter;
class QWidget;

// Everything the program knows of one element kind beyond its class's virtual operations: how it
// is named, made, kept, written and read, netlisted, placed, drawn, edited, copied and offered
// in the library. Each kind fills one of these in its own file and is registered with one line;
// code that needs something of a kind asks its descriptor, never its type code.
//
// The descriptor is plain data and function pointers, so that every layer of the program finds
// its part here while the functions stay in the layer they belong to. The defaults describe an
// ordinary mechanical element: made by the manager, on nodes of its own at each terminal, drawn
// with the structure, picked by its box.
struct ElementKind {
    // How elements of the kind are hit at a point: by their box (or, turned, their own point
    // test), by the segment between their ends, by their own point test alone, by their box
    // without its opening (or, turned, their point test), by their box alone, or not at all.
    enum class Pick { Solid, Segment, Shape, Frame, Box, None };
    // Which elements a dragged box takes: those whose box meets it, whose end segment (or
    // arrow) runs through it, or none.
    enum class BoxTake { Box, Segment, Arrow, None };
    // How its place is stated: by a position and rotation, by two end points, by the point a
    // load acts on, or not at all.
    enum class Placement { Position, Ends, Point, None };
    // The wires on its nodes that go with it when it is removed.
    enum class WireRemoval { None, AllNodes, ElectricalNodes };
    // Its part in the joining of electrodes by wires: a member that starts the walk over a
    // structure, one that is only reached, or none.
    enum class Structure { None, Start, Member };
    // How it is divided into pieces: not at all, along its length, or into a grid.
    enum class Division { None, Lengthwise, Grid };
    // What a property change of it touches: the structure (nodes rebuilt and wired again), the
    // circuit only (the netlist), or a load's node alone.
    enum class EditScope { Structure, Circuit, Load };
    // Which display its placing tool works in: the structure, the circuit, the mechanical
    // nodes (a point load), or none of its own.
    enum class ToolDisplay { Structure, Circuit, Node, None };
    // Where it is drawn: with the structure, with the loads, with the circuit, or nowhere.
    enum class Layer { Structure, Load, Circuit, None };
    // The sections of the netlist its cards go into (a bit each).
    enum Section { kMechanical = 1, kElectromechanical = 2, kElectric = 4 };
    // Which node names of its cards join the ports of the structure's subcircuit.
    enum class Ports { None, All, Electrical };
    // The figure it becomes in a mask layout: a rectangle of the anchor layer, a rectangle of
    // its mask layer, a path of its layers' widths (joined end to end with the next), or none.
    enum class LayoutFigure { None, Anchor, Rect, Path };
    // The library's top groups.
    enum class LibraryGroup { None, Mems, Electric };
    // Which of its terminals a connection adds and a disconnection removes: none, all, or those
    // beyond the plate's own nodes (PLATE_NNODEId).
    enum class RemovableTerminals { None, All, BeyondPlateNodes };

    // --- Identity ---
    // The type code, stored in model files: 1-21 are the program's kinds and 22 the element
    // group (ElemType); a new kind takes the next free code, 23 on.
    int type = 0;
    // Display name, translated in the context "ElemType".
    const char* name = nullptr;
    // Netlist name prefix of new elements ("_Beam", "X"). A card is named by the prefix and the
    // id, and tarnsim takes the device from the name's first letters, so the prefix begins with
    // its device's card letter ("_" and the letter for a MEMS device).
    const char* prefix = "";
    bool mechanical = true;
    bool electrical = false;

    // --- The document's registry ---
    // The kind whose registry and ids it shares (the four rigid plate kinds share the first's);
    // 0 for a registry of its own.
    int idFamily = 0;
    // A new element, owned by the caller.
    ElemBase* (*create)(int documentId, int id) = nullptr;
    // Made only by its own additions, on the elements it joins (gaps, piezoresistors).
    bool madeOnOthers = false;
    // Remembered defaults for new elements: put back to the built-in ones, and remembered from
    // an edited element. With snapshotDefaults an undone edit puts back the defaults that were
    // in force before it.
    void (*resetDefaults)() = nullptr;
    void (*rememberDefaults)(const ElemBase& element) = nullptr;
    bool snapshotDefaults = true;
    WireRemoval wireRemoval = WireRemoval::None;
    RemovableTerminals removableTerminals = RemovableTerminals::None;

    // --- Model file ---
    // The record tag it is written with, and further tags it is read from.
    const char* fileTag = nullptr;
    const char* otherFileTags[2] = {nullptr, nullptr};
    // The container of raw text lines written before its record ("SubCircuitCont"), which the
    // record right after it takes (takeText).
    const char* containerTag = nullptr;
    void (*takeText)(ElemBase& element, const QString& text) = nullptr;
    // Writes its record.
    void (*writeRecord)(PMCdataWriter& writer, const ElemBase& element) = nullptr;
    // Reads a record's attributes into a new element of the kind, and the id it names.
    bool (*readRecord)(PMCdataHandler& reader, ElemBase& element, int& id,
                       const PMCdataAttributes& attributes) = nullptr;
    // Reads a whole record where the kind is not made by the manager (madeOnOthers).
    bool (*readPlacedRecord)(PMCdataHandler& reader, const PMCdataAttributes& attributes) = nullptr;
    // Written after every other element, since its record names them.
    bool savedLast = false;

    // --- Netlist ---
    // The sections its cards go into, and its place among the kinds of a section.
    int netlistSections = 0;
    int netlistOrder = 0;
    Ports netlistPorts = Ports::None;
    // The element's card; null for the element's own netlistText.
    QString (*netlistCard)(const ElemBase& element, const QStringList& nodeNames, int modelIndex,
                           bool formulas) = nullptr;
    // The element's shared model card record, or null for none.
    std::unique_ptr<ModelCardRecord> (*modelRecord)(const ElemBase& element) = nullptr;
    // The cards of a section for the elements of its registry, where the kind writes them its
    // own way; null for the cards of every element with the model cards their records share.
    QString (*sectionCards)(ElemManager& manager, int section, const Ary1d<ElemBase*>& elements,
                            bool formulas, QStringList* ports) = nullptr;
    // Its card can be written only with every terminal on a node.
    bool cardNeedsNodes = true;

    // --- Nodes, nets and the network check ---
    Pick pick = Pick::Solid;
    BoxTake boxTake = BoxTake::Box;
    Placement placement = Placement::Position;
    // A box the select tool resizes by its handles (a circle's box is not).
    bool boxResizable = true;
    // A circuit symbol: picked and copied in the circuit display.
    bool circuitSymbol = false;
    // Taken by Select All.
    bool selectedByAll = true;
    // Split and joined where lines cross, and fixed to the anchors it touches.
    bool lineElement = false;
    // A rigid body that may take the mechanical terminals inside it.
    bool rigidBody = false;
    // A fixed end of the structure; the structure needs one when it holds an element that
    // needsFixedEnd.
    bool fixedEnd = false;
    bool needsFixedEnd = false;
    // The walk over the mechanical network passes through its terminals.
    bool carriesMechanicalWalk = true;
    // Its terminals number the electrical nets they reach first.
    bool numbersNets = false;
    Structure structure = Structure::None;
    // Its gaps are computed again when it changes.
    bool recomputesGaps = false;
    // Pressures may act on its faces.
    bool pressureSurfaces = false;
    // It has quantities the analysis can report, and parameters a sweep can step.
    bool outputs = false;
    bool sweepable = false;
    // A source whose value a DC sweep can step: the unit its entry shows (" [V]"), and its place
    // among the sources; null for none.
    const char* dcSourceUnit = nullptr;
    int dcSourceOrder = 0;
    // The solids its material may be, in the material database's numbering of solid kinds: 0
    // isotropic, 1 cubic, 2 any solid.
    int solids = 0;
    LayoutFigure layoutFigure = LayoutFigure::None;

    // --- Editing ---
    EditScope editScope = EditScope::Structure;
    // Edited through undoable property commands; a kind may give its own command.
    bool propertyCommands = true;
    CommBase* (*propertyCommand)(ElemBase* edited, int documentId, bool executeNow) = nullptr;
    // Adds an element built like the template through commands, with its nodes, and gives its
    // id (-1 when refused); null for a node at each terminal (pushAddWithNodes).
    int (*addLike)(CommMacro* macro, ElemBase* element, int documentId, bool executeNow,
                   NodeFinder* finder) = nullptr;
    // Added as the element of its box alone: its terminals come from what it touches (an
    // anchor) or from what it is given later (a macromodel's file, a subcircuit's text).
    bool addedWithoutNodes = false;
    // The command that deletes an element whose nodes are its own; null for the plain delete.
    CommBase* (*deleteCommand)(const ElemBase* element, int documentId, bool executeNow) = nullptr;
    // Placed from the box the tool dragged, not from its own extent.
    bool placedInDraggedBox = false;
    // Copied by the copy operations in the structure display (also along an arc unless
    // copiedOnArc is false); circuit symbols are copied in the circuit display.
    bool copied = true;
    bool copiedOnArc = true;
    // A copy asks for the nodes to be rebuilt (an anchor's nodes come from what it holds).
    bool copyRebuildsNodes = false;
    // A copy starts without terminals (they come from what it touches).
    bool copyClearsTerminals = false;
    // Turned by the rotation of a selection through the kind's own step, or through a detach
    // and a property change.
    void (*pushTurn)(CommMacro* macro, ElemManager& manager, ElemBase* turned, int documentId,
                     bool executeNow) = nullptr;
    Division division = Division::None;

    // --- View ---
    Layer layer = Layer::Structure;
    // A load drawn also while its own tool places one, outside the loads display.
    bool drawnWithItsTool = false;
    // Its electrical terminals are marked in the circuit display.
    bool marksElectricalTerminals = false;
    // Its mechanical terminals are marked where nodes are shown.
    bool marksMechanicalTerminals = true;
    void (*paint)(ModelPainter& painter, ElemBase* element) = nullptr;
    // The colours of a painter without settings keys of its own (ModelPainter::kindColour).
    Rgba colour = {0.25, 0.25, 0.25, 1};
    Rgba selectedColour = {1, 0, 0, 1};
    // Its placing tool; null for none.
    MouseAct* (*createTool)(PMCdata* document, CanvasCore* canvas, int type) = nullptr;
    ToolDisplay toolDisplay = ToolDisplay::Structure;
    // Its property dialog; null for none.
    DlgProperty* (*createDialog)(QWidget* parent) = nullptr;

    // --- Library ---
    // The picture, a resource name below ":/Korvath/Resources/" without ".png".
    const char* icon = nullptr;
    LibraryGroup libraryGroup = LibraryGroup::None;
    // The family within the group (translated in the context "LibraryTreeWidget"), null for
    // an entry of the group itself; the entries are ordered by libraryOrder.
    const char* libraryFamily = nullptr;
    int libraryOrder = 0;
    // Its row in the Load panel (translated in the context "ModelTreeWidget"), null for none;
    // the rows go by type code.
    const char* loadPanelName = nullptr;
    // The row's Add places one with the kind's tool and its Delete is an edit step, undone as
    // the canvas's are; otherwise Add makes one at once and opens its dialog, and Delete takes
    // it out at once.
    bool loadPanelPlaces = false;

    // The kind whose registry holds elements of this kind.
    int registryType() const { return idFamily ? idFamily : type; }
};

// Registers the kind (not owned; it must outlive every use). A second kind with the same type
// code is refused (false).
bool registerElementKind(const ElementKind* kind);
// Forgets every registered kind.
void clearElementKinds();
// The kind of the type code, or null for a code without one.
const ElementKind* elementKind(int type);
// The kind of the type code, or for a code without one (groups, the any-type code) a descriptor
// that takes part in nothing: no card, no pick, no place, no tool.
const ElementKind& kindOf(int type);
// Every registered kind by ascending type code.
const std::vector<const ElementKind*>& elementKinds();
// Whether the kind's registry holds elements of other kinds too (the rigid plates').
bool registryShared(int type);
// One past the highest registered type code (at least one past the group's code).
int elementKindLimit();
