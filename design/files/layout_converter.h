#pragma once

#include <QString>

class ElemBase;
class ElemManager;
class FigureNode;
class LayoutDocument;
class MaskLayer;
class PMCdata;
class Vec3;
struct LayoutPoint;

// Turns the figures of a layout into model elements of a document: anchor-layer figures become
// anchors, lone rectangles rigid plates, everything else chains of laminated beams. Heights,
// widths, lengths and film thicknesses enter the elements as formulas over global parameters
// ("H..", "W..", "L.." and the films' "$$T_..$$"), so the model follows later edits of them.
// The elements are built directly in the document and are not part of the undo history.
class LayoutConverter {
public:
    LayoutConverter(LayoutDocument* layout, PMCdata* document);

    // False only when there is no layout or no document.
    bool run();

private:
    void convertAnchor(FigureNode* node, int plane);
    void convertPlate(FigureNode* node, int plane);
    void convertChain(FigureNode* node, int plane, bool wholeChain);

    // The model box of a figure's corners from height h up by the layer's thickness; a layer
    // too thin to see first takes the grid's default thickness.
    void figureBox(const LayoutPoint& lo, const LayoutPoint& hi, MaskLayer* m, double h, int plane,
                   Vec3& c1, Vec3& c2);
    // The model point of a layout point with w on the plane's normal axis.
    void modelPoint(double px, double py, double w, int plane, double out[3]) const;
    // Gives every mechanical terminal of a new element a node (shared with a node already at
    // the place when share is set).
    void attachNodes(ElemBase* element, bool share);

    LayoutDocument* m_layout;
    double m_unit;
    PMCdata* m_document;
    ElemManager* m_manager;
};
