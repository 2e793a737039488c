/*
 * Owns one document's model: the element tree under the root group, the nodes, the preview group
 * and the analysis records. The tree owns the elements, while registries and selection only point
 * to them, so a removal clears these places before the object is deleted. Elements are looked up
 * by type and id in the registry of their kind, nodes through an id index. The add methods take an
 * id from registrationId() and enter the object in the model; the new methods use handOutId() and
 * return an object that is in neither tree nor lists.
 */
#include "design/model/elem_manager.h"

#include "design/model/analysis_records.h"
#include "design/model/elem_base.h"
#include "design/model/elem_group.h"
#include "design/model/element_classes.h"
#include "design/model/menv.h"
#include "design/model/node.h"

#include <algorithm>
#include <iterator>

namespace {

// Piezoresistor sizes below this count as not set and are taken from the beam.
constexpr double kUnsetSize = 1e-6;

// Returns -1 for a key the element lacks. ElemBase reads such a parameter as 0 and ignores writes
// to it, so callers need no test.
int paramIndexOfKey(const ElemBase& element, const char* key) {
    const QString wanted = QString::fromLatin1(key);
    for (int i = 0; i < element.paramCount(); ++i)
        if (element.paramKey(i) == wanted) return i;
    return -1;
}

// registered() returns a reference, so its empty answer needs an object that outlives the call.
const Ary1d<ElemBase*> kNoElements;

} // namespace

ElemManager::ElemManager(int documentId)
    : m_documentId(documentId), m_registries(static_cast<std::size_t>(elementKindLimit())) {
    resetCounters();
    initWorkingPlane();
    m_crystalAxes[0] = Vec3(1.0, 0.0, 0.0);
    m_crystalAxes[1] = Vec3(0.0, 1.0, 0.0);
    m_crystalAxes[2] = Vec3(0.0, 0.0, 1.0);
    // The root group below takes id 0, so the first group added with a negative id gets 1.
    maxIdSlot(kGroups) = 0;
    m_rootGroup = new ElemGroup(m_documentId, 0);
}

ElemManager::~ElemManager() {
    delete m_rootGroup;
    delete m_previewGroup;
    clearOutline();
    deleteRecords();
    clearNodes();
}

void ElemManager::clearNodes() {
    for (int i = 0; i < m_nodes.size(); ++i)
        delete m_nodes.at(i);
    m_nodes.setSize(0);
    m_nodeIndex.clear();
    m_repeatedNodeIds = 0;
}

// Removes node i by moving the last node into its slot, then corrects the id index. With ids 7, 8,
// 9 and i = 0 the list becomes 9, 8: entry 7 is dropped and entry 9 changes from position 2 to 0.
void ElemManager::deleteNodeAt(int i) {
    Node* node = m_nodes.at(i);
    const int id = node->id();
    const int last = m_nodes.size() - 1;
    m_nodes.at(i) = m_nodes.at(last);
    m_nodes.setSize(last);
    delete node;
    const auto entry = m_nodeIndex.constFind(id);
    // An entry that points elsewhere belongs to another node with the same id and stays.
    if (entry != m_nodeIndex.constEnd() && entry.value() == i) m_nodeIndex.remove(id);
    if (i < last) {
        // The moved node keeps being found, unless its id is another's first.
        const auto moved = m_nodeIndex.find(m_nodes.at(i)->id());
        if (moved != m_nodeIndex.end() && moved.value() == last) moved.value() = i;
    }
    if (m_repeatedNodeIds == 0 || m_nodeIndex.contains(id)) return;
    // The id was registered twice: the first of the others stands for it now.
    for (int k = 0; k < m_nodes.size(); ++k)
        if (m_nodes.at(k)->id() == id) {
            m_nodeIndex.insert(id, k);
            --m_repeatedNodeIds;
            return;
        }
}

void ElemManager::resetCounters() {
    const auto counters = static_cast<std::size_t>(elementKindLimit());
    m_maxIds.assign(counters, -1);
    m_lastIds.assign(counters, -1);
}

// Grows both counter lists together, new slots at -1, so an index valid in one is valid in the
// other. The counter must not be negative. A later call that grows the lists invalidates a
// reference returned earlier.
int& ElemManager::maxIdSlot(int counter) {
    if (static_cast<std::size_t>(counter) >= m_maxIds.size()) {
        m_maxIds.resize(static_cast<std::size_t>(counter) + 1, -1);
        m_lastIds.resize(m_maxIds.size(), -1);
    }
    return m_maxIds[static_cast<std::size_t>(counter)];
}

int& ElemManager::lastIdSlot(int counter) {
    maxIdSlot(counter);
    return m_lastIds[static_cast<std::size_t>(counter)];
}

int ElemManager::maxId(int counter) const {
    return counter >= 0 && static_cast<std::size_t>(counter) < m_maxIds.size()
               ? m_maxIds[static_cast<std::size_t>(counter)]
               : -1;
}

int ElemManager::lastId(int counter) const {
    return counter >= 0 && static_cast<std::size_t>(counter) < m_lastIds.size()
               ? m_lastIds[static_cast<std::size_t>(counter)]
               : -1;
}

Ary1d<ElemBase*>& ElemManager::registryList(int registry) {
    if (static_cast<std::size_t>(registry) >= m_registries.size())
        m_registries.resize(static_cast<std::size_t>(registry) + 1);
    return m_registries[static_cast<std::size_t>(registry)];
}

const Ary1d<ElemBase*>& ElemManager::registered(int type) const {
    const int registry = registryOf(type);
    return registry >= 0 && static_cast<std::size_t>(registry) < m_registries.size()
               ? m_registries[static_cast<std::size_t>(registry)]
               : kNoElements;
}

void ElemManager::initWorkingPlane() {
    const MEnv* env = MEnv::instance();
    m_workingPlane.setOffset((env->getDouble(MEnv::LAYER_DMIN) + env->getDouble(MEnv::LAYER_DMAX)) *
                             0.5);
    m_workingPlane.setPlane(0);
    m_levelGrid.reset();
    m_levelGrid.bind(&m_workingPlane);
}

void ElemManager::deleteRecords() {
    deleteAnalyses();
    setSimOptions(nullptr);
    setSaveDataList(nullptr);
}

// Empties the model for reuse. The elements die with the root group while registries and selection
// still point to them, so nothing may follow those pointers until they are emptied. The crystal
// axes and the outline are left as they are.
void ElemManager::clear() {
    delete m_rootGroup;
    m_rootGroup = nullptr;
    delete m_previewGroup;
    m_previewGroup = nullptr;
    for (auto& registry : m_registries)
        registry.setSize(0);
    m_selection.setSize(0);
    resetCounters();
    maxIdSlot(kGroups) = 0;
    m_rootGroup = new ElemGroup(m_documentId, 0);
    clearNodes();
    deleteRecords();
    m_modelValid = m_nodesDirty = m_autoWireDirty = false;
    m_netlistBuilding = m_netlistEdited = m_modified = false;
    m_title.clear();
    m_netlistText.clear();
    m_missingMaterials.clear();
    m_loadNotes.clear();
    initWorkingPlane();
    m_modelMin = m_modelMax = Vec3();
    m_calcTime = -1.0;
}

void ElemManager::reset() {
    clear();
    clearOutline();
    for (const ElementKind* kind : elementKinds())
        if (kind->resetDefaults) kind->resetDefaults();
    if (const AnalysisRecords* records = analysisRecords()) records->refreshOptionDefaults();
}

// Types can share a registry and then also share its id counter, so an id is looked up within the
// registry, not the type. Gives -1 for a type without a kind.
int ElemManager::registryOf(int type) {
    const ElementKind* kind = elementKind(type);
    return kind ? kind->registryType() : -1;
}

// Gives the id under which an object is registered. A negative id asks for the one after the
// highest so far, a given id above the highest raises both counters, and a lower one is returned
// unchanged, without a test for duplicates. With a highest id of 4, asking for -1 gives 5, then 9
// gives 9, then -1 gives 10.
int ElemManager::registrationId(int counter, int id) {
    int& max = maxIdSlot(counter);
    // maxIdSlot() above has already grown both lists, so this call cannot invalidate max.
    int& last = lastIdSlot(counter);
    if (id < 0) {
        id = ++max;
        last = id;
    } else if (id > max) {
        max = last = id;
    }
    return id;
}

// Counts on from the last id without raising the highest, so objects that are never registered use
// up no ids. With both counters at 4, two calls give 5 and 6; the next registration gives 5 and
// sets the last id back to 5.
int ElemManager::handOutId(int counter, int id) {
    return id < 0 ? ++lastIdSlot(counter) : id;
}

ElemManager::IdCounters ElemManager::idCounters() const {
    return {m_maxIds, m_lastIds};
}

// Both lists go back together; slots beyond a shorter saved list are created again at -1 on
// demand.
void ElemManager::restoreIdCounters(const IdCounters& counters) {
    m_maxIds = counters.maxIds;
    m_lastIds = counters.lastIds;
}

ElemBase* ElemManager::create(int type, int id) const {
    const ElementKind* kind = elementKind(type);
    return kind && kind->create ? kind->create(m_documentId, id) : nullptr;
}

ElemBase* ElemManager::newElement(int type, int id) {
    const ElementKind* kind = elementKind(type);
    if (!kind || kind->madeOnOthers || !kind->create) return nullptr;
    return create(type, handOutId(kind->registryType(), id));
}

// From here on the group owns the element and the registry finds it. The type must have a
// registry, as registryList() takes no negative index.
void ElemManager::registerElement(ElemBase* element, ElemGroup* group) {
    (group ? group : m_rootGroup)->append(element);
    registryList(registryOf(element->type())).append(element);
}

ElemBase* ElemManager::addElement(int type, int id, ElemGroup* group) {
    const ElementKind* kind = elementKind(type);
    if (!kind || kind->madeOnOthers || !kind->create) return nullptr;
    ElemBase* element = create(type, registrationId(kind->registryType(), id));
    if (element) registerElement(element, group);
    return element;
}

ElemBase* ElemManager::newGap(int id, int targetTypeA, int targetIdA, int targetTypeB,
                              int targetIdB) {
    return elementClasses().createGap(targetTypeA, targetIdA, targetTypeB, targetIdB, m_documentId,
                                      handOutId(ElemType::GAP, id));
}

ElemBase* ElemManager::addGap(int id, int typeA, int idA, int typeB, int idB, ElemGroup* group) {
    // The id is taken before the gap is made, so it stays used when createGap() returns null.
    id = registrationId(ElemType::GAP, id);
    ElemBase* gap = elementClasses().createGap(typeA, idA, typeB, idB, m_documentId, id);
    if (!gap) return nullptr;
    if (ElemBase* electrode = findElement(typeA, idA)) electrode->addAttached(gap);
    if (ElemBase* electrode = findElement(typeB, idB)) electrode->addAttached(gap);
    registerElement(gap, group);
    return gap;
}

// Fits a piezoresistor to its beam. A size of at most kUnsetSize becomes a tenth of the beam's, a
// larger one is kept; POSI,0 and POSI,1 are overwritten in either case. On a beam 100 long and 20
// wide, an unset L and W become 10 and 2, and POSI,1 becomes 10. Without the beam nothing changes.
void ElemManager::sizePResistor(ElemBase& presistor, int targetId, bool attach) {
    ElemBase* beam = findElement(ElemType::BEAM, targetId);
    if (!beam) return;
    // newPResistor() passes attach as false, so the beam does not list an element that no registry
    // holds.
    if (attach) beam->addAttached(&presistor);
    const int beamW = paramIndexOfKey(*beam, "W");
    const double width = beam->paramValue(beamW);
    const struct {
        const char* key;
        double beamValue;
    } sizes[] = {
        {"L", beam->paramValue(paramIndexOfKey(*beam, "L"))},
        {"W", width},
        {"T", beam->paramValue(paramIndexOfKey(*beam, "T"))},
    };
    for (const auto& size : sizes) {
        const int i = paramIndexOfKey(presistor, size.key);
        if (presistor.paramValue(i) <= kUnsetSize)
            presistor.setParamValue(i, 0.1 * size.beamValue, true);
    }
    presistor.setParamValue(paramIndexOfKey(presistor, "POSI,0"), 0.0, true);
    presistor.setParamValue(paramIndexOfKey(presistor, "POSI,1"), 0.5 * width, true);
}

ElemBase* ElemManager::addPResistor(int id, int targetType, int targetId, ElemGroup* group) {
    // Tested before registrationId(), so a refused call leaves the counters as they were.
    if (targetType != ElemType::BEAM) return nullptr;
    id = registrationId(ElemType::PRESISTOR, id);
    ElemBase* presistor = create(ElemType::PRESISTOR, id);
    if (!presistor) return nullptr;
    elementClasses().setPResistorSurface(*presistor, ElemType::BEAM, targetId, 0);
    sizePResistor(*presistor, targetId, true);
    registerElement(presistor, group);
    return presistor;
}

ElemBase* ElemManager::newPResistor(int id, int targetType, int targetId) {
    ElemBase* presistor = create(ElemType::PRESISTOR, handOutId(ElemType::PRESISTOR, id));
    if (!presistor) return nullptr;
    elementClasses().setPResistorSurface(*presistor, targetType, targetId, 0);
    if (targetType == ElemType::BEAM) sizePResistor(*presistor, targetId, false);
    return presistor;
}

Node* ElemManager::newNode(int id) {
    return new Node(handOutId(kNodes, id));
}

ElemGroup* ElemManager::addGroup(int id, ElemGroup* parent) {
    ElemGroup* group = new ElemGroup(m_documentId, registrationId(kGroups, id));
    (parent ? parent : m_rootGroup)->append(group);
    return group;
}

void ElemManager::reserveRoom(int type, int elements, int nodes) {
    const int registry = registryOf(type);
    if (registry >= 0 && elements > 0) {
        Ary1d<ElemBase*>& list = registryList(registry);
        list.reserve(list.size() + elements);
        // The root group is the one given room, so this helps elements added without another
        // group.
        m_rootGroup->reserve(elements);
        m_selection.reserve(m_selection.size() + elements);
    }
    if (nodes > 0) m_nodes.reserve(m_nodes.size() + nodes);
}

Node* ElemManager::addNode(int id) {
    Node* node = new Node(registrationId(kNodes, id));
    // The index keeps the first node of an id and a repeated one is just counted, so findNode()
    // goes on returning the first. The position stored is the list size before the append below;
    // the other order would be off by one.
    if (m_nodeIndex.contains(node->id()))
        ++m_repeatedNodeIds;
    else
        m_nodeIndex.insert(node->id(), m_nodes.size());
    m_nodes.append(node);
    return node;
}

namespace {

bool groupHolds(const ElemGroup& group, const ElemBase* element) {
    for (int i = 0; i < group.count(); ++i)
        if (group.at(i) == element) return true;
    return false;
}

// Searches depth first, a group's own children before its nested groups; null when the element is
// nowhere below group.
ElemGroup* holderOf(ElemGroup* group, const ElemBase* element) {
    if (groupHolds(*group, element)) return group;
    for (int i = 0; i < group->count(); ++i) {
        ElemBase* child = group->at(i);
        if (child && child->type() == ElemType::ELEM_GROUP)
            if (ElemGroup* holder = holderOf(static_cast<ElemGroup*>(child), element))
                return holder;
    }
    return nullptr;
}

} // namespace

void ElemManager::takeOutOfTree(ElemBase* element, ElemGroup* group) {
    ElemGroup* from = group ? group : m_rootGroup;
    // A caller may name the wrong group (a wire moved into a sub-group); the element must still
    // leave the tree, or a group would keep a pointer to a deleted element.
    if (!groupHolds(*from, element)) from = holderOf(m_rootGroup, element);
    if (from) from->remove(element);
}

// Takes an element out by type and id without deleting it; null when there is no such entry. The
// last entry fills the gap, so the registry can lose its id order, which indexIn() allows for.
ElemBase* ElemManager::takeFromRegistry(const ElemBase* element) {
    const int registry = registryOf(element->type());
    if (registry < 0) return nullptr;
    const int i = indexIn(registry, element->id());
    if (i < 0) return nullptr;
    Ary1d<ElemBase*>& list = registryList(registry);
    ElemBase* registered = list.at(i);
    list.at(i) = list.at(list.size() - 1);
    list.setSize(list.size() - 1);
    return registered;
}

bool ElemManager::deleteFromRegistry(ElemBase* element) {
    ElemBase* registered = takeFromRegistry(element);
    delete registered;
    return registered != nullptr;
}

void ElemManager::removeRegistered(ElemBase* element, ElemGroup* group) {
    if (!element) return;
    // Selection, tree and registry give up the pointer before the delete; a group still holding it
    // would delete it a second time.
    deselect(element);
    takeOutOfTree(element, group);
    deleteFromRegistry(element);
}

void ElemManager::removeElement(ElemBase* element, ElemGroup* group) {
    if (!element) return;
    if (element->type() == ElemType::ELEM_GROUP) {
        deselect(element);
        takeOutOfTree(element, group);
        removeGroup(static_cast<ElemGroup*>(element));
        return;
    }
    const ElementKind* kind = elementKind(element->type());
    const auto wires = kind ? kind->wireRemoval : ElementKind::WireRemoval::None;
    if (wires == ElementKind::WireRemoval::None)
        removeRegistered(element, group);
    else
        removeWithWires(element, group, wires == ElementKind::WireRemoval::ElectricalNodes);
}

void ElemManager::removeGroup(ElemGroup* group) {
    // The group deletes what it still holds; no registry or selection may keep pointing there.
    ElemIterator it(group);
    for (it.first(); !it.isDone(); it.next()) {
        deselect(it.current());
        // The comparison leaves the registry alone when the id leads to another object. Changing a
        // registry here does not disturb the walk, which follows the tree.
        if (findElement(it.current()->type(), it.current()->id()) == it.current())
            takeFromRegistry(it.current());
    }
    delete group;
}

// Finds the position of an id in a registry, or -1. Removing 1 from ids 0 to 5 leaves 0, 5, 2, 3,
// 4. A search for 5 probes positions 2 and 3, moves up both times and gives up; the scan then
// starts from the end, as 5 is not below the middle id 2, and finds it at position 1.
int ElemManager::indexIn(int registry, int id) const {
    if (registry < 0 || static_cast<std::size_t>(registry) >= m_registries.size()) return -1;
    const Ary1d<ElemBase*>& list = m_registries[static_cast<std::size_t>(registry)];
    const int n = list.size();
    if (n == 0 || id < 0) return -1;
    // Ids and indices agree while nothing was removed, so the bisection usually hits at once;
    // the scan below keeps the search right for any order.
    int lo = 0;
    int hi = n - 1;
    int probe = id <= hi ? id : hi / 2;
    while (lo != hi) {
        const int probedId = list.at(probe)->id();
        if (probedId == id) return probe;
        if (id < probedId)
            hi = probe;
        else
            lo = probe;
        const int next = (lo + hi) / 2;
        // Once lo and hi are neighbours the midpoint can repeat; without this exit the loop would
        // not end.
        if (next == probe) break;
        probe = next;
    }
    // The middle id just picks the end to start from; either scan covers the whole list.
    if (id < list.at(n / 2)->id()) {
        for (int i = 0; i < n; ++i)
            if (list.at(i)->id() == id) return i;
    } else {
        for (int i = n - 1; i >= 0; --i)
            if (list.at(i)->id() == id) return i;
    }
    return -1;
}

ElemBase* ElemManager::findIn(int registry, int id) const {
    const int i = indexIn(registry, id);
    return i >= 0 ? m_registries[static_cast<std::size_t>(registry)].at(i) : nullptr;
}

int ElemManager::indexOfElement(int type, int id) const {
    return indexIn(registryOf(type), id);
}

int ElemManager::indexOfNode(int id) const {
    if (id < 0) return -1;
    return m_nodeIndex.value(id, -1);
}

Node* ElemManager::findNode(int id) const {
    const int i = indexOfNode(id);
    return i >= 0 ? m_nodes.at(i) : nullptr;
}

// In a shared registry the element found can have another type than the one asked for; a caller
// that needs the exact type has to compare it.
ElemBase* ElemManager::findElement(int type, int id) const {
    const int registry = registryOf(type);
    return registry >= 0 ? findIn(registry, id) : nullptr;
}

// An unknown type leaves ids as it was passed in. In a shared registry the entries of other types
// are left out.
void ElemManager::elementIds(int type, Ary1d<int>& ids) const {
    // The piezoresistors' ids have never been listed: no caller asks for them.
    if (!elementKind(type) || type == ElemType::PRESISTOR) return;
    const Ary1d<ElemBase*>& list = registered(type);
    const bool shared = registryShared(type);
    ids.setSize(0);
    for (int i = 0; i < list.size(); ++i)
        if (!shared || list.at(i)->type() == type) ids.append(list.at(i)->id());
}

QList<int> ElemManager::elementIds(int type) const {
    Ary1d<int> ids;
    elementIds(type, ids);
    QList<int> result;
    for (int i = 0; i < ids.size(); ++i)
        result.append(ids.at(i));
    return result;
}

void ElemManager::setPreviewGroup(ElemGroup* group) {
    // Setting the current group again must not delete it.
    if (group == m_previewGroup) return;
    delete m_previewGroup;
    m_previewGroup = group;
}

QString ElemManager::titleLine() const {
    return QStringLiteral("* ") + (m_title.isEmpty() ? QStringLiteral("test") : m_title) +
           QStringLiteral("\n\n");
}

void ElemManager::discardNetlist() {
    // While the netlist is being built its text stays, so a call during the build does not wipe
    // it.
    if (!m_netlistBuilding) m_netlistText.clear();
}

Vec3 ElemManager::crystalAxis(int i) const {
    return i >= 0 && i <= 2 ? m_crystalAxes[i] : Vec3();
}

void ElemManager::setCrystalAxis(unsigned i, const Vec3& axis) {
    // The unsigned index turns a negative argument into a large one, so this single test refuses
    // it too.
    if (i <= 2) m_crystalAxes[i] = axis;
}

void ElemManager::setSimOptions(SimOptions* options) {
    // Storing the same pointer again must change nothing, or the object would be destroyed and
    // then kept.
    if (options == m_simOptions) return;
    if (m_simOptions)
        if (const AnalysisRecords* records = analysisRecords()) records->destroy(m_simOptions);
    m_simOptions = options;
}

void ElemManager::setSaveDataList(SaveDataList* list) {
    if (list == m_saveDataList) return;
    if (m_saveDataList)
        if (const AnalysisRecords* records = analysisRecords()) records->destroy(m_saveDataList);
    m_saveDataList = list;
}

void ElemManager::appendAnalysis(Analyze* analysis) {
    m_analyses.append(analysis);
}

void ElemManager::setAnalysis(int i, Analyze* analysis) {
    if (i < 0) return;
    if (i >= m_analyses.size()) {
        const int oldSize = m_analyses.size();
        m_analyses.setSize(i + 1);
        // Skipped slots become null, which deleteAnalyses() and analysisText() pass over: storing
        // at 4 in a list of 2 sets slots 2 and 3 to null.
        for (int k = oldSize; k < i; ++k)
            m_analyses.at(k) = nullptr;
    }
    m_analyses.at(i) = analysis;
}

void ElemManager::deleteAnalyses() {
    const AnalysisRecords* records = analysisRecords();
    for (int i = 0; i < m_analyses.size(); ++i)
        if (m_analyses.at(i) && records) records->destroy(m_analyses.at(i));
    m_analyses.setSize(0);
}

QString ElemManager::analysisText() const {
    // Options alone give no text: with an empty analysis list the result is empty even when
    // m_simOptions is set.
    if (m_analyses.size() == 0) return QString();
    const AnalysisRecords* records = analysisRecords();
    QString text = QStringLiteral("**** Analysis Conditions ****\n");
    if (!records) return text;
    for (int i = 0; i < m_analyses.size(); ++i)
        if (m_analyses.at(i)) text += records->controlLines(*m_analyses.at(i));
    if (m_simOptions) text += records->optionsCard(*m_simOptions);
    return text;
}

QString ElemManager::outputParamItems() const {
    const AnalysisRecords* records = analysisRecords();
    if (!m_saveDataList || !records) return QString();
    QString items;
    const int count = records->outputCount(*m_saveDataList);
    for (int i = 0; i < count; ++i) {
        const OutputParameter output = records->output(*m_saveDataList, i);
        // An output is listed only while its element can be found. Each item brings its own
        // leading space, as in " a b".
        if (findElement(output.elementType, output.elementId))
            items += QLatin1Char(' ') + output.paramName;
    }
    return items;
}

// Stops at the first element that fails and makes it the selection, so the user can see which one
// message is about. When all pass, the selection stays as it was.
bool ElemManager::validateElements(QString& message) {
    message.clear();
    ElemIterator it(m_rootGroup);
    for (it.first(); !it.isDone(); it.next()) {
        ElemBase* element = it.current();
        if (!element->validate(message)) {
            deselectAll();
            select(element);
            return false;
        }
    }
    return true;
}

// Type, id and layer form the key: a second entry for the same layer replaces the name, so
// missingMaterial() has one answer for it.
void ElemManager::addMissingMaterial(int type, int id, int layer, const QString& name) {
    for (MissingMaterial& kept : m_missingMaterials)
        if (kept.type == type && kept.id == id && kept.layer == layer) {
            kept.name = name;
            return;
        }
    m_missingMaterials.append({type, id, layer, name});
}

QString ElemManager::missingMaterial(int type, int id, int layer) const {
    for (const MissingMaterial& kept : m_missingMaterials)
        if (kept.type == type && kept.id == id && kept.layer == layer) return kept.name;
    return QString();
}
