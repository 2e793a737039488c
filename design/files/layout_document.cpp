/*
 * Keeps a mask layout as a containment tree of figures and one record per layer number. From the
 * figures' corner boxes and areas, addFigure decides whether a new figure goes beside, inside or
 * around one already there. Records appear on demand through recordOf and point to films held by
 * the program-wide MaskLayerList, so changing a film reaches beyond the document. The chain
 * functions follow first children and cut the head's centre line into pieces. Once the tree is
 * built, finishLoading derives which layer lies on which, and bounds stacks film thicknesses
 * upwards.
 */
#include "design/files/layout_document.h"

#include "design/files/mask_layer.h"
#include "design/files/material_database.h"
#include "design/model/fuzzy.h"
#include "design/model/gvar_manager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <vector>

// The difference must pass both tests, so large values get a wider margin. With t = 1e-6,
// 1000.0005 and 1000 differ by 5e-4, which is above t but below the relative margin of about 1e-3:
// not greater.
bool fuzzyGreater(double a, double b, double t) {
    return std::fabs(a - b) > t && a - b > t * std::max(std::fabs(a), std::fabs(b));
}

namespace {

constexpr double t = kLayoutTolerance;

double dot(double ax, double ay, double bx, double by) { return ax * bx + ay * by; }

} // namespace

// Compares corner boxes, which match the figures only when both are axis-aligned; the box of a
// slanted line would be larger than the line.
double Figure::overlapArea(const Figure& other) const {
    if (!isAxisAligned() || !other.isAxisAligned()) return 0.0;
    const LayoutPoint aMin = minCorner(), aMax = maxCorner();
    const LayoutPoint bMin = other.minCorner(), bMax = other.maxCorner();
    // Boxes that merely touch leave here, so w and h are positive below. (0, 0)-(10, 4) and (6,
    // 1)-(12, 9) give w = 10 - 6, h = 4 - 1, area 12.
    if (fuzzyLessEqual(aMax.x, bMin.x, t) || fuzzyGreaterEqual(aMin.x, bMax.x, t) ||
        fuzzyLessEqual(aMax.y, bMin.y, t) || fuzzyGreaterEqual(aMin.y, bMax.y, t))
        return 0.0;
    const double w = std::min<double>(aMax.x, bMax.x) - std::max<double>(aMin.x, bMin.x);
    const double h = std::min<double>(aMax.y, bMax.y) - std::max<double>(aMin.y, bMin.y);
    return w * h;
}

Line::Line(int layer, LayoutPoint p, LayoutPoint q, double width) : Figure(kLine) {
    m_layer = layer;
    m_width = width;
    setEnds(p, q);
}

void Line::setEnds(LayoutPoint p, LayoutPoint q) {
    // The ends swap only when neither coordinate rises from p to q by more than the tolerance: (5,
    // 0) to (0, 0) is stored as (0, 0) to (5, 0).
    const bool inOrder = q.x - p.x > t || q.y - p.y > t;
    const LayoutPoint& a = inOrder ? p : q;
    const LayoutPoint& b = inOrder ? q : p;
    m_x1 = a.x;
    m_y1 = a.y;
    m_x2 = b.x;
    m_y2 = b.y;
}

bool Line::isAxisAligned() const {
    return std::fabs(m_x2 - m_x1) < t || std::fabs(m_y2 - m_y1) < t;
}

// A track has one centre line, so the flag changes neither its width nor its ends.
double Line::width(bool) const { return m_width; }
LayoutPoint Line::startPoint(bool) const { return {m_x1, m_y1}; }
LayoutPoint Line::endPoint(bool) const { return {m_x2, m_y2}; }

// Lays off half the width on both sides along the unit normal (-dy, dx). The line (0, 0) to (10,
// 0) of width 2 has corners (0, 1), (0, -1), (10, 1) and (10, -1).
void Line::outline(LayoutPoint corners[4]) const {
    double dx = m_x2 - m_x1, dy = m_y2 - m_y1;
    const double len = std::sqrt(dx * dx + dy * dy);
    // A zero-length line must not be divided by its length; its direction stays (0, 0) and all
    // four corners fall on the point.
    if (len > 0.0) {
        dx /= len;
        dy /= len;
    }
    const double nx = -dy * m_width / 2.0, ny = dx * m_width / 2.0;
    corners[0] = {float(m_x1 + nx), float(m_y1 + ny)};
    corners[1] = {float(m_x1 - nx), float(m_y1 - ny)};
    corners[2] = {float(m_x2 + nx), float(m_y2 + ny)};
    corners[3] = {float(m_x2 - nx), float(m_y2 - ny)};
}

LayoutPoint Line::minCorner() const {
    LayoutPoint c[4];
    outline(c);
    double x = DBL_MAX, y = DBL_MAX;
    for (const LayoutPoint& p : c) {
        x = std::min<double>(x, p.x);
        y = std::min<double>(y, p.y);
    }
    return {float(x), float(y)};
}

LayoutPoint Line::maxCorner() const {
    LayoutPoint c[4];
    outline(c);
    double x = -DBL_MAX, y = -DBL_MAX;
    for (const LayoutPoint& p : c) {
        x = std::max<double>(x, p.x);
        y = std::max<double>(y, p.y);
    }
    return {float(x), float(y)};
}

double Line::area() const {
    const double dx = m_x2 - m_x1, dy = m_y2 - m_y1;
    return std::sqrt(dx * dx + dy * dy) * m_width;
}

Rect::Rect(int layer, LayoutPoint p, LayoutPoint q) : Figure(kRect) {
    m_layer = layer;
    setCorners(p, q);
}

// Takes two opposite corners in either order. Sorting them keeps width and area from going
// negative and lets minCorner and maxCorner return the fields directly.
void Rect::setCorners(LayoutPoint p, LayoutPoint q) {
    m_x1 = std::min(p.x, q.x);
    m_y1 = std::min(p.y, q.y);
    m_x2 = std::max(p.x, q.x);
    m_y2 = std::max(p.y, q.y);
}

// Measured across the chosen centre line: (0, 0)-(10, 4) is 4 wide around (0, 2)-(10, 2), and with
// alongY 10 wide around (5, 0)-(5, 4).
double Rect::width(bool alongY) const { return alongY ? m_x2 - m_x1 : m_y2 - m_y1; }

LayoutPoint Rect::startPoint(bool alongY) const {
    if (alongY) return {m_x1 + (m_x2 - m_x1) / 2, m_y1};
    return {m_x1, m_y1 + (m_y2 - m_y1) / 2};
}

LayoutPoint Rect::endPoint(bool alongY) const {
    if (alongY) return {m_x2 - (m_x2 - m_x1) / 2, m_y2};
    return {m_x2, m_y2 - (m_y2 - m_y1) / 2};
}

LayoutPoint Rect::minCorner() const { return {m_x1, m_y1}; }
LayoutPoint Rect::maxCorner() const { return {m_x2, m_y2}; }
double Rect::area() const { return double(m_x2 - m_x1) * double(m_y2 - m_y1); }

namespace {

// Takes centre-line ends, not corners: a vertical track of width 2 at x = 5 gives 5, not 4.
double lowerX(const Figure* f) { return std::min(f->startPoint(false).x, f->endPoint(false).x); }
double lowerY(const Figure* f) { return std::min(f->startPoint(true).y, f->endPoint(true).y); }

} // namespace

bool figureLessByX(const Figure* a, const Figure* b) { return fuzzyLess(lowerX(a), lowerX(b), t); }
bool figureLessByY(const Figure* a, const Figure* b) { return fuzzyLess(lowerY(a), lowerY(b), t); }
bool figureGreaterByX(const Figure* a, const Figure* b) {
    return fuzzyGreater(lowerX(a), lowerX(b), t);
}
bool figureGreaterByY(const Figure* a, const Figure* b) {
    return fuzzyGreater(lowerY(a), lowerY(b), t);
}

// The siblings after a node die with it, so a node must be unlinked and its next cleared before it
// is deleted alone. Recursion goes only as deep as the nesting.
FigureNode::~FigureNode() {
    delete figure;
    delete firstChild;
    // Siblings are unlinked one by one so that a long sibling list does not recurse.
    FigureNode* sibling = next;
    while (sibling) {
        FigureNode* following = sibling->next;
        sibling->next = nullptr;
        delete sibling;
        sibling = following;
    }
}

int FigureNode::descendantCount() const {
    int count = 0;
    for (const FigureNode* c = firstChild; c; c = c->next) count += 1 + c->descendantCount();
    return count;
}

// A null head or one without a figure counts as collinear. Every node below the head must have a
// figure, as it is dereferenced untested.
bool FigureNode::chainIsCollinear(const FigureNode* head) {
    if (!head || !head->figure) return true;
    const LayoutPoint s = head->figure->startPoint(false), e = head->figure->endPoint(false);
    const double dx = e.x - s.x, dy = e.y - s.y;
    auto onLine = [&](LayoutPoint p) {
        // The cross product is the distance from the head's line times the head's length, so the
        // allowed distance shrinks with length: 1e-6 at length 1, 1e-8 at length 100. A
        // zero-length head accepts every point.
        return std::fabs((p.y - s.y) * dx - dy * (p.x - s.x)) < t;
    };
    for (const FigureNode* n = head->firstChild; n; n = n->firstChild)
        if (!onLine(n->figure->startPoint(false)) || !onLine(n->figure->endPoint(false)))
            return false;
    return true;
}

int LayoutLayer::lowerLayer(int i) const {
    if (i < 0 || i >= m_lowerLayers.size()) throw std::out_of_range("lower layer index");
    return m_lowerLayers[i];
}

void LayoutLayer::addLowerLayer(int number) {
    if (!m_lowerLayers.contains(number)) m_lowerLayers.append(number);
}

MaskLayer* LayoutLayer::maskLayerAt(int i) const {
    if (i < 0 || i >= m_maskLayers.size()) throw std::out_of_range("mask layer index");
    return m_maskLayers[i];
}

MaskLayer* LayoutLayer::addMaskLayer(int materialId, double thickness) {
    // Layer 3 names its films "3", "3_1", "3_2"; the anchor layer uses its one name throughout.
    QString name;
    if (m_number == LayoutDocument::kAnchorLayer)
        name = anchorLayerName;
    else if (m_maskLayers.isEmpty())
        name = QString::number(m_number);
    else
        name = QStringLiteral("%1_%2").arg(m_number).arg(m_maskLayers.size());
    MaskLayerList* list = MaskLayerList::instance();
    MaskLayer* layer = list->add(name, materialId, -1, list->lastMaskNumber() + 1);
    if (!layer) return nullptr;
    // Replaces the number passed to add with the layout layer's own, which is the key
    // attachMaskLayer files films by.
    layer->setMaskNumber(m_number);
    layer->setThicknessValue(thickness);
    m_maskLayers.append(layer);
    return layer;
}

void LayoutLayer::appendMaskLayer(MaskLayer* layer) {
    if (layer && !m_maskLayers.contains(layer)) m_maskLayers.append(layer);
}

bool LayoutLayer::removeMaskLayer(int id) {
    for (int i = 0; i < m_maskLayers.size(); ++i) {
        if (m_maskLayers[i]->id() != id) continue;
        // The entry leaves the record before the list removes the film, so the record keeps no
        // pointer to a removed one.
        m_maskLayers.removeAt(i);
        MaskLayerList::instance()->remove(id);
        return true;
    }
    return false;
}

double LayoutLayer::stackThickness() const {
    double sum = 0.0;
    for (const MaskLayer* m : m_maskLayers) sum += m->thickness();
    return sum;
}

LayoutSegment::LayoutSegment(LayoutPoint p, LayoutPoint q) : m_start(p), m_end(q) {
    const double dx = q.x - p.x, dy = q.y - p.y;
    m_length = std::sqrt(dx * dx + dy * dy);
    if (m_length > 0.0) {
        m_dirX = float(dx / m_length);
        m_dirY = float(dy / m_length);
    }
}

// Measures both ends as distances along the piece and ignores any sideways offset. On a piece of
// length 10, a figure from 8 to 14 is recorded, one from 10 to 14 is not. The pointer is borrowed
// from the tree.
void LayoutSegment::addFigure(int chainPosition, Figure* figure) {
    if (!figure) return;
    const LayoutPoint a = figure->startPoint(false), b = figure->endPoint(false);
    const double t1 = dot(a.x - m_start.x, a.y - m_start.y, m_dirX, m_dirY);
    const double t2 = dot(b.x - m_start.x, b.y - m_start.y, m_dirX, m_dirY);
    if (fuzzyLessEqual(t1, 0.0, t) && fuzzyLessEqual(t2, 0.0, t)) return;
    if (fuzzyGreaterEqual(t1, m_length, t) && fuzzyGreaterEqual(t2, m_length, t)) return;
    m_figures.emplace(chainPosition, figure);
}

QList<int> LayoutSegment::figureIndices() const {
    QList<int> out;
    for (const auto& entry : m_figures) out.append(entry.first);
    return out;
}

Figure* LayoutSegment::figureAt(int chainPosition) const {
    const auto it = m_figures.find(chainPosition);
    return it == m_figures.end() ? nullptr : it->second;
}

// A head from 0 to 10 with a child from 3 to 6 gives the cuts 0, 3, 6, 10 and so three pieces; the
// head is filed on all of them, the child on the second. Figures off the head's line are projected
// onto it.
void splitChainIntoSegments(const FigureNode* head, QList<LayoutSegment>& out) {
    out.clear();
    if (!head || !head->figure) return;
    const LayoutPoint s = head->figure->startPoint(false), e = head->figure->endPoint(false);
    double dx = e.x - s.x, dy = e.y - s.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    std::vector<double> params{0.0, len};
    if (len > 0.0) {
        dx /= len;
        dy /= len;
    }
    // Projections are not clamped to the head: a child from -2 to 6 adds a piece from -2 to 0 that
    // carries the child alone.
    for (const FigureNode* n = head->firstChild; n; n = n->firstChild) {
        const LayoutPoint a = n->figure->startPoint(false), b = n->figure->endPoint(false);
        params.push_back(dot(a.x - s.x, a.y - s.y, dx, dy));
        params.push_back(dot(b.x - s.x, b.y - s.y, dx, dy));
    }
    std::sort(params.begin(), params.end());
    // Equal cuts would make zero-length pieces. A zero-length head leaves the single cut 0 and
    // therefore no piece.
    params.erase(std::unique(params.begin(), params.end()), params.end());
    for (std::size_t i = 0; i + 1 < params.size(); ++i) {
        const LayoutPoint p{float(s.x + params[i] * dx), float(s.y + params[i] * dy)};
        const LayoutPoint q{float(s.x + params[i + 1] * dx), float(s.y + params[i + 1] * dy)};
        out.append(LayoutSegment(p, q));
    }
    int k = 0;
    for (const FigureNode* n = head; n; n = n->firstChild, ++k)
        for (LayoutSegment& segment : out) segment.addFigure(k, n->figure);
}

// The root has no figure; it gives top-level nodes a parent, so addFigure can splice them like
// nested ones.
LayoutDocument::LayoutDocument() : m_root(new FigureNode) {}

LayoutDocument::~LayoutDocument() { delete m_root; }

// Walks the siblings until one shares area with f; that first one decides, so the tree depends on
// the order of insertion. Slanted lines share no area and end up last at the top level. Callers
// must not use f afterwards, as it may have been deleted.
void LayoutDocument::addFigure(Figure* f) {
    if (!f) return;
    if (!m_root->firstChild) {
        m_root->firstChild = new FigureNode(f, m_root);
        return;
    }
    FigureNode* p = m_root->firstChild;
    for (;;) {
        const double a = p->figure->overlapArea(*f);
        if (!(a > t)) {
            if (p->next) {
                p = p->next;
                continue;
            }
            p->next = new FigureNode(f, p->parent);
            return;
        }
        // d is the covered share of p, g that of f. With p of area 100 and f of area 16 inside it,
        // d = 0.16 and g = 1, so f is the smaller and goes inside.
        const double d = a / p->figure->area();
        const double g = a / f->area();
        // The same shape on another layer is no duplicate: it passes this test and the next and
        // becomes the parent of p.
        if (fuzzyEqual(d, 1.0, t) && fuzzyEqual(g, 1.0, t) && p->figure->layer() == f->layer()) {
            delete f;
            return;
        }
        if (fuzzyGreater(g, d, t)) {
            if (p->firstChild) {
                p = p->firstChild;
                continue;
            }
            p->firstChild = new FigureNode(f, p);
            return;
        }
        // f takes over p's place in the sibling list, and p with its subtree becomes its only
        // child. Later siblings of p stay beside f.
        FigureNode* node = new FigureNode(f, p->parent);
        node->next = p->next;
        FigureNode* parent = p->parent;
        if (parent->firstChild == p) {
            parent->firstChild = node;
        } else {
            FigureNode* previous = parent->firstChild;
            while (previous->next != p) previous = previous->next;
            previous->next = node;
        }
        // Cleared only after node->next has taken the link over; left set, it would hang the old
        // siblings below the new node as well.
        p->next = nullptr;
        p->parent = node;
        node->firstChild = p;
        return;
    }
}

// Uses its own stack instead of recursion. The links are read after the visit, so visit must not
// delete the node it receives.
void LayoutDocument::forEachNode(const std::function<void(FigureNode*)>& visit) const {
    std::vector<FigureNode*> stack;
    if (m_root->firstChild) stack.push_back(m_root->firstChild);
    while (!stack.empty()) {
        FigureNode* node = stack.back();
        stack.pop_back();
        visit(node);
        if (node->next) stack.push_back(node->next);
        if (node->firstChild) stack.push_back(node->firstChild);
    }
}

int LayoutDocument::figureCount() const {
    int count = 0;
    forEachNode([&](FigureNode*) { ++count; });
    return count;
}

LayoutLayer& LayoutDocument::layer(int number) {
    const auto it = m_layers.find(number);
    if (it == m_layers.end()) throw std::out_of_range("layout layer");
    return it->second;
}

const LayoutLayer& LayoutDocument::layer(int number) const {
    const auto it = m_layers.find(number);
    if (it == m_layers.end()) throw std::out_of_range("layout layer");
    return it->second;
}

MaskLayer* LayoutDocument::maskLayerAt(int number, int i) const {
    return layer(number).maskLayerAt(i);
}

// Searches the program-wide list, so the film found need not belong to this document.
MaskLayer* LayoutDocument::maskLayer(int id) const {
    return MaskLayerList::instance()->findById(id);
}

LayoutLayer& LayoutDocument::recordOf(int number) {
    auto it = m_layers.find(number);
    if (it == m_layers.end()) it = m_layers.emplace(number, LayoutLayer(number)).first;
    return it->second;
}

MaskLayer* LayoutDocument::addMaterialLayer(int number, const QString& materialName,
                                            double thickness) {
    int target = number;
    // The name is tested first and wins over the number. Under another name -100 is just a
    // negative number and takes one from the counter, which starts at -1 and so hands out 0 first.
    if (materialName.compare(anchorLayerName, Qt::CaseInsensitive) == 0) {
        target = kAnchorLayer;
    } else if (number < 0) {
        target = ++m_lastLayerNumber;
    }
    const Solid* solid = MaterialDatabase::instance()->solidByName(materialName);
    return addMaskLayer(target, solid ? solid->id() : 0, thickness);
}

MaskLayer* LayoutDocument::addMaskLayer(int number, int materialId, double thickness) {
    if (number < 0 && number != kAnchorLayer) return nullptr;
    // The film stores micrometres: at 1000 units per micrometre, 500 becomes 0.5. The record is
    // created even when the list then refuses the film.
    return recordOf(number).addMaskLayer(materialId, thickness / m_unit);
}

void LayoutDocument::attachMaskLayer(MaskLayer* m, double height) {
    if (!m) return;
    const int number = m->maskNumber();
    if (number < 0 && number != kAnchorLayer) return;
    LayoutLayer& record = recordOf(number);
    // The height belongs to the whole layer, so the film attached last sets it.
    record.setHeight(height);
    record.appendMaskLayer(m);
}

void LayoutDocument::releaseMaskLayers() {
    MaskLayerList* list = MaskLayerList::instance();
    for (auto& entry : m_layers)
        for (MaskLayer* m : entry.second.maskLayers()) list->remove(m->id());
}

bool LayoutDocument::convertLayerToAnchor(int number) {
    const auto it = m_layers.find(number);
    if (it == m_layers.end()) return false;
    // A copy is needed because the erase destroys the entry; the films are held by pointer and
    // carry over.
    LayoutLayer record = it->second;
    m_layers.erase(it);
    record.setNumber(kAnchorLayer);
    GVarManager* gvars = GVarManager::instance();
    for (MaskLayer* m : record.maskLayers()) {
        // The film's thickness moves to the parameter of its new name, so the value typed for
        // the layer is not lost with the rename.
        const double thickness = m->thickness();
        const QString oldVariable = m->thicknessVariable();
        m->setName(anchorLayerName);
        // If the rename left the variable the same, removing it would delete the one still in use.
        if (oldVariable != m->thicknessVariable()) gvars->removeByName(oldVariable);
        m->setThicknessValue(thickness);
        m->setMaskNumber(kAnchorLayer);
        m->setMaterialId(0);
    }
    m_layers[kAnchorLayer] = record;
    // The figures keep their places in the tree. Lower-layer lists are not updated here but in
    // finishLoading.
    forEachNode([&](FigureNode* node) {
        if (node->figure->layer() == number) node->figure->setLayer(kAnchorLayer);
    });
    return true;
}

// Clearing first lets this run repeatedly. A figure on layer 2 inside one on layer 1 makes layer 2
// list 1; top-level figures add nothing.
void LayoutDocument::finishLoading() {
    for (auto& entry : m_layers) entry.second.clearLowerLayers();
    forEachNode([&](FigureNode* node) {
        if (node->parent == m_root || !node->parent->figure) return;
        recordOf(node->figure->layer()).addLowerLayer(node->parent->figure->layer());
    });
}

// A top-level figure starts at its layer's height, a nested one at its parent's top, whatever
// height its own layer has. Height 2 with films of 0.5 and a child with films of 0.3 reaches 2.8,
// rounded to 3.
void LayoutDocument::bounds(double& minX, double& minY, double& maxX, double& maxY,
                            double& minZ, double& maxZ) const {
    minX = minY = minZ = DBL_MAX;
    maxX = maxY = maxZ = -DBL_MAX;
    // layer() throws for a number without a record, so such figures count with height and
    // thickness 0.
    auto heightOf = [&](int number) { return hasLayer(number) ? layer(number).height() : 0.0; };
    auto stackOf = [&](int number) {
        return hasLayer(number) ? layer(number).stackThickness() : 0.0;
    };
    std::vector<std::pair<const FigureNode*, double>> stack; // node, its base
    for (const FigureNode* top = m_root->firstChild; top; top = top->next) {
        const double z0 = heightOf(top->figure->layer());
        minZ = std::min(minZ, z0);
        stack.clear();
        stack.emplace_back(top, z0);
        while (!stack.empty()) {
            const auto [node, base] = stack.back();
            stack.pop_back();
            const LayoutPoint lo = node->figure->minCorner(), hi = node->figure->maxCorner();
            minX = std::min<double>(minX, lo.x);
            minY = std::min<double>(minY, lo.y);
            maxX = std::max<double>(maxX, hi.x);
            maxY = std::max<double>(maxY, hi.y);
            const double topZ = base + stackOf(node->figure->layer());
            maxZ = std::max(maxZ, topZ);
            for (const FigureNode* c = node->firstChild; c; c = c->next)
                stack.emplace_back(c, topZ);
        }
    }
    // Without figures the outputs keep their start values, with each minimum above its maximum.
    if (minX == DBL_MAX) return;
    minX = std::floor(minX);
    minY = std::floor(minY);
    minZ = std::floor(minZ);
    maxX = std::ceil(maxX);
    maxY = std::ceil(maxY);
    maxZ = std::ceil(maxZ);
}
