/*
 * Manages the open documents and the element manager each one owns, making, resetting and
 * destroying managers through installed hooks or, without a create hook, directly. The list owns
 * its documents, and its lookups append a new document when none matches.
 */
#include "design/model/document.h"

#include "design/model/elem_manager.h"

namespace {

int g_nextDocumentId = 0;
ElemManagerHooks g_hooks;

ElemManager* makeManager(int documentId) {
    return g_hooks.create ? g_hooks.create(documentId) : new ElemManager(documentId);
}

// The create hook alone decides the route; with it set and no reset hook, the manager is left
// unchanged.
void resetManager(ElemManager* manager) {
    if (!g_hooks.create)
        manager->reset();
    else if (g_hooks.reset)
        g_hooks.reset(manager);
}

void destroyManager(ElemManager* manager) {
    if (!g_hooks.create)
        delete manager;
    else if (g_hooks.destroy)
        g_hooks.destroy(manager);
}

} // namespace

// Install hooks before the first manager is made, because a manager must be destroyed by the same
// side that created it.
void setElemManagerHooks(const ElemManagerHooks& hooks) {
    g_hooks = hooks;
}

PMCdata::PMCdata() : m_id(g_nextDocumentId++) {}

PMCdata::~PMCdata() {
    if (m_manager) destroyManager(m_manager);
}

void PMCdata::createManager() {
    if (m_manager) destroyManager(m_manager);
    m_manager = makeManager(m_id);
}

void PMCdata::clear() {
    if (m_manager) resetManager(m_manager);
}

int PMCdata::nextId() {
    return g_nextDocumentId;
}

void PMCdata::advanceCounterTo(int id) {
    if (g_nextDocumentId < id) g_nextDocumentId = id;
}

PMCdataList::~PMCdataList() {
    for (int i = 0; i < m_documents.size(); ++i)
        delete m_documents.at(i);
}

PMCdata* PMCdataList::appendNew() {
    PMCdata* document = new PMCdata();
    document->createManager();
    m_documents.append(document);
    return document;
}

// A document appended here has a new manager of its own, not the one asked for.
PMCdata* PMCdataList::byManager(const ElemManager* manager) {
    for (int i = 0; i < m_documents.size(); ++i)
        if (m_documents.at(i)->manager() == manager) return m_documents.at(i);
    return appendNew();
}

PMCdata* PMCdataList::byFrame(ModelFrame* window) {
    for (int i = 0; i < m_documents.size(); ++i)
        if (m_documents.at(i)->window() == window) return m_documents.at(i);
    PMCdata* document = appendNew();
    if (window) document->setWindow(window);
    return document;
}

PMCdata* PMCdataList::byId(int id) {
    for (int i = 0; i < m_documents.size(); ++i)
        if (m_documents.at(i)->id() == id) return m_documents.at(i);
    // The new document takes exactly the id; when the counter is behind, it moves on to it first.
    PMCdata::advanceCounterTo(id);
    // With the counter at 3 and id 7, the counter moves to 7, the constructor takes 7 and leaves
    // 8. The id is set before createManager, which passes it to the manager.
    PMCdata* document = new PMCdata();
    document->setId(id);
    document->createManager();
    m_documents.append(document);
    return document;
}
