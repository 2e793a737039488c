#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>
#include <map>

class MaskLayer;

// Tolerance of every comparison of layout geometry.
inline constexpr double kLayoutTolerance = 1e-6;

// a lies above b beyond the tolerance (absolute, and relative to the larger magnitude).
bool fuzzyGreater(double a, double b, double t);

struct LayoutPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// A mask figure: a track with a width (Line) or an axis-parallel rectangle (Rect) on a numbered
// layer (-1 until set, -100 the anchor layer). Coordinates are layout units. The flag alongY of
// the centre-line operations picks a rectangle's centre line along y instead of along x.
class Figure {
public:
    enum Kind { kLine = 0, kRect = 1 };

    virtual ~Figure() = default;
    virtual Figure* clone() const = 0;

    int kind() const { return m_kind; }
    int layer() const { return m_layer; }
    void setLayer(int layer) { m_layer = layer; }
    float x1() const { return m_x1; }
    float y1() const { return m_y1; }
    float x2() const { return m_x2; }
    float y2() const { return m_y2; }

    virtual bool isAxisAligned() const = 0;
    virtual double width(bool alongY = false) const = 0;
    virtual LayoutPoint startPoint(bool alongY = false) const = 0;
    virtual LayoutPoint endPoint(bool alongY = false) const = 0;
    virtual LayoutPoint minCorner() const = 0;
    virtual LayoutPoint maxCorner() const = 0;
    virtual double area() const = 0;

    // Area shared with the other figure; 0 when either is not axis-aligned or they only touch.
    double overlapArea(const Figure& other) const;

protected:
    explicit Figure(int kind) : m_kind(kind) {}
    Figure(const Figure&) = default;

    int m_kind;
    int m_layer = -1;
    float m_x1 = 0.0f;
    float m_y1 = 0.0f;
    float m_x2 = 0.0f;
    float m_y2 = 0.0f;
};

class Line : public Figure {
public:
    Line() : Figure(kLine) {}
    Line(int layer, LayoutPoint p, LayoutPoint q, double width);
    Figure* clone() const override { return new Line(*this); }

    // A horizontal line runs towards +x, any other towards +y.
    void setEnds(LayoutPoint p, LayoutPoint q);
    void setWidth(double width) { m_width = width; }

    bool isAxisAligned() const override;
    double width(bool alongY = false) const override;
    LayoutPoint startPoint(bool alongY = false) const override;
    LayoutPoint endPoint(bool alongY = false) const override;
    // The corners of the rectangle of the track's width around the segment.
    LayoutPoint minCorner() const override;
    LayoutPoint maxCorner() const override;
    double area() const override;

private:
    void outline(LayoutPoint corners[4]) const;

    double m_width = 0.0;
};

class Rect : public Figure {
public:
    Rect() : Figure(kRect) {}
    Rect(int layer, LayoutPoint p, LayoutPoint q);
    Figure* clone() const override { return new Rect(*this); }

    // Stores the lower-left and the upper-right corner.
    void setCorners(LayoutPoint p, LayoutPoint q);

    bool isAxisAligned() const override { return true; }
    double width(bool alongY = false) const override;
    LayoutPoint startPoint(bool alongY = false) const override;
    LayoutPoint endPoint(bool alongY = false) const override;
    LayoutPoint minCorner() const override;
    LayoutPoint maxCorner() const override;
    double area() const override;
};

// Sort comparators on the smaller x (or y) of the figures' centre-line ends along x (or y).
bool figureLessByX(const Figure* a, const Figure* b);
bool figureLessByY(const Figure* a, const Figure* b);
bool figureGreaterByX(const Figure* a, const Figure* b);
bool figureGreaterByY(const Figure* a, const Figure* b);

// A node of the containment tree: a node's children lie on its figure. The chain of a node is
// the node, its first child, that child's first child and so on.
class FigureNode {
public:
    explicit FigureNode(Figure* figure = nullptr, FigureNode* parent = nullptr)
        : figure(figure), parent(parent) {}
    // Deletes the figure, the following siblings and the children.
    ~FigureNode();
    FigureNode(const FigureNode&) = delete;
    FigureNode& operator=(const FigureNode&) = delete;

    // Every node below this one.
    int descendantCount() const;
    // Whether every figure of the chain below the head has both centre-line ends on the head's
    // centre line.
    static bool chainIsCollinear(const FigureNode* head);

    Figure* figure;
    FigureNode* next = nullptr;
    FigureNode* parent;
    FigureNode* firstChild = nullptr;
};

// The record of one layout layer: the height of its lower face, the layers whose figures carry
// its figures, and its films bottom to top (owned by the mask-layer list).
class LayoutLayer {
public:
    explicit LayoutLayer(int number = 0) : m_number(number) {}

    int number() const { return m_number; }
    void setNumber(int number) { m_number = number; }
    double height() const { return m_height; }
    void setHeight(double height) { m_height = height; }

    int lowerLayerCount() const { return m_lowerLayers.size(); }
    // std::out_of_range outside the list.
    int lowerLayer(int i) const;
    void addLowerLayer(int number);
    void clearLowerLayers() { m_lowerLayers.clear(); }

    int maskLayerCount() const { return m_maskLayers.size(); }
    // std::out_of_range outside the list.
    MaskLayer* maskLayerAt(int i) const;
    // A new film on top (named after the layer number), or null when the mask-layer list
    // refuses its name.
    MaskLayer* addMaskLayer(int materialId, double thickness);
    void appendMaskLayer(MaskLayer* layer);
    // Takes the film out and deletes its mask layer; false when no film has the id.
    bool removeMaskLayer(int id);
    const QList<MaskLayer*>& maskLayers() const { return m_maskLayers; }
    // The sum of the films' thicknesses.
    double stackThickness() const;

private:
    int m_number;
    double m_height = 0.0;
    QList<int> m_lowerLayers;
    QList<MaskLayer*> m_maskLayers;
};

// A piece of a chain's centre line with the chain figures (by chain position, 0 the head) that
// lie on it.
class LayoutSegment {
public:
    LayoutSegment(LayoutPoint p, LayoutPoint q);

    LayoutPoint start() const { return m_start; }
    LayoutPoint end() const { return m_end; }
    double length() const { return m_length; }
    // Records the figure unless it lies wholly before or after the piece.
    void addFigure(int chainPosition, Figure* figure);
    QList<int> figureIndices() const;
    Figure* figureAt(int chainPosition) const;

private:
    LayoutPoint m_start;
    LayoutPoint m_end;
    float m_dirX = 0.0f;
    float m_dirY = 0.0f;
    double m_length = 0.0;
    std::map<int, Figure*> m_figures;
};

// The head's centre line cut at the projections of every chain figure's ends.
void splitChainIntoSegments(const FigureNode* head, QList<LayoutSegment>& out);

// A two-dimensional mask layout in memory: the containment tree of its figures and one record
// per layer. Each film of a layer is a MaskLayer of the program-wide list, so reading a layout
// also creates mask layers and their thickness parameters. GUI thread only.
class LayoutDocument {
    Q_DECLARE_TR_FUNCTIONS(Layout)

public:
    static constexpr int kAnchorLayer = -100;

    LayoutDocument();
    // The mask layers of the films stay in the mask-layer list.
    ~LayoutDocument();
    LayoutDocument(const LayoutDocument&) = delete;
    LayoutDocument& operator=(const LayoutDocument&) = delete;

    // XML (suffix "xml") or TLC (suffix "tlc") layout files; false with message on failure,
    // false without one for an empty path or another suffix.
    bool load(const QString& path, QString& message);
    bool save(const QString& path, QString& message) const;

    FigureNode* root() const { return m_root; }
    // Takes ownership; null is ignored and a duplicate deleted.
    void addFigure(Figure* figure);
    int figureCount() const;
    // Every node but the root, depth first (each node before its children).
    void forEachNode(const std::function<void(FigureNode*)>& visit) const;

    // Layout units per micrometre.
    double unit() const { return m_unit; }
    void setUnit(double unit) { m_unit = unit; }

    std::map<int, LayoutLayer>& layers() { return m_layers; }
    const std::map<int, LayoutLayer>& layers() const { return m_layers; }
    bool hasLayer(int number) const { return m_layers.count(number) > 0; }
    // std::out_of_range for a number without a record (or an index outside its films).
    LayoutLayer& layer(int number);
    const LayoutLayer& layer(int number) const;
    MaskLayer* maskLayerAt(int number, int i) const;
    MaskLayer* maskLayer(int id) const;

    // A film of the named solid; "Anchor" in any case files it under the anchor layer, a
    // negative number under the next free one.
    MaskLayer* addMaterialLayer(int number, const QString& materialName, double thickness);
    // Null for a negative number other than -100 or a refused name; thickness in layout units.
    MaskLayer* addMaskLayer(int number, int materialId, double thickness);
    // Files an existing mask layer under its mask number with the height (the export).
    void attachMaskLayer(MaskLayer* layer, double height);
    // Takes every film out of the mask-layer list (the records must not be used afterwards).
    void releaseMaskLayers();
    // Files the layer and its figures under the anchor layer; false for an unknown number.
    bool convertLayerToAnchor(int number);
    // Rebuilds the lower-layer lists from the tree; called when a file has been read.
    void finishLoading();
    // Plan extents and the lowest and highest face, rounded outwards to whole numbers.
    void bounds(double& minX, double& minY, double& maxX, double& maxY, double& minZ,
                double& maxZ) const;

private:
    LayoutLayer& recordOf(int number);

    FigureNode* m_root;
    double m_unit = 1.0;
    std::map<int, LayoutLayer> m_layers;
    int m_lastLayerNumber = -1;
};

// The name of the anchor layer's film.
inline const QString anchorLayerName = QStringLiteral("Anchor");
