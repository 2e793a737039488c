#include "design/edit/rebuild_before_write.h"

#include "design/edit/comm_base.h"
#include "design/edit/comm_support.h"
#include "design/model/elem_manager.h"

#include <QString>

bool rebuildBeforeWrite(int documentId, const std::function<bool()>& write) {
    ElemManager* manager = comm::manager(documentId);
    if (!manager) return false;
    const QString netlist = manager->netlistText();
    const ElemManager::IdCounters counters = manager->idCounters();
    manager->setNodesDirty(true);
    auto* macro = new CommMacro(documentId);
    const bool changed = manager->rebuildNodes(macro);
    // A stored netlist that still describes the model is kept with it.
    if (!changed) manager->setNetlistText(netlist);
    const bool written = write();
    CommManager* history = CommManager::instance();
    if (macro->count() == 0) {
        delete macro;
        return changed;
    }
    if (history->canRedo()) {
        macro->undo();
        delete macro;
        manager->restoreIdCounters(counters);
        manager->setNodesDirty(true);
        manager->setNetlistText(netlist);
        manager->setModified(!written);
        return false;
    }
    // Nothing applied yet (a model as it was opened): there is no step to take it back with.
    if (!history->mergeIntoLast(macro)) delete macro;
    return changed;
}

ModelSave saveModelRebuilt(int documentId, const QString& path, QString& reason, bool& changed) {
    changed = false;
    reason.clear();
    ElemManager* manager = comm::manager(documentId);
    if (!manager) return ModelSave::Failed;
    // A formula that names no parameter evaluates to 0: the file would hold coordinates of 0 and
    // elements that do not fit them, and would not open again.
    if (!manager->checkFormulas(reason)) return ModelSave::FormulasUnresolved;
    bool saved = false;
    changed = rebuildBeforeWrite(documentId,
                                 [&] { return saved = manager->saveModel(path, &reason); });
    return saved ? ModelSave::Saved : ModelSave::Failed;
}

void settleOpenedModel(int documentId) {
    ElemManager* manager = comm::manager(documentId);
    if (!manager || !manager->nodesDirty()) return;
    rebuildBeforeWrite(documentId, [] { return true; });
    manager->setModified(false);
}
