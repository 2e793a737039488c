/*
 * Walks the top-level figures of a layout and builds one anchor, one rigid plate or a run of beams
 * in the document from each. run() picks the converter. Each converter first makes sure that the
 * global parameters it names exist, then creates the element, gives it numeric geometry, replaces
 * part of that with formulas, and ends by attaching nodes. Parameters and film thicknesses are
 * shared between figures, so what an early figure sets is what later ones find. Elements go
 * straight into the element manager, which is marked dirty and modified once the walk is over.
 */
#include "design/files/layout_converter.h"

#include "design/elements/damper.h"
#include "design/files/layout_document.h"
#include "design/files/mask_layer.h"
#include "design/model/document.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/enum_names.h"
#include "design/model/fuzzy.h"
#include "design/model/gvar_manager.h"
#include "design/model/node.h"
#include "design/model/variant_compat.h"

#include <cfloat>
#include <cmath>

namespace {

constexpr double t = kLayoutTolerance;

// The parameter of that name, created with the value when missing; errors are of no concern
// (the element then names the existing parameter).
void ensureParameter(const QString& name, double value) {
    GVarManager* gvars = GVarManager::instance();
    // An existing parameter keeps its value even when it differs from the one passed, so the first
    // figure to use a name decides its number.
    if (gvars->contains(name)) return;
    QString ignored;
    gvars->add(name, exactReal(value), ignored);
}

// A parameter usable for the value: created when missing, used when it holds the value.
bool parameterFor(const QString& name, double value) {
    const GVar* existing = GVarManager::instance()->findByName(name);
    if (!existing) {
        QString ignored;
        return GVarManager::instance()->add(name, exactReal(value), ignored) != nullptr;
    }
    // Both tests together mean equal within the tolerance. On false the caller must not name the
    // parameter, since the element would take on a foreign size.
    return fuzzyLessEqual(existing->value(), value, t) &&
           fuzzyGreaterEqual(existing->value(), value, t);
}

Vec3 vec(const double p[3]) { return Vec3(p[0], p[1], p[2]); }

// Position parameter on the normal axis of anchors and plates.
int normalPositionParam(int plane) { return planeNormalAxis(plane); }

} // namespace

// The unit falls back to 1 without a layout, and the manager stays null without a document; run()
// turns both cases away before anything uses them.
LayoutConverter::LayoutConverter(LayoutDocument* layout, PMCdata* document)
    : m_layout(layout), m_unit(layout ? layout->unit() : 1.0), m_document(document),
      m_manager(document ? document->manager() : nullptr) {}

bool LayoutConverter::run() {
    if (!m_layout || !m_layout->root() || !m_manager) return false;
    const int plane = m_manager->workingPlane().planeIndex();
    for (FigureNode* node = m_layout->root()->firstChild; node; node = node->next) {
        const Figure* f = node->figure;
        // The converters for anchors and plates take the first film without asking, so this test
        // must come before they are called.
        if (!m_layout->hasLayer(f->layer()) || m_layout->layer(f->layer()).maskLayerCount() == 0)
            continue; // a layer without films has nothing to build from
        if (f->layer() == LayoutDocument::kAnchorLayer)
            convertAnchor(node, plane);
        else if (node->descendantCount() > 0 || f->kind() != Figure::kRect)
            convertChain(node, plane, true);
        else
            convertPlate(node, plane);
    }
    m_manager->setNodesDirty(true);
    m_manager->setModified(true);
    return true;
}

void LayoutConverter::modelPoint(double px, double py, double w, int plane,
                                 double out[3]) const {
    // The two in-plane coordinates are divided by the layout unit, while w is stored as given.
    // With a unit of 1000, px = 5000 becomes 5.
    out[planeAxis1(plane)] = px / m_unit;
    out[planeAxis2(plane)] = py / m_unit;
    out[planeNormalAxis(plane)] = w;
}

void LayoutConverter::attachNodes(ElemBase* element, bool share) {
    const int count = element->terminalCount(ElemBase::kMechanical);
    for (int k = 0; k < count; ++k) {
        const Vec3 at = element->terminalPos(ElemBase::kMechanical, k);
        // Anchors and plates ask for sharing and so join elements that already have a node at that
        // place; beams do not, and get a new node for each terminal.
        Node* node = share ? m_manager->findNodeAt(at, Node::kMechanical) : nullptr;
        if (!node) {
            node = m_manager->addNode();
            node->setType(Node::kMechanical);
            node->setPosition(at);
        }
        // The link is recorded on both sides, the element in the node and the node's id in the
        // terminal, and the two must agree.
        node->addConnection(element->type(), element->id());
        element->setTerminalNode(ElemBase::kMechanical, k, node->id());
    }
}

void LayoutConverter::figureBox(const LayoutPoint& lo, const LayoutPoint& hi, MaskLayer* m,
                                double h, int plane, Vec3& c1, Vec3& c2) {
    double thickness = m->thickness();
    if (-t < thickness && thickness < t) {
        // This changes the film itself and not just this box, so later figures on the same film
        // see the new thickness too. The value is read again because the box needs it.
        m->setThicknessValue(m_manager->levelGrid().thickness(-1));
        thickness = m->thickness();
    }
    double p1[3], p2[3];
    modelPoint(lo.x, lo.y, h, plane, p1);
    modelPoint(hi.x, hi.y, h / m_unit + thickness, plane, p2);
    c1 = vec(p1);
    c2 = vec(p2);
}

void LayoutConverter::convertAnchor(FigureNode* node, int plane) {
    const Figure* f = node->figure;
    const LayoutLayer& record = m_layout->layer(f->layer());
    MaskLayer* m = record.maskLayerAt(0);
    const QString hName = QStringLiteral("H%1").arg(m->name());
    const double h = record.height();
    ensureParameter(hName, h);
    // The position is the middle of the film: with a height of 2 and a thickness of 0.5 the
    // formula gives 2.25.
    const QString position = QStringLiteral("%1+(%2)/2").arg(hName, m->thicknessVariable());
    const LayoutPoint lo = f->minCorner(), hi = f->maxCorner();
    Vec3 c1, c2;
    figureBox(lo, hi, m, h, plane, c1, c2);
    ElemBase* anchor = m_manager->addAnchor();
    if (!anchor) return;
    anchor->setFromBox(c1, c2, plane);
    // The formulas come after the box, so that they and not its plain numbers have the last word
    // on these parameters.
    anchor->setParamText(5, m->thicknessVariable(), true);
    anchor->setLayerId(0, m->id());
    anchor->setParamText(normalPositionParam(plane), position, true);
    attachNodes(anchor, true);
}

void LayoutConverter::convertPlate(FigureNode* node, int plane) {
    const Figure* f = node->figure;
    const LayoutLayer& record = m_layout->layer(f->layer());
    MaskLayer* m = record.maskLayerAt(0);
    const QString hName = QStringLiteral("H%1").arg(m->name());
    const double h = record.height();
    ensureParameter(hName, h);
    const LayoutPoint lo = f->minCorner(), hi = f->maxCorner();
    const double dx = double(hi.x) - lo.x, dy = double(hi.y) - lo.y;
    const QString wName = QStringLiteral("W%1").arg(m->name());
    const QString lName = QStringLiteral("L%1").arg(m->name());
    // Parameter 4 follows the y extent and parameter 3 the x extent. When a second plate on the
    // same film has another size, its name is already taken by a different value, so that plate
    // keeps the numbers from its box.
    const bool useW = parameterFor(wName, std::fabs(dy) / m_unit);
    const bool useL = parameterFor(lName, std::fabs(dx) / m_unit);
    const QString position = QStringLiteral("%1+(%2)/2").arg(hName, m->thicknessVariable());
    Vec3 c1, c2;
    figureBox(lo, hi, m, h, plane, c1, c2);
    ElemBase* plate = m_manager->addRectRPlate();
    if (!plate) return;
    plate->setFromBox(c1, c2, plane);
    plate->setLayerId(0, m->id());
    plate->setParamText(5, m->thicknessVariable(), true);
    if (useW) plate->setParamText(4, wName, true);
    if (useL) plate->setParamText(3, lName, true);
    plate->setParamText(normalPositionParam(plane), position, true);
    attachNodes(plate, true);
}

void LayoutConverter::convertChain(FigureNode* node, int plane, bool wholeChain) {
    QList<LayoutSegment> pieces;
    if (!wholeChain) {
        // A single figure is one piece from its start to its end point, with index 0 pointing at
        // the only entry the lists below will have.
        LayoutSegment piece(node->figure->startPoint(false), node->figure->endPoint(false));
        piece.addFigure(0, node->figure);
        pieces.append(piece);
    } else if (!FigureNode::chainIsCollinear(node)) {
        // A bent chain is cut at its head: this figure is converted alone, then the rest is tried
        // again as a whole. Each step moves one child down, so the recursion ends, and a straight
        // tail is still split as one chain.
        convertChain(node, plane, false);
        if (node->firstChild) convertChain(node->firstChild, plane, true);
        return;
    } else {
        splitChainIntoSegments(node, pieces);
    }

    const int headLayer = node->figure->layer();
    const QString hName = QStringLiteral("H%1").arg(headLayer);
    ensureParameter(hName, m_layout->hasLayer(headLayer) ? m_layout->layer(headLayer).height()
                                                         : 0.0);

    // Per chain position: thickness variables and mask-layer ids bottom to top, width name.
    QList<QStringList> variables;
    QList<QList<int>> ids;
    QStringList widthNames;
    // The chain's rectangles run along x; across the centre line is their y extent on every
    // plane, so the width is taken across it on YZ as well.
    for (FigureNode* n = node; n; n = n->firstChild) {
        // The entries are added in chain order even when a layer has no films, because the pieces
        // refer to figures by their position in these lists.
        const int layerNumber = n->figure->layer();
        QStringList names;
        QList<int> layerIds;
        if (m_layout->hasLayer(layerNumber)) {
            for (const MaskLayer* m : m_layout->layer(layerNumber).maskLayers()) {
                names.append(m->thicknessVariable());
                layerIds.append(m->id());
            }
        }
        variables.append(names);
        ids.append(layerIds);
        const QString wName = QStringLiteral("W%1").arg(layerNumber);
        ensureParameter(wName, n->figure->width(false) / m_unit);
        widthNames.append(wName);
        // In single-figure mode the children are left out, as the caller converts them itself.
        if (!wholeChain) break;
    }

    if (pieces.isEmpty()) return;
    double zMax = -DBL_MAX;
    QString position;
    for (const LayoutSegment& piece : pieces) {
        QStringList sum;
        for (int k : piece.figureIndices()) sum += variables.value(k);
        const QString formula = QStringLiteral("%1+(%2)/2").arg(hName, sum.join(QLatin1Char('+')));
        const double value = GVarManager::instance()->evaluate(formula);
        // The highest centre of all pieces wins, and on a tie the earlier formula stays. With a
        // height of 2, a piece with a film of 1 gives 2.5 and one with films of 1 and 2 gives 3.5,
        // so every beam of the chain is placed at 3.5. The empty test lets the first piece in
        // whatever its value.
        if (position.isEmpty() || fuzzyGreater(value, zMax, t)) {
            zMax = value;
            position = formula;
        }
    }

    const int n = planeNormalAxis(plane);
    const int airGapIndex = plane == 0 ? 0 : (plane == 1 ? 4 : 2);
    for (const LayoutSegment& piece : pieces) {
        double a[3], b[3];
        modelPoint(piece.start().x, piece.start().y, zMax, plane, a);
        modelPoint(piece.end().x, piece.end().y, zMax, plane, b);
        ElemBase* beam = m_manager->addLBeam();
        if (!beam) return;
        beam->setFromBox(vec(a), vec(b), plane);
        beam->setParamText(n, position, true);
        // Both ends get the same formula, which keeps the beam level when the parameters change
        // later.
        beam->setParamText(n + 3, position, true);
        if (Damper* damper = beam->damper()) damper->setAirGap(airGapIndex, hName);
        const QList<int> positions = piece.figureIndices();
        int j = 0;
        // Figures and films are both walked backwards, so the last film of the last figure becomes
        // layer 0 of the beam.
        for (int i = positions.size() - 1; i >= 0; --i) {
            const int k = positions[i];
            const QList<int> filmIds = ids.value(k);
            for (int film = filmIds.size() - 1; film >= 0; --film) {
                const MaskLayer* m = MaskLayerList::instance()->findById(filmIds[film]);
                if (!m) continue;
                // A new beam's layer 0 is assigned and further ones are appended. j grows only for
                // films that were found, so thickness and width land on the layer just set.
                if (j == 0)
                    beam->setLayerId(0, m->id());
                else
                    beam->appendLayer(m->materialId(), m->id());
                beam->setLayerThickness(j, m->thicknessVariable());
                beam->setLayerWidth(j, widthNames.value(k));
                ++j;
            }
        }
        beam->refreshParameters();
        // Node places are read from the beam's terminals, so this has to follow the box, the
        // formulas and the layers.
        attachNodes(beam, false);
    }
}
