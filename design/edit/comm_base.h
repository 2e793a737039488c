#pragma once

#include <functional>
#include <memory>
#include <vector>

// One undoable change of the model. A command keeps ids and value copies of what it touches,
// never live pointers, and finds the live objects again on every call.
class CommBase {
public:
    virtual ~CommBase() = default;
    // 1 on success, 0 on failure.
    virtual int execute() = 0;
    virtual int undo() = 0;
};

// The commands of one user action, undone and redone as one step. Owns its children.
class CommMacro : public CommBase {
public:
    explicit CommMacro(int documentId);
    CommMacro(const CommMacro&) = delete;
    CommMacro& operator=(const CommMacro&) = delete;
    ~CommMacro() override;

    // Takes the (already executed) child over; never executes it.
    void addCommand(CommBase* child);
    int count() const { return static_cast<int>(m_children.size()); }
    int documentId() const { return m_documentId; }

    // Every child first to last (all of them, also after a failure); 1 when all succeeded.
    int execute() override;
    // Every child last to first.
    int undo() override;

private:
    std::vector<std::unique_ptr<CommBase>> m_children;
    int m_documentId;
};

// The application's one undo history. Commands [0, position) are applied, the rest can be
// redone; a push after undos cuts the redo branch off for good.
class CommManager {
public:
    // Told (canUndo, canRedo) after every change of the history; the main window installs it.
    using ActionObserver = std::function<void(bool canUndo, bool canRedo)>;

    static CommManager* instance();
    static void destroyInstance();
    static void setActionObserver(ActionObserver observer);

    CommManager(const CommManager&) = delete;
    CommManager& operator=(const CommManager&) = delete;
    ~CommManager();

    // Stores an executed command as the newest applied one; the history owns it.
    void addCommand(CommBase* command);
    // Makes the executed command part of the newest applied one, undone and redone with it, and
    // takes it over; the history keeps its length and its redo branch. False (the command stays
    // the caller's) when nothing is applied.
    bool mergeIntoLast(CommBase* command);
    // Up to steps commands; 1 when every one succeeded (also when nothing was there).
    int undo(int steps);
    int redo(int steps);
    void clear();

    int position() const { return m_position; }
    int size() const { return static_cast<int>(m_commands.size()); }
    bool canUndo() const { return size() != 0 && m_position != 0; }
    bool canRedo() const { return size() != 0 && m_position < size(); }

private:
    CommManager() = default;
    void updateActions() const;

    int m_position = 0;
    std::vector<std::unique_ptr<CommBase>> m_commands;
};
