/*
 * Connects the model core to the editing commands. modelEditCommands() returns the object given to
 * setModelEditCommands or, without one, a built-in base object whose operations change nothing and
 * answer null, 0 or -1. Callers therefore need no check for an implementation, but must cope with
 * those answers.
 */
#include "design/model/edit_commands.h"

namespace {

const ModelEditCommands g_baseCommands;
// Null means that g_baseCommands answers.
const ModelEditCommands* g_commands = nullptr;

} // namespace

CommMacro* ModelEditCommands::createMacro(int) const {
    return nullptr;
}

int ModelEditCommands::childCount(const CommMacro*) const {
    return 0;
}

void ModelEditCommands::pushToHistory(CommMacro*) const {}

void ModelEditCommands::deleteMacro(CommMacro*) const {}

void ModelEditCommands::connect(CommMacro*, ElemBase*, int, const Node&, int, bool, bool) const {}

void ModelEditCommands::disconnect(CommMacro*, ElemBase*, int, const Node&, int, bool, bool) const {
}

void ModelEditCommands::addNode(CommMacro*, const Node&, int, bool) const {}

void ModelEditCommands::deleteNode(CommMacro*, const Node&, int, bool) const {}

void ModelEditCommands::nodeProperty(CommMacro*, const Node&, int, bool) const {}

void ModelEditCommands::lineProperty(CommMacro*, int, const ElemBase&, int, bool) const {}

void ModelEditCommands::elementProperty(CommMacro*, ElemBase&, int, bool) const {}

ElemBase* ModelEditCommands::addModel(CommMacro*, const Vec3&, const Vec3&, int, int, bool) const {
    return nullptr;
}

ElemBase* ModelEditCommands::addGap(CommMacro*, ElemBase*, ElemBase*, int, bool) const {
    return nullptr;
}

int ModelEditCommands::addWire(CommMacro*, const Node&, const Node&, int, bool) const {
    return -1;
}

void ModelEditCommands::deleteWithOwnNodes(CommMacro*, ElemBase*, int, bool, bool) const {}

void ModelEditCommands::deleteElementWithAttached(CommMacro*, ElemBase*, int, bool) const {}

void setModelEditCommands(const ModelEditCommands* commands) {
    // Just the pointer is kept, so the object has to live until another one, or null, replaces it.
    g_commands = commands;
}

const ModelEditCommands& modelEditCommands() {
    return g_commands ? *g_commands : g_baseCommands;
}
