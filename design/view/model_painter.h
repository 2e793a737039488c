#pragma once

#include <limits>
#include <vector>

#include "design/model/rgba.h"
#include "design/model/vec3.h"
#include "design/model/view_mode.h"
#include "design/view/draw_sink.h"

#include <QString>

class ElemBase;
class ElemManager;
class Node;

// What a drawing pass needs to know of the view and the window.
struct PaintContext {
    ElemManager* manager = nullptr;
    int displayMode = DisplayMode::STRUCTURE_3D;
    bool hasTool = false;
    int toolKind = 0;
    Vec3 pan;
    Vec3 zoom{1.0, 1.0, 1.0};
    int pixelWidth = 0;
    int pixelHeight = 0;
};

// Draws the document, the grid, the gnomon and the rubber bands into a DrawSink: the display
// lists of the model view are compiled through it, and tests record it. Colours and sizes come
// from the settings at every call.
class ModelPainter {
public:
    ModelPainter(DrawSink& sink, const PaintContext& context);

    // The colour of the four settings keys from its red key on.
    static Rgba settingColour(int redKey);
    // Palette row index % 13.
    static Rgba paletteColor(int index);
    // Rotation angles (degrees) turning the local x axis onto the direction; plane decides the
    // pure z directions.
    static Vec3 directionAngles(const Vec3& direction, int plane);
    // Level fade of an alpha: block rule (placement point and size), line rule (two ends), force
    // rule (application point and tip). c and t: centre and thickness of the current level,
    // n the normal axis.
    static double fadeBlock(double alpha, const Vec3& p, const Vec3& s, int n, double c, double t);
    static double fadeLine(double alpha, const Vec3& e1, const Vec3& e2, int n, double c,
                           double t);
    static double fadeForce(double alpha, const Vec3& e1, const Vec3& e2, int n, double c,
                            double t);
    // Pixel size of the label font: grid size times zoom, truncated.
    static int labelPixelSize(double gridSize, double zoom);

    // --- Primitives ---
    void drawSolidBox(const Vec3& a, const Vec3& b);
    void drawWireBox(const Vec3& a, const Vec3& b);
    void drawBoxEdges(const Vec3 c[8]);
    void drawThreeFaceBox(const Vec3& a, const Vec3& b);
    void drawPlaneDisc(const Vec3& centre, double r);
    void drawPlaneCircle(const Vec3& centre, double r);
    void drawCircleXY(const Vec3& centre, double r, int n);
    void drawSolidCylinder(const Vec3& c, double r, double h, int n);
    void drawCylinderOutline(const Vec3& c, double r, double h, int n);
    void drawSolidRing(const Vec3& c, double ro, double ri, double h, int n);
    void drawRingOutline(const Vec3& c, double ro, double ri, double h, int n);
    // Pushes the matrix and moves the local frame of an element to p with rotation r.
    void placement(const Vec3& p, const Vec3& r);

    // --- Elements ---
    void drawElement(ElemBase* e);
    void drawAnchor(ElemBase* e);
    void drawRectRPlate(ElemBase* e);
    void drawEPlate(ElemBase* e);
    void drawRectFrame(ElemBase* e);
    void drawCircRPlate(ElemBase* e);
    void drawCircFrame(ElemBase* e);
    void drawGap(ElemBase* e);
    void drawMacromodel(ElemBase* e);
    void drawBeam(ElemBase* e);
    void drawLBeam(ElemBase* e);
    void drawPResistor(ElemBase* e);
    void drawComb(ElemBase* e);
    void drawCap(ElemBase* e);
    void drawRes(ElemBase* e);
    void drawVsrc(ElemBase* e);
    void drawGnd(ElemBase* e);
    void drawSubCircuit(ElemBase* e);
    void drawWire(ElemBase* e);
    void drawForce(ElemBase* e);
    void drawPressure(ElemBase* e);

    // --- Marks ---
    // The mark's half size is the half grid size, at most maxHalf.
    void drawElectricTerminal(const Vec3& position, int nodeId, int selected,
                              double maxHalf = std::numeric_limits<double>::infinity());
    void drawMechanicalTerminal(const Vec3& position, int nodeId, int selected);
    void drawElectricTerminals(ElemBase* e);
    void drawNode(const Node& node);
    void drawUnreachedNode(const Node& node);

    // --- Passes ---
    // The whole document in the order of the display mode.
    void buildModel();
    void drawWhiteScreen();
    // Grid of type 0 points, 1 lines, 2 points with a line every 1000 cells.
    void buildGrid(int type, double spacing);
    // The axis gnomon without labels.
    void buildAxes(double length, double head);
    // The model's origin: a cross along the three axes in their gnomon colours, its arms from
    // inner to outer model units each way, so that what lies on the origin itself shows.
    void buildOrigin(double inner, double outer);
    // The outlines of the CAD projection.
    void buildProjection();

    // --- Rubber bands (in model coordinates, drawn inverting) ---
    void overlayBox(const Vec3& a, const Vec3& b);
    void overlaySelectBox(const Vec3& a, const Vec3& b);
    void overlayDisc(const Vec3& centre, double radius, int segments);
    void overlayLine(const Vec3& a, const Vec3& b);
    void overlayArrow(double tailU, double tailV, double tipU, double tipV);

    // --- For the kinds' own painters ---
    DrawSink& sink() { return m_sink; }
    void setColour(const Rgba& c) { m_sink.color(c.r, c.g, c.b, c.a); }
    // The settings colour of the red key (or the colour), faded by the level rule of the
    // element's box.
    Rgba blockColour(ElemBase* e, int redKey);
    Rgba blockColour(ElemBase* e, Rgba colour);
    // The colour of the red key (or the colour) faded by the line rule of the two ends.
    Rgba lineColour(int redKey, const Vec3& e1, const Vec3& e2) const;
    Rgba lineColour(Rgba colour, const Vec3& e1, const Vec3& e2) const;
    // The colour of the element's kind (ElementKind::colour), or its selected colour.
    static Rgba kindColour(const ElemBase* e);

private:
    int plane() const;
    double gridSize() const;
    // A surface picked for a pressure while its tool runs: drawn in its selection colour.
    bool pickedSurface(const ElemBase* e) const;
    void blockElement(ElemBase* e, int colourKey, int selectKey, int kind);
    void label(const Vec3& at, const QString& text);
    void symbolFrame(ElemBase* e, int colourKey, Rgba& colour);
    void valueLabel(ElemBase* e, const QString& text, bool alongX, double distance);
    void terminalMark(const Vec3& position, int nodeId, int selected, bool electric,
                      double maxHalf);
    struct NodeLabel {
        Vec3 at;
        QString text;
    };
    // The names of nodes, each beside its node at the first of its four corners where it meets
    // no name placed before; one without room is left out (the node keeps its mark).
    void nodeLabels(const std::vector<NodeLabel>& labels);
    void levelBand(int& n, double& c, double& t) const;
    void overlayRect(const Vec3& a, const Vec3& b, DrawSink::Primitive primitive);
    void inPlane(Vec3& p, double u, double v) const;

    DrawSink& m_sink;
    PaintContext m_context;
};
