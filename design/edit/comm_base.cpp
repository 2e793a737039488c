/*
 * Keeps the undo history as one list of owned commands and a position that divides the applied
 * ones from those that can be redone. Undo steps the position back and reverts the command there;
 * redo executes the command at the position and steps forward. CommMacro lets several commands
 * count as one step. Commands are handed in already executed, so the history itself calls
 * execute() only on redo.
 */
#include "design/edit/comm_base.h"

namespace {

CommManager* g_history = nullptr;
// Kept outside the history object, so it survives destroyInstance() and serves the next instance
// too.
CommManager::ActionObserver g_observer;

} // namespace

CommMacro::CommMacro(int documentId) : m_documentId(documentId) {}

CommMacro::~CommMacro() = default;

void CommMacro::addCommand(CommBase* child) {
    if (child) m_children.emplace_back(child);
}

int CommMacro::execute() {
    int result = 1;
    for (auto& child : m_children)
        if (!child->execute()) result = 0;
    return result;
}

int CommMacro::undo() {
    int result = 1;
    // Later children may build on earlier ones, so they are reverted first.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        if (!(*it)->undo()) result = 0;
    return result;
}

CommManager* CommManager::instance() {
    if (!g_history) g_history = new CommManager;
    return g_history;
}

void CommManager::destroyInstance() {
    delete g_history;
    g_history = nullptr;
}

void CommManager::setActionObserver(ActionObserver observer) {
    g_observer = std::move(observer);
}

CommManager::~CommManager() = default;

void CommManager::addCommand(CommBase* command) {
    if (!command) return;
    // The undone commands go for good: a new change starts a new branch.
    m_commands.resize(static_cast<size_t>(m_position));
    m_commands.emplace_back(command);
    ++m_position;
    updateActions();
}

bool CommManager::mergeIntoLast(CommBase* command) {
    if (!command || m_position == 0) return false;
    std::unique_ptr<CommBase>& last = m_commands[static_cast<size_t>(m_position - 1)];
    auto* macro = dynamic_cast<CommMacro*>(last.get());
    if (!macro) {
        // A single command becomes the first child of a macro of the same document.
        const auto* added = dynamic_cast<const CommMacro*>(command);
        auto* wrapper = new CommMacro(added ? added->documentId() : -1);
        // release() empties the slot before reset() fills it with the wrapper, so the old command
        // passes to the wrapper without being deleted.
        wrapper->addCommand(last.release());
        last.reset(wrapper);
        macro = wrapper;
    }
    // A macro handed in is nested as one child. Position and size stay the same, so the observer
    // needs no call.
    macro->addCommand(command);
    return true;
}

int CommManager::undo(int steps) {
    int result = 1;
    // Stops quietly at the start of the history: with position 2, undo(5) reverts two commands. A
    // failing command turns the result to 0, but the position still moves and the loop goes on.
    for (; steps > 0 && m_position > 0; --steps) {
        --m_position;
        if (!m_commands[static_cast<size_t>(m_position)]->undo()) result = 0;
    }
    updateActions();
    return result;
}

int CommManager::redo(int steps) {
    int result = 1;
    for (; steps > 0 && m_position < size(); --steps) {
        if (!m_commands[static_cast<size_t>(m_position)]->execute()) result = 0;
        ++m_position;
    }
    updateActions();
    return result;
}

void CommManager::clear() {
    m_commands.clear();
    m_position = 0;
    updateActions();
}

void CommManager::updateActions() const {
    if (g_observer) g_observer(canUndo(), canRedo());
}
