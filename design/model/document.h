#pragma once

#include "design/model/ary1d.h"

class ElemManager;
class ModelFrame;

// How a document makes, resets and frees its element manager. Without hooks (create is null)
// documents make, reset and delete real ElemManagers; tests install hooks to stand in for them.
struct ElemManagerHooks {
    // A new manager whose owner document id is documentId.
    ElemManager* (*create)(int documentId) = nullptr;
    // The manager's reset (empties the model).
    void (*reset)(ElemManager* manager) = nullptr;
    void (*destroy)(ElemManager* manager) = nullptr;
};

void setElemManagerHooks(const ElemManagerHooks& hooks);

// One open model document: a document id, the element manager that holds the model (owned), and
// the window that shows it (not owned, may be null).
class PMCdata {
public:
    // Takes the next id of the process-wide counter (0 for the first document of a run).
    PMCdata();
    PMCdata(const PMCdata&) = delete;
    PMCdata& operator=(const PMCdata&) = delete;
    // Deletes the manager.
    virtual ~PMCdata();

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    ElemManager* manager() const { return m_manager; }
    ModelFrame* window() const { return m_window; }
    void setWindow(ModelFrame* window) { m_window = window; }

    // Replaces any manager by a new one owned by this document.
    void createManager();
    // Resets the manager; id and window stay.
    void clear();

    // The id the next document will take.
    static int nextId();

private:
    friend class PMCdataList;
    // Moves the counter on so the next document takes at least id (and later ones higher).
    static void advanceCounterTo(int id);

    int m_id;
    ElemManager* m_manager = nullptr;
    ModelFrame* m_window = nullptr;
};

// The application's documents in creation order; owns them and deletes each (and so its manager)
// when destroyed. The lookups never fail: a document they do not find is created, with a new
// element manager, appended and returned.
class PMCdataList {
public:
    PMCdataList() = default;
    PMCdataList(const PMCdataList&) = delete;
    PMCdataList& operator=(const PMCdataList&) = delete;
    virtual ~PMCdataList();

    int count() const { return m_documents.size(); }
    // No bounds check: 0 <= i < count().
    PMCdata* at(int i) const { return m_documents.at(i); }

    PMCdata* byManager(const ElemManager* manager);
    // A new document is bound to the window when the pointer is not null.
    PMCdata* byFrame(ModelFrame* window);
    // A new document takes exactly that id; later documents get higher ids.
    PMCdata* byId(int id);

private:
    PMCdata* appendNew();

    Ary1d<PMCdata*> m_documents;
};
