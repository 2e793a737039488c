#pragma once

class LayoutDocument;
class PMCdata;

// Draws a model onto its working plane as a layout: anchors and rectangular plates become
// rectangles, chains of connected beams tracks (one per mask layer and width), and the model's
// own mask layers become the films of the layout layers, filed under their mask numbers.
// Other element kinds are left out.
class ModelToLayout {
public:
    ModelToLayout(PMCdata* document, LayoutDocument* layout);

    // Fills the layout; false only without a document or layout.
    bool convert();

private:
    PMCdata* m_document;
    LayoutDocument* m_layout;
};
