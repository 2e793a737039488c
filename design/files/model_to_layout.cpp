/*
 * Draws a model's elements as figures on the two axes of the manager's working plane. The kind
 * table picks the figure: anchors and plates become rectangles at once, while a beam first gathers
 * the beams joined to it through shared nodes, and that chain is then cut into lines by mask layer
 * and width. The set of used (type, id) keys links the element walk with the chain search, so a
 * beam already drawn in a chain is skipped when the iterator reaches it. Mask layers are attached
 * to the layout along with the figures that lie on them.
 */
#include "design/files/model_to_layout.h"

#include "design/elements/damper.h"
#include "design/files/layout_document.h"
#include "design/files/mask_layer.h"
#include "design/model/document.h"
#include "design/model/elem_base.h"
#include "design/model/elem_group.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/element_kind.h"
#include "design/model/enum_names.h"
#include "design/model/fuzzy.h"
#include "design/model/gvar_manager.h"
#include "design/model/node.h"

#include <QList>
#include <QSet>

#include <deque>
#include <utility>

namespace {

using Key = std::pair<int, int>;

// Asks the kind table instead of comparing types, so each kind drawn as a path can join a chain.
bool isBeam(int type) {
    return kindOf(type).layoutFigure == ElementKind::LayoutFigure::Path;
}

double evaluated(const QVariant& value) { return GVarManager::instance()->evaluateValue(value); }

} // namespace

ModelToLayout::ModelToLayout(PMCdata* document, LayoutDocument* layout)
    : m_document(document), m_layout(layout) {}

// Answers false before the layout is touched, also when the document has no element manager.
bool ModelToLayout::convert() {
    if (!m_document || !m_layout) return false;
    ElemManager* manager = m_document->manager();
    if (!manager) return false;
    const int plane = manager->workingPlane().planeIndex();
    const int a1 = planeAxis1(plane), a2 = planeAxis2(plane);
    // Keeps the coordinates along the plane's two axes and drops the third.
    auto project = [&](const Vec3& p) { return LayoutPoint{float(p[a1]), float(p[a2])}; };
    MaskLayerList* masks = MaskLayerList::instance();
    QSet<Key> used;

    // A position of (10, 20) and a size of (4, 6) on the plane give the corners (8, 17) and (12,
    // 23). Both callers set the layer before they add the figure.
    auto rectOf = [&](ElemBase* e) {
        const Vec3 c = e->position(), half = e->size() * 0.5;
        return new Rect(-1, project(c - half), project(c + half));
    };

    ElemIterator it(manager->rootGroup());
    for (it.first(); !it.isDone(); it.next()) {
        ElemBase* e = it.current();
        const int type = e->type();
        const ElementKind::LayoutFigure figure = kindOf(type).layoutFigure;
        if (figure == ElementKind::LayoutFigure::Anchor) {
            MaskLayer* m = masks->findById(e->layerId(0));
            if (!m) continue;
            Rect* rect = rectOf(e);
            rect->setLayer(LayoutDocument::kAnchorLayer);
            m_layout->addFigure(rect);
            // The number is changed in the shared mask layer, so a later element on that layer
            // reads kAnchorLayer as its mask number.
            m->setMaskNumber(LayoutDocument::kAnchorLayer);
            const GVar* h = GVarManager::instance()->findByName(QStringLiteral("HAnchor"));
            m_layout->attachMaskLayer(m, h ? h->value() : 0.0);
        } else if (figure == ElementKind::LayoutFigure::Rect) {
            MaskLayer* m = masks->findById(e->layerId(0));
            if (!m || (m->maskNumber() < 0 && m->maskNumber() != LayoutDocument::kAnchorLayer))
                continue;
            Rect* rect = rectOf(e);
            rect->setLayer(m->maskNumber());
            m_layout->addFigure(rect);
            // The writers need a record for every figure's layer; a plate's layer gets one
            // from its own mask layer when no anchor or beam gave it one.
            if (!m_layout->hasLayer(m->maskNumber()))
                m_layout->attachMaskLayer(m, 0.0);
        } else if (isBeam(type) && !used.contains({type, e->id()})) {
            // Marked before the search starts, so a closed ring of beams ends when it comes back
            // here.
            used.insert({type, e->id()});
            std::deque<ElemBase*> chain{e};
            // Pass 0 grows the chain at its front and pass 1 at its back, which keeps the deque in
            // the order of the path.
            for (int end = 0; end < 2; ++end) {
                int nodeId = e->terminalNodeFlat(end);
                for (;;) {
                    const Node* node = manager->findNode(nodeId);
                    if (!node) break;
                    ElemBase* following = nullptr;
                    // The first unused beam at the node continues the chain; where three beams
                    // meet, the third is left for a later search.
                    for (int c = 0; c < node->connectionCount() && !following; ++c) {
                        const int ct = node->connectionType(c), cid = node->connectionId(c);
                        if (!isBeam(ct) || used.contains({ct, cid})) continue;
                        following = manager->findElement(ct, cid);
                    }
                    if (!following) break;
                    used.insert({following->type(), following->id()});
                    if (end == 0)
                        chain.push_front(following);
                    else
                        chain.push_back(following);
                    // Leaves the beam by the terminal it was not entered by: entered at node 5
                    // with terminals 5 and 8, the walk goes on at node 8.
                    nodeId = following->terminalNodeFlat(0) == nodeId
                                 ? following->terminalNodeFlat(1)
                                 : following->terminalNodeFlat(0);
                }
            }

            std::vector<std::vector<bool>> marked;
            for (ElemBase* c : chain) marked.emplace_back(c->layerCount(), false);
            auto widthOf = [](ElemBase* c, int s) {
                return evaluated(c->type() == ElemType::BEAM ? c->param(7) : c->layerWidth(s));
            };
            for (std::size_t i = 0; i < chain.size(); ++i) {
                for (int s = 0; s < chain[i]->layerCount(); ++s) {
                    if (marked[i][s]) continue;
                    marked[i][s] = true;
                    const int maskId = chain[i]->layerId(s);
                    const double w = widthOf(chain[i], s);
                    Vec3 a, b;
                    chain[i]->endPoints(a, b);
                    // A run ends at the first element without an unmarked layer of the same mask
                    // layer and width, so it never jumps over an element.
                    for (std::size_t k = i + 1; k < chain.size(); ++k) {
                        int found = -1;
                        for (int u = 0; u < chain[k]->layerCount() && found < 0; ++u)
                            if (!marked[k][u] && chain[k]->layerId(u) == maskId &&
                                fuzzyEqual(widthOf(chain[k], u), w, kLayoutTolerance))
                                found = u;
                        if (found < 0) break;
                        marked[k][found] = true;
                        Vec3 p, q;
                        chain[k]->endPoints(p, q);
                        // A run whose first element points backwards starts at its other end.
                        if (k == i + 1 && !(b == p) && !(b == q) && (a == p || a == q))
                            std::swap(a, b);
                        // The far end moves on to the end that is not shared: a run from 0 to 10
                        // followed by an element from 10 to 25 now ends at 25.
                        b = b == p ? q : p;
                    }
                    // The layers of the run are marked by now, so one without a usable mask layer
                    // is dropped as a whole.
                    MaskLayer* m = masks->findById(maskId);
                    if (!m || (m->maskNumber() < 0 &&
                               m->maskNumber() != LayoutDocument::kAnchorLayer))
                        continue;
                    Line* line = new Line(m->maskNumber(), project(a), project(b), w);
                    // The air gap is taken from the run's first element only.
                    const Damper* damper = chain[i]->damper();
                    m_layout->attachMaskLayer(m, damper ? evaluated(damper->airGap(0)) : 0.0);
                    m_layout->addFigure(line);
                }
            }
        }
    }
    return true;
}
