#pragma once

#include <QString>

#include <memory>

class LayoutDocument;
class PMCdata;

// The one layout the main window works on at a time: read from a file and converted into a
// document, or exported from a document and written to a file. Reading or exporting again
// discards the layout before.
class LayoutSession {
public:
    LayoutSession();
    ~LayoutSession();

    // A new layout read from the XML or TLC file; false with message (the failed layout is
    // discarded, its films taken out of the mask-layer list).
    bool read(const QString& path, QString& message);
    // The figures of the current layout; 0 without one.
    int figureCount() const;
    // Null without one; the settings dialog edits it.
    LayoutDocument* layout() const { return m_layout.get(); }
    // The layout's elements and parameters built into the document; false without a layout.
    bool convert(PMCdata* document);
    // The layout goes; the mask layers it made stay for the converted model.
    void discard();

    // A new layout drawn from the document; false without a document or when the layout would
    // hold no figure.
    bool exportModel(PMCdata* document);
    // Writes the current layout (kind by suffix); false with message (none for another suffix
    // or without a layout).
    bool save(const QString& path, QString& message) const;

private:
    std::unique_ptr<LayoutDocument> m_layout;
};
