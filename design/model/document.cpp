#include "design/model/document.h"

namespace {

int g_nextDocumentId = 0;
ElemManagerHooks g_hooks;

} // namespace

void setElemManagerHooks(const ElemManagerHooks& hooks) {
    g_hooks = hooks;
}

PMCdata::PMCdata() : m_id(g_nextDocumentId++) {}

PMCdata::~PMCdata() {
    if (m_manager && g_hooks.destroy) g_hooks.destroy(m_manager);
}

void PMCdata::createManager() {
    if (m_manager && g_hooks.destroy) g_hooks.destroy(m_manager);
    m_manager = g_hooks.create ? g_hooks.create(m_id) : nullptr;
}

void PMCdata::clear() {
    if (m_manager && g_hooks.reset) g_hooks.reset(m_manager);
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
    PMCdata* document = new PMCdata();
    document->setId(id);
    document->createManager();
    m_documents.append(document);
    return document;
}
