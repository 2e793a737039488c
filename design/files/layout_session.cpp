#include "design/files/layout_session.h"

#include "design/files/layout_converter.h"
#include "design/files/layout_document.h"
#include "design/files/model_to_layout.h"

LayoutSession::LayoutSession() = default;
LayoutSession::~LayoutSession() = default;

bool LayoutSession::read(const QString& path, QString& message) {
    m_layout = std::make_unique<LayoutDocument>();
    if (m_layout->load(path, message)) return true;
    // A failed read must not leave its films in the list, where they would block the names.
    m_layout->releaseMaskLayers();
    m_layout.reset();
    return false;
}

int LayoutSession::figureCount() const { return m_layout ? m_layout->figureCount() : 0; }

bool LayoutSession::convert(PMCdata* document) {
    if (!m_layout) return false;
    LayoutConverter converter(m_layout.get(), document);
    return converter.run();
}

void LayoutSession::discard() { m_layout.reset(); }

bool LayoutSession::exportModel(PMCdata* document) {
    if (!document) return false;
    m_layout = std::make_unique<LayoutDocument>();
    ModelToLayout exporter(document, m_layout.get());
    // A layout without a figure holds nothing of the model: no layout file is made of it.
    return exporter.convert() && m_layout->figureCount() > 0;
}

bool LayoutSession::save(const QString& path, QString& message) const {
    return m_layout && m_layout->save(path, message);
}
