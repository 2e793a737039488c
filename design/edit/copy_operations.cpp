#include "design/edit/copy_operations.h"

#include "design/edit/comm_base.h"
#include "design/edit/comm_model.h"
#include "design/edit/comm_property.h"
#include "design/edit/comm_support.h"
#include "design/edit/edit_geometry.h"
#include "design/edit/edit_operations.h"
#include "design/elements/gap.h"
#include "design/model/elem_base.h"
#include "design/model/elem_group.h"
#include "design/model/elem_manager.h"
#include "design/model/element_kind.h"
#include "design/model/view_mode.h"

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kPreviewGroupId = 9999;

// Copied in the structure display (the circuit symbols are copied in the circuit display).
bool structureKind(int type, bool arc) {
    const ElementKind& kind = kindOf(type);
    return kind.copied && !kind.circuitSymbol && (!arc || kind.copiedOnArc);
}

bool circuitKind(int type) {
    const ElementKind& kind = kindOf(type);
    return kind.copied && kind.circuitSymbol;
}

bool byEnds(int type) {
    return kindOf(type).placement == ElementKind::Placement::Ends;
}

// The copied elements of the selection (live) and the gaps between two of them.
struct Entries {
    std::vector<ElemBase*> elements;
    std::vector<ElemBase*> gaps;
    std::vector<int> pairs; // two element indexes per gap
};

int indexOf(const std::vector<ElemBase*>& elements, int type, int id) {
    for (size_t i = 0; i < elements.size(); ++i)
        if (elements[i]->type() == type && elements[i]->id() == id) return static_cast<int>(i);
    return -1;
}

void selectEntries(const ElemManager& manager, int displayMode, bool arc, Entries& out) {
    if (displayMode != DisplayMode::STRUCTURE_2D && (arc || displayMode != DisplayMode::CIRCUIT))
        return;
    Ary1d<ElemBase*> selection;
    manager.selection(selection);
    for (int i = 0; i < selection.size(); ++i) {
        ElemBase* e = selection.at(i);
        if (displayMode == DisplayMode::STRUCTURE_2D ? structureKind(e->type(), arc)
                                                     : circuitKind(e->type()))
            out.elements.push_back(e);
    }
    if (displayMode != DisplayMode::STRUCTURE_2D) return;
    for (int i = 0; i < selection.size(); ++i) {
        auto* gap = dynamic_cast<Gap*>(selection.at(i));
        if (!gap) continue;
        int t1;
        int i1;
        int t2;
        int i2;
        gap->targets(t1, i1, t2, i2);
        const int a = indexOf(out.elements, t1, i1);
        const int b = indexOf(out.elements, t2, i2);
        if (a < 0 || b < 0) continue;
        out.gaps.push_back(gap);
        out.pairs.push_back(a);
        out.pairs.push_back(b);
    }
}

template <class List> Vec3 centreOf(const List& elements) {
    Vec3 low;
    Vec3 high;
    bool first = true;
    for (const auto& e : elements) {
        Vec3 lo;
        Vec3 hi;
        e->boundingBox(lo, hi);
        for (int k = 0; k < 3; ++k) {
            if (first || lo[k] < low[k]) low[k] = lo[k];
            if (first || hi[k] > high[k]) high[k] = hi[k];
        }
        first = false;
    }
    return (low + high) / 2.0;
}

void resetTerminals(ElemBase& e) {
    if (kindOf(e.type()).copyClearsTerminals) {
        e.clearTerminals();
        return;
    }
    for (int t = 0; t < e.terminalCount(3); ++t)
        e.setTerminalNodeFlat(t, -1);
}

void turnAbout(ElemBase& e, const PlaneTurn& turn, const Vec3& centre) {
    if (byEnds(e.type())) {
        Vec3 a;
        Vec3 b;
        e.endPoints(a, b);
        e.setEndPoints(turn.point(a, centre), turn.point(b, centre));
    } else {
        const Vec3 angles = turn.angles(e.rotation());
        e.setPosition(turn.point(e.position(), centre));
        e.setRotation(angles);
    }
}

// Mirror (normal axis n, in-plane axes a1, a2) and turn of one parallel entry.
struct LinearTransform {
    bool mirror = false;
    int n = 0;
    int a1 = 0;
    int a2 = 0;
    std::unique_ptr<PlaneTurn> turn;
    Vec3 centre;

    void apply(ElemBase& e) const {
        if (!mirror && !turn) return;
        if (byEnds(e.type())) {
            Vec3 ends[2];
            e.endPoints(ends[0], ends[1]);
            for (Vec3& p : ends) {
                if (mirror) p[n] = 2 * centre[n] - p[n];
                if (turn) p = turn->point(p, centre);
            }
            e.setEndPoints(ends[0], ends[1]);
            return;
        }
        Vec3 v = e.position();
        Vec3 r = e.rotation();
        if (mirror) {
            v[n] = 2 * centre[n] - v[n];
            r[a1] = -r[a1];
            r[a2] = -r[a2];
        }
        if (turn) {
            v = turn->point(v, centre);
            r = turn->angles(r);
        }
        normalizeAngles(r);
        e.setPosition(v);
        e.setRotation(r);
    }
};

// Owned clones of the parallel entries with their terminals reset and the transform applied.
struct LinearEntries {
    std::vector<std::unique_ptr<ElemBase>> elements;
    std::vector<std::unique_ptr<ElemBase>> gaps;
    std::vector<int> pairs;
};

CopyResult prepareLinear(ElemManager& manager, int displayMode, const LinearCopy& copy,
                         LinearEntries& out) {
    const Vec3 zero;
    if (copy.position == zero || (copy.count >= 2 && copy.interval == zero))
        return CopyResult::SamePosition;
    Entries live;
    selectEntries(manager, displayMode, false, live);
    if (live.elements.empty()) return CopyResult::Nothing;

    const int plane = manager.workingPlane().planeIndex();
    LinearTransform transform;
    transform.centre = centreOf(live.elements);
    if (copy.mirror) {
        transform.mirror = true;
        const int m = copy.upDown ? (plane == 0 ? 2 : 0) : (plane == 1 ? 2 : 1);
        static constexpr int kNormal[3] = {2, 0, 1};
        static constexpr int kAxis1[3] = {0, 1, 0};
        static constexpr int kAxis2[3] = {1, 2, 2};
        transform.n = kNormal[m];
        transform.a1 = kAxis1[m];
        transform.a2 = kAxis2[m];
    }
    if (copy.rotate) transform.turn = std::make_unique<PlaneTurn>(plane, copy.angle);

    for (ElemBase* e : live.elements) {
        std::unique_ptr<ElemBase> clone(cloneElement(e));
        resetTerminals(*clone);
        transform.apply(*clone);
        clone->setSelected(0);
        out.elements.push_back(std::move(clone));
    }
    for (ElemBase* g : live.gaps) {
        std::unique_ptr<ElemBase> clone(cloneElement(g));
        for (int t = 0; t < 2 && t < clone->terminalCount(3); ++t)
            clone->setTerminalNodeFlat(t, -1);
        transform.apply(*clone);
        clone->setSelected(0);
        out.gaps.push_back(std::move(clone));
    }
    out.pairs = live.pairs;
    return CopyResult::Copied;
}

ElemBase* findOfKind(ElemManager& manager, int type, int id) {
    return id >= 0 ? manager.findElement(type, id) : nullptr;
}

// Adds one copy made from the entry's values and placed by place(), through the kind's add; the
// live copy of a structure kind, or null. rebuild is set where the kind's copy asks for the
// nodes to be rebuilt.
template <class Place>
ElemBase* addCopy(CommMacro* macro, ElemManager& manager, const ElemBase& entry, int documentId,
                  bool* rebuild, NodeFinder& finder, Place place) {
    const int type = entry.type();
    const ElementKind& kind = kindOf(type);
    std::unique_ptr<ElemBase> scratch(manager.newElement(type));
    if (!scratch) return nullptr;
    const QString name = scratch->name();
    assignElement(scratch.get(), &entry);
    scratch->setName(name);
    resetTerminals(*scratch);
    if (kind.copyRebuildsNodes) *rebuild = true;
    // The gaps and piezoresistors on the entry stay with it.
    scratch->clearAttached();
    place(*scratch);

    ElemBase* created =
        findOfKind(manager, type, pushAddOfKind(macro, scratch.get(), documentId, true, &finder));
    // An element added with its nodes has them on the scratch copy too, for the values' command.
    if (created && !kind.addedWithoutNodes) scratch->copyTerminals(*created);
    if (CommBase* property = makePropertyCommand(scratch.get(), documentId, true))
        macro->addCommand(property);
    return kind.circuitSymbol ? nullptr : created;
}

// A gap between two copies, with the values of the gap entry (all of them, or only the level
// and permittivity).
void addGapCopy(CommMacro* macro, ElemManager& manager, const ElemBase& entry, ElemBase* e1,
                ElemBase* e2, int documentId, bool allValues) {
    if (!e1 || !e2) return;
    std::unique_ptr<ElemBase> scratch(
        manager.newGap(-1, e1->type(), e1->id(), e2->type(), e2->id()));
    auto* gap = dynamic_cast<Gap*>(scratch.get());
    const auto* values = dynamic_cast<const Gap*>(&entry);
    if (!gap || !values) return;
    if (allValues) {
        const QString name = gap->name();
        assignElement(gap, values);
        gap->setName(name);
        gap->setTargets(e1->type(), e1->id(), e2->type(), e2->id());
        for (int t = 0; t < gap->terminalCount(3); ++t)
            gap->setTerminalNodeFlat(t, -1);
        gap->setSelected(0);
    } else {
        gap->setRelPerm(values->relPerm());
        gap->setLevel(values->level());
    }
    if (pushAddGap(macro, gap, documentId, true) < 0) return;
    if (allValues) macro->addCommand(new CommGapProperty(gap->id(), gap, documentId, true, false));
}

// Stopped on the way: what was added goes again and the selection is as before.
CopyResult cancel(CommMacro* macro, ElemManager& manager, const Ary1d<ElemBase*>& selection) {
    macro->undo();
    delete macro;
    manager.deselectAll();
    for (int i = 0; i < selection.size(); ++i) manager.select(selection.at(i));
    return CopyResult::Cancelled;
}

// Whether count copies of the entries fit into the model: the ids of every kind and of the
// nodes their terminals take.
bool fits(int documentId, const std::vector<ElemBase*>& entries, long long count) {
    std::map<int, long long> perCounter;
    for (const ElemBase* e : entries) {
        ++perCounter[ElemManager::registryOf(e->type())];
        perCounter[ElemManager::kNodes] += e->terminalCount(3);
    }
    for (const auto& [counter, n] : perCounter)
        if (n * count > idRoom(documentId, counter)) return false;
    return true;
}

void finish(CommMacro* macro, ElemManager& manager, bool rebuild) {
    if (macro->count() > 0)
        CommManager::instance()->addCommand(macro);
    else
        delete macro;
    manager.discardNetlist();
    // A copied anchor asks for a rebuild; nothing a copy does withdraws one already asked for.
    if (rebuild) manager.setNodesDirty(true);
}

} // namespace

CopyResult copyLinear(int documentId, int displayMode, const LinearCopy& copy,
                      const EditProgress& progress) {
    ElemManager* manager = comm::manager(documentId);
    if (!manager) return CopyResult::Nothing;
    LinearEntries entries;
    CopyResult result = prepareLinear(*manager, displayMode, copy, entries);
    std::vector<ElemBase*> kept;
    for (const auto& entry : entries.elements) kept.push_back(entry.get());
    for (const auto& gap : entries.gaps) kept.push_back(gap.get());
    if (result == CopyResult::Copied && !fits(documentId, kept, copy.count))
        result = CopyResult::TooMany;
    // A refused copy leaves the selection for the user's next try.
    Ary1d<ElemBase*> selection;
    manager->selection(selection);
    if (result != CopyResult::SamePosition && result != CopyResult::TooMany) manager->deselectAll();
    auto* macro = new CommMacro(documentId);
    NodeFinder finder(*manager);
    bool rebuild = false;
    const int total = result == CopyResult::Copied ? copy.count * static_cast<int>(kept.size()) : 0;
    int done = 0;
    for (int k = 0; result == CopyResult::Copied && k < copy.count; ++k) {
        if (progress && !progress(done, total)) return cancel(macro, *manager, selection);
        done += static_cast<int>(kept.size());
        const Vec3 offset = copy.interval * k + copy.position;
        std::vector<ElemBase*> created;
        for (const auto& entry : entries.elements)
            created.push_back(addCopy(macro, *manager, *entry, documentId, &rebuild, finder,
                                      [&](ElemBase& e) { moveElementBy(e, offset); }));
        for (size_t j = 0; j < entries.gaps.size(); ++j) {
            std::unique_ptr<ElemBase> moved(cloneElement(entries.gaps[j].get()));
            moveElementBy(*moved, offset);
            addGapCopy(macro, *manager, *moved, created[static_cast<size_t>(entries.pairs[2 * j])],
                       created[static_cast<size_t>(entries.pairs[2 * j + 1])], documentId, true);
        }
    }
    finish(macro, *manager, rebuild);
    return result;
}

CopyResult copyArc(int documentId, int displayMode, const ArcCopy& copy,
                   const EditProgress& progress) {
    ElemManager* manager = comm::manager(documentId);
    if (!manager) return CopyResult::Nothing;
    if (copy.angle == 0.0 && copy.count >= 1) {
        finish(new CommMacro(documentId), *manager, false);
        return CopyResult::SamePosition;
    }
    Entries entries;
    selectEntries(*manager, displayMode, true, entries);
    std::vector<ElemBase*> kept = entries.elements;
    kept.insert(kept.end(), entries.gaps.begin(), entries.gaps.end());
    if (!fits(documentId, kept, copy.count)) return CopyResult::TooMany;
    Ary1d<ElemBase*> selection;
    manager->selection(selection);
    const PlaneTurn turn(manager->workingPlane().planeIndex(), copy.angle);
    auto* macro = new CommMacro(documentId);
    NodeFinder finder(*manager);
    bool rebuild = false;
    const int total = copy.count * static_cast<int>(kept.size());
    for (int pass = 0; pass < copy.count && !entries.elements.empty(); ++pass) {
        if (progress && !progress(pass * static_cast<int>(kept.size()), total))
            return cancel(macro, *manager, selection);
        std::vector<ElemBase*> created;
        for (ElemBase*& entry : entries.elements) {
            ElemBase* live = addCopy(macro, *manager, *entry, documentId, &rebuild, finder,
                                     [&](ElemBase& e) { turnAbout(e, turn, copy.centre); });
            created.push_back(live);
            if (live) entry = live;
        }
        for (size_t j = 0; j < entries.gaps.size(); ++j)
            addGapCopy(macro, *manager, *entries.gaps[j],
                       created[static_cast<size_t>(entries.pairs[2 * j])],
                       created[static_cast<size_t>(entries.pairs[2 * j + 1])], documentId, false);
    }
    finish(macro, *manager, rebuild);
    return entries.elements.empty() ? CopyResult::Nothing : CopyResult::Copied;
}

ElemGroup* previewLinear(int documentId, int displayMode, const LinearCopy& copy,
                         CopyResult* result, const EditProgress& progress) {
    auto* group = new ElemGroup(documentId, kPreviewGroupId);
    ElemManager* manager = comm::manager(documentId);
    LinearEntries entries;
    CopyResult prepared =
        manager ? prepareLinear(*manager, displayMode, copy, entries) : CopyResult::Nothing;
    std::vector<ElemBase*> kept;
    for (const auto& entry : entries.elements) kept.push_back(entry.get());
    for (const auto& gap : entries.gaps) kept.push_back(gap.get());
    if (prepared == CopyResult::Copied && !fits(documentId, kept, copy.count))
        prepared = CopyResult::TooMany;
    if (result) *result = prepared;
    for (int k = 0; prepared == CopyResult::Copied && k < copy.count; ++k) {
        if (progress && !progress(k * static_cast<int>(kept.size()),
                                  copy.count * static_cast<int>(kept.size()))) {
            delete group;
            if (result) *result = CopyResult::Cancelled;
            return new ElemGroup(documentId, kPreviewGroupId);
        }
        const Vec3 offset = copy.interval * k + copy.position;
        for (const auto& entry : entries.elements) {
            ElemBase* clone = cloneElement(entry.get());
            moveElementBy(*clone, offset);
            group->append(clone);
        }
        for (const auto& gap : entries.gaps) {
            ElemBase* clone = cloneElement(gap.get());
            moveElementBy(*clone, offset);
            group->append(clone);
        }
    }
    return group;
}

ElemGroup* previewArc(int documentId, int displayMode, const ArcCopy& copy, CopyResult* result,
                      const EditProgress& progress) {
    auto* group = new ElemGroup(documentId, kPreviewGroupId);
    ElemManager* manager = comm::manager(documentId);
    if (result) *result = CopyResult::Nothing;
    if (!manager) return group;
    if (copy.angle == 0.0 && copy.count >= 1) {
        if (result) *result = CopyResult::SamePosition;
        return group;
    }
    Entries entries;
    selectEntries(*manager, displayMode, true, entries);
    std::vector<ElemBase*> kept = entries.elements;
    kept.insert(kept.end(), entries.gaps.begin(), entries.gaps.end());
    if (!fits(documentId, kept, copy.count)) {
        if (result) *result = CopyResult::TooMany;
        return group;
    }
    if (result && !entries.elements.empty()) *result = CopyResult::Copied;
    const PlaneTurn turn(manager->workingPlane().planeIndex(), copy.angle);
    for (int pass = 0; pass < copy.count && !entries.elements.empty(); ++pass) {
        if (progress && !progress(pass * static_cast<int>(kept.size()),
                                  copy.count * static_cast<int>(kept.size()))) {
            delete group;
            if (result) *result = CopyResult::Cancelled;
            return new ElemGroup(documentId, kPreviewGroupId);
        }
        for (ElemBase*& entry : entries.elements) {
            ElemBase* clone = cloneElement(entry);
            resetTerminals(*clone);
            turnAbout(*clone, turn, copy.centre);
            clone->setSelected(0);
            group->append(clone);
            entry = clone;
        }
        for (ElemBase*& gap : entries.gaps) {
            ElemBase* clone = cloneElement(gap);
            for (int t = 0; t < 2 && t < clone->terminalCount(3); ++t)
                clone->setTerminalNodeFlat(t, -1);
            turnAbout(*clone, turn, copy.centre);
            clone->setSelected(0);
            group->append(clone);
            gap = clone;
        }
    }
    return group;
}
