/*
 * Reads the records of a model file into elements and moves the accepted ones into the document.
 * The common path is readElement: the kind table supplies a reader, which fills a separate copy,
 * the copy is checked, and only then is the live element created and assigned from it.
 * Piezoresistors on a beam and gaps between two electrodes follow the same order in
 * readPlacedPResistor and readPlacedGap. The readers share the list of missing materials, the map
 * of node domains and the pending subcircuit text. Nodes and target elements are looked up in the
 * manager at once, so they must be there before a record that names them.
 */
#include "design/files/pmc_reader.h"

#include "design/elements/anchor.h"
#include "design/elements/beam.h"
#include "design/elements/circ_frame.h"
#include "design/elements/circ_rplate.h"
#include "design/elements/circuit_elements.h"
#include "design/elements/comb.h"
#include "design/elements/damper.h"
#include "design/elements/eplate.h"
#include "design/elements/gap.h"
#include "design/elements/lbeam.h"
#include "design/elements/loads.h"
#include "design/elements/macromodel.h"
#include "design/elements/presistor.h"
#include "design/elements/rect_frame.h"
#include "design/elements/rect_rplate.h"
#include "design/elements/subcircuit.h"
#include "design/elements/vsrc.h"
#include "design/files/material_database.h"
#include "design/files/pmc_record_fields.h"
#include "design/model/elem_manager.h"
#include "design/model/element_classes.h"
#include "design/model/element_kind.h"
#include "design/model/gvar_manager.h"
#include "design/model/node.h"
#include "design/model/variant_compat.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// As readSource uses it, the answer tells whether the name belongs to a waveform value, and the
// two outputs give the waveform type and the parameter index of that value.
bool waveformParameter(const QString& name, int& type, int& param);

using namespace record_fields;

namespace {

// Takes a list of any fixed length, not just a pair: the callers ask for 1, 2 or 4 nodes. A list
// of another length is refused on its attribute.
bool nodePair(const PMCdataAttributes& a, int i, QList<int>& out, int count) {
    if (!a.intList(i, out)) return false;
    return out.size() == count ||
           a.refuse(i, PMCdataAttributes::tr("is not a list of %1 node ids").arg(count));
}

// Raw material constants of a record; each -1 until given.
struct MaterialConstants {
    // Since read accepts nothing below -1e-6, the value -1 can stand for a constant that was not
    // given, and apply can tell the two apart.
    double density = -1.0;
    double young = -1.0;
    double poisson = -1.0;

    // pdens, pyoung, ppoisson: below -1e-6 fails.
    bool read(const QString& name, const PMCdataAttributes& a, int i, bool* handled) {
        // The slot is null for a name that is none of the three. The result is true then as well,
        // so the caller needs handled to tell a field that was read from one that belongs to
        // somebody else.
        double* slot = is(name, "pdens")      ? &density
                       : is(name, "pyoung")   ? &young
                       : is(name, "ppoisson") ? &poisson
                                              : nullptr;
        *handled = slot != nullptr;
        if (!slot) return true;
        return a.toDouble(i, *slot) && *slot >= -1e-6;
    }
    // Does nothing unless the three constants were all given: a record with a density and a
    // Young's modulus but no Poisson ratio keeps its material. The readers call it after their
    // loop, so it replaces a material set earlier by name.
    void apply(ElemBase& e) const {
        if (density < -1e-6 || young < -1e-6 || poisson < -1e-6) return;
        const int id = MaterialDatabase::instance()->isoSolidFor(density, young, poisson);
        if (id >= 0) e.setMaterial(0, id);
    }
};

// The direction of a force or an acceleration, as a vector or as two angles.
template <class Load>
bool directionField(Load& e, const QString& n, const PMCdataAttributes& a, int i, bool& ok) {
    // The return value says whether the name was a direction field, and ok says whether its value
    // could be read. This lets the call stand as a condition in an else-if chain with an empty
    // branch, while a bad value still fails the record at the end of the loop.
    if (is(n, "mdirec")) {
        Vec3 v;
        ok = vec3(a, i, v);
        if (ok) e.setDirection(v);
    } else if (is(n, "mangle")) {
        QList<double> angles;
        ok = numbers(a, i, angles, 2);
        if (ok) e.setAngles(angles[0], angles[1]);
    } else {
        return false;
    }
    return true;
}

// Zero is accepted and a negative density fails the record, which keeps negative values free to
// mean that none was read.
bool readDensity(const PMCdataAttributes& a, int i, double& out) {
    return a.toDouble(i, out) && out >= 0.0;
}

// The material of layer 0 from a density read, when one was.
void materialByDensity(ElemBase& e, double density) {
    // The callers start from -1.0, so a record without a density returns here and keeps its
    // material. A density for which the database gives no solid changes nothing either.
    if (density < -1e-6) return;
    const int material = MaterialDatabase::instance()->isoSolidForDensity(density);
    if (material >= 0) e.setMaterial(0, material);
}

} // namespace

// The material of the layer from a solid's name, only while no mask layer gives it. A name the
// database lacks leaves the layer without a material and is kept for the element once it exists.
void PMCdataHandler::materialByName(ElemBase& e, int layer, const QString& name) {
    // Only a mask layer already set on the element counts, so a layer id has to stand before the
    // material name in the record to take precedence over it.
    if (e.layerId(layer) >= 0) return;
    const int id = MaterialDatabase::instance()->solidIdByName(name);
    if (id >= 0) {
        e.setMaterial(layer, id);
    } else if (!name.isEmpty()) {
        e.setMaterial(layer, -1);
        // The entry holds the layer and the name only, because the live element does not exist
        // yet; readElement and readPlacedPResistor complete it with the element's id after they
        // have added it.
        m_missingMaterials.append({layer, name});
    }
}

bool PMCdataHandler::materialField(ElemBase& e, const PMCdataAttributes& a, int i) {
    // An element of one material always has one: an empty name would leave it the default's.
    if (a.value(i).trimmed().isEmpty()) return a.refuse(i, PMCdataAttributes::tr("is empty"));
    materialByName(e, 0, a.value(i));
    return true;
}

namespace {

// The attribute that holds the text, as its whole value or as an item of its list; -1 for none.
int holderOf(const PMCdataAttributes& a, const QString& text) {
    // Searches in three passes from the strictest match to the loosest. A field that holds "w" is
    // thus traced to an attribute with the value "w", or to a list with that item, before one
    // whose formula merely contains the letter.
    for (int i = 0; i < a.count(); ++i)
        if (a.value(i).trimmed() == text) return i;
    for (int i = 0; i < a.count(); ++i) {
        QStringList items;
        // The answer is ignored because the items are filled in even when their count does not
        // fit.
        a.textList(i, items);
        for (const QString& item : items)
            if (item.trimmed() == text) return i;
    }
    for (int i = 0; i < a.count(); ++i)
        if (a.value(i).contains(text)) return i;
    return -1;
}

} // namespace

namespace {

// Positions the file gives as far apart as their printing allows: a file of six significant
// digits puts a node beside the end it joins, which the connection still holds.
bool samePlace(const Vec3& a, const Vec3& b) {
    // The tolerance grows with the larger coordinate but does not fall below 1e-5: at 250 two
    // places may differ by 0.0025, near zero by 0.00001. Each axis is compared by itself.
    for (int k = 0; k < 3; ++k)
        if (std::abs(a[k] - b[k]) > 1e-5 * std::max({1.0, std::abs(a[k]), std::abs(b[k])}))
            return false;
    return true;
}

QString placeText(const Vec3& p) {
    return QStringLiteral("%1, %2, %3").arg(exactReal(p.x), exactReal(p.y), exactReal(p.z));
}

// The attribute of the record that holds the nodes of terminals of that domain.
int nodesAttribute(const PMCdataAttributes& a, int domain) {
    // A macromodel keeps its nodes in mterm and eterm, so the domain decides which of the two is
    // tried first; cnode and mnode follow for the other kinds. When none is present,
    // checkTerminals puts its reason into m_message instead of on an attribute.
    for (const char* name : {domain == ElemBase::kMechanical ? "mterm" : "eterm", "cnode", "mnode"})
        if (const int i = a.indexOf(QLatin1String(name)); i >= 0) return i;
    return -1;
}

} // namespace

// Works on the reading copy before a live element exists, and stops at the first check that fails
// so that one reason is reported.
bool PMCdataHandler::checkRead(const ElemBase& e, const PMCdataAttributes& a) {
    return checkFields(e, a) && checkTerminals(e, a) && checkDamping(e, a);
}

bool PMCdataHandler::checkTerminals(const ElemBase& e, const PMCdataAttributes& a) {
    const bool anchor = e.type() == ElemType::ANCHOR;
    // The flat index runs over the terminals of both domains, the same numbering that
    // bindTerminals uses.
    for (int k = 0; k < e.terminalCount(ElemBase::kBothDomains); ++k) {
        const Node* node = m_manager->findNode(e.terminalNodeFlat(k));
        // A terminal that is bound to no node has nothing to agree with and passes.
        if (!node) continue;
        const int domain = e.terminalDomain(k);
        const int holder = nodesAttribute(a, domain);
        const auto refuse = [&](const QString& reason) {
            if (holder >= 0) return a.refuse(holder, reason);
            m_message = e.name() + QStringLiteral(": ") + reason + QLatin1Char('.');
            return false;
        };
        // A node joins terminals of one domain: a save would drop the connection of the other.
        const int nodeDomain =
            node->type() != Node::kNoType ? node->type() : m_nodeDomains.value(node->id(), 0);
        // A node without a type of its own is judged by the domain an earlier terminal gave it in
        // m_nodeDomains. The value 0 means that nothing has settled the domain yet, so the first
        // terminal on such a node is accepted whichever domain it has.
        if (nodeDomain != 0 && nodeDomain != domain)
            return refuse(domain == ElemBase::kMechanical
                              ? tr("puts the mechanical terminal %1 on the electrical node %2")
                                    .arg(k + 1)
                                    .arg(node->id())
                              : tr("puts the electrical terminal %1 on the mechanical node %2")
                                    .arg(k + 1)
                                    .arg(node->id()));
        // Remembered across records: once a beam has claimed an untyped node as mechanical, a
        // later resistor naming the same node is refused.
        m_nodeDomains.insert(node->id(), domain);
        // Only mechanical terminals are compared by place. An anchor accepts a node anywhere
        // inside its body, while the terminals of other kinds must coincide with their nodes
        // within the tolerance of samePlace.
        if (domain != ElemBase::kMechanical) continue;
        // A save joins terminals to nodes by their places: a terminal off its node would leave it.
        if (anchor ? !e.contains(node->position())
                   : !samePlace(e.terminalPosFlat(k), node->position()))
            return refuse(anchor ? tr("names the node %1 at (%2), which is not inside the anchor")
                                       .arg(node->id())
                                       .arg(placeText(node->position()))
                                 : tr("puts terminal %1, at (%2), on the node %3 at (%4)")
                                       .arg(k + 1)
                                       .arg(placeText(e.terminalPosFlat(k)))
                                       .arg(node->id())
                                       .arg(placeText(node->position())));
    }
    return true;
}

bool PMCdataHandler::checkDamping(const ElemBase& e, const PMCdataAttributes& a) {
    const Damper* damper = const_cast<ElemBase&>(e).damper();
    if (!damper) return true;
    // The file holds the coefficients or the films, as the flag says; the others would be
    // dropped at the next save.
    const char* const films[] = {"airgap", "pairgap", "pressure"};
    const char* const coefficients[] = {"rf", "rf1", "rf2", "kf", "kf1", "kf2"};
    // The flag is taken from the finished copy, so it does not matter where dampcoefvalid stands
    // among the attributes. With the flag set, an airgap attribute is refused; without it, an rf
    // or kf list is.
    const bool given = damper->dampCoefValid();
    for (const char* name : given ? std::vector<const char*>(std::begin(films), std::end(films))
                                  : std::vector<const char*>(std::begin(coefficients),
                                                             std::end(coefficients)))
        if (const int i = a.indexOf(QLatin1String(name)); i >= 0)
            return a.refuse(i, given ? tr("is given with damping coefficients (dampcoefvalid=1)")
                                     : tr("is given without damping coefficients (dampcoefvalid=0)"));
    return true;
}

// Goes through the fields of the finished copy that may hold formulas, not through the attributes,
// and stops at the first bad one. Values without a text and empty texts are passed over.
bool PMCdataHandler::checkFields(const ElemBase& e, const PMCdataAttributes& a) {
    const GVarManager* parameters = GVarManager::instance();
    QList<FormulaField> fields;
    e.formulaFields(fields);
    for (const FormulaField& field : fields) {
        if (!variantHasText(field.value)) continue;
        const QString text = variantText(field.value).trimmed();
        if (text.isEmpty()) continue;
        // A number the file may hold, or a formula over the parameters the file gave before.
        QString reason = numberProblem(text);
        // An out-of-range number already has its reason and skips this block, and a plain number
        // needs no evaluation. What remains must evaluate as a formula.
        if (reason.isEmpty() && !parameters->isNumberToken(text, nullptr)) {
            bool ok = false;
            parameters->evaluate(text, &ok);
            if (!ok) {
                // Listing the names that are not defined separates a missing parameter from a
                // formula that is wrong in some other way, such as in its syntax.
                QStringList unknown;
                for (const QString& name : parameters->formulaNames(text))
                    if (!parameters->contains(name)) unknown.append(name);
                reason = unknown.isEmpty()
                             ? tr("is a formula that does not evaluate")
                             : tr("names %1, which is no global parameter")
                                   .arg(quotedPrefix(unknown.join(QStringLiteral(", "))));
            }
        }
        if (reason.isEmpty()) continue;
        // A field knows its text but not the attribute it came from, so the attribute is looked up
        // by that text. When none is found, the message names the element and the field's label
        // instead.
        const int holder = holderOf(a, text);
        if (holder >= 0) return a.refuse(holder, reason);
        m_message = tr("%1: %2 (%3) %4.").arg(e.name(), field.label, quotedPrefix(text), reason);
        return false;
    }
    return true;
}

// Entry k of the list belongs to flat terminal k. An id that bindNode turns down leaves that
// terminal as it was, and the entries after it keep their positions.
void PMCdataHandler::bindTerminals(ElemBase& e, int id, const QList<int>& nodes) {
    for (int k = 0; k < nodes.size(); ++k)
        if (bindNode(e, id, nodes[k])) e.setTerminalNodeFlat(k, nodes[k]);
}

// The connection is entered under the id read so far. A reader that calls this inside its
// attribute loop therefore needs the id attribute to stand before cnode in the record.
bool PMCdataHandler::readTerminals(ElemBase& e, int id, const PMCdataAttributes& a, int i,
                                   int count) {
    QList<int> nodes;
    if (!nodePair(a, i, nodes, count)) return false;
    bindTerminals(e, id, nodes);
    return true;
}

// The node is the live one even though the element is still a reading copy. That works because a
// connection holds the type and the id rather than a pointer, and the live element is later added
// under the same id. False means a negative or unknown node, which leaves the terminal unbound and
// is not an error by itself.
bool PMCdataHandler::bindNode(ElemBase& e, int id, int nodeId) {
    if (nodeId < 0) return false;
    Node* node = m_manager->findNode(nodeId);
    if (!node) return false;
    node->addConnection(e.type(), id);
    return true;
}

bool PMCdataHandler::readElement(const ElementKind& kind, const PMCdataAttributes& a) {
    if (!kind.create || !kind.readRecord) return false;
    // The copy is made with the id -1 and is not entered in the manager, so a record that fails
    // leaves no element behind.
    std::unique_ptr<ElemBase> read(kind.create(m_documentId, -1));
    if (!read) return false;
    int id = -1;
    m_missingMaterials.clear();
    // The checks need a record that was read to its end, since they compare fields that may stand
    // in either order.
    if (!kind.readRecord(*this, *read, id, a) || !checkRead(*read, a)) return false;
    // A repeated id would give two elements one name in the netlist and one place in every
    // node's connections.
    if (m_manager->findElement(kind.type, id)) return failId(id);
    ElemBase* live = m_manager->addElement(kind.type, id, group());
    if (!live) return false;
    // Saved before the assignment below, which can bring over the name of the copy.
    const QString ownName = live->name();
    assignElement(live, read.get());
    // A record without a name (wires) keeps the name of its own id, not the reading copy's.
    if (a.indexOf(QStringLiteral("name")) < 0) live->setName(ownName);
    // Comes after the live element is there, because the manager files each missing material under
    // that element's id.
    for (const auto& [layer, name] : m_missingMaterials) {
        m_manager->addMissingMaterial(kind.type, live->id(), layer, name);
        noteMissingMaterial(name, live->name());
    }
    // A kind that takes text gets the text collected before this record, or an empty one when none
    // is pending. Both members are reset afterwards for any kind, so the text cannot reach a later
    // record.
    if (kind.takeText) kind.takeText(*live, m_textPending ? m_collectedText : QString());
    m_textPending = false;
    m_collectedText.clear();
    return true;
}

// Handles the waveform type and its values for forces, pressures, accelerations and voltage
// sources. The type has to come before the values in the record, because setting it resets them.
bool PMCdataHandler::readSource(Source& source, const PMCdataAttributes& a, int i) {
    const QString name = a.name(i);
    int type = 0;
    int param = 0;
    if (is(name, "type", "ptype", "ftype")) {
        if (!a.toInt(i, type)) return false;
        if (type < 0 || type >= Source::kTypeCount)
            return a.refuse(i, tr("is no waveform (0 to %1)").arg(Source::kTypeCount - 1));
        // A type resets the values: one after them would drop them.
        for (int k = 0; k < i; ++k) {
            int earlierType = 0;
            if (waveformParameter(a.name(k), earlierType, param))
                return a.refuse(i, tr("comes after the waveform value %1 it would reset")
                                       .arg(a.name(k)));
        }
        source.setSourceType(type);
        return true;
    }
    // An unknown name is not an error here, and its value is not looked at, so the attribute stays
    // unmarked as taken.
    if (!waveformParameter(name, type, param)) return true;
    // A value of another waveform would be dropped at the next save.
    if (type != source.sourceType())
        return a.refuse(i, tr("belongs to no waveform of type %1").arg(source.sourceType()));
    // The value is handed on as text, so a formula is kept as it was written; checkFields tests
    // the formula fields after the whole record is read.
    source.setParamText(param, a.value(i), true);
    return true;
}

// The readers of damped elements call this last, for names they did not recognise themselves. A
// name unknown here as well is passed over and answers true.
bool PMCdataHandler::readDamping(Damper& d, const PMCdataAttributes& a, int i) {
    const QString name = a.name(i);
    if (is(name, "gas")) {
        // A damped element has a gas; an empty name would quietly leave it the default's.
        if (a.value(i).trimmed().isEmpty()) return a.refuse(i, PMCdataAttributes::tr("is empty"));
        const int id = MaterialDatabase::instance()->gasIdByName(a.value(i));
        // An unknown gas does not fail the record: the element keeps its present gas and the file
        // gets a load note with the line and the name.
        if (id >= 0)
            d.setGas(id);
        else
            m_manager->addLoadNote(tr("L.%1: the gas %2 is not in the material database; the "
                                      "element keeps the gas of a new one.\n")
                                       .arg(m_line)
                                       .arg(quotedPrefix(a.value(i))));
    } else if (is(name, "airgap", "pairgap")) {
        QStringList items;
        if (!a.textList(i, items)) return false;
        // Items beyond the number of slots are dropped, and a shorter list leaves the remaining
        // slots unchanged. The coefficient lists further down are stricter and need one item for
        // each slot.
        for (int k = 0; k < items.size() && k < Damper::kSlots; ++k)
            d.setAirGap(k, QVariant(items[k]));
    } else if (is(name, "viscosvalid", "pviscosvalid")) {
        bool value = false;
        if (!flag(a, i, value)) return false;
        d.setViscosValid(value);
    } else if (is(name, "dampcoefvalid", "pdampcoefvalid")) {
        bool value = false;
        if (!flag(a, i, value)) return false;
        d.setDampCoefValid(value);
    } else if (is(name, "pressure")) {
        d.setPressure(QVariant(a.value(i)));
    } else if (is(name, "rf", "rf1", "rf2") || is(name, "kf", "kf1", "kf2")) {
        QStringList items;
        if (!a.textList(i, items)) return false;
        if (items.size() != Damper::kSlots)
            return a.refuse(i, PMCdataAttributes::tr("is not a list of %1 values").arg(Damper::kSlots));
        // The names rf, rf1 and rf2 fill the same slots, and so do the three kf names. Only the
        // first two letters decide which of the two sets is meant.
        const bool rf = name.startsWith(QLatin1String("rf"));
        for (int k = 0; k < Damper::kSlots; ++k) {
            if (rf)
                d.setRf(k, QVariant(items[k]));
            else
                d.setKf(k, QVariant(items[k]));
        }
    }
    return true;
}

// The centre goes to parameters 0 to 2 and the size to 3 to 5. The mcent and msize attributes are
// not stored, since pcent and psize supply these values.
bool PMCdataHandler::readAnchor(Anchor& e, int& id, const PMCdataAttributes& a) {
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        bool ok = true;
        if (is(n, "id")) {
            ok = a.toInt(i, id);
        } else if (is(n, "name")) {
            e.setName(a.value(i));
        } else if (is(n, "layerid")) {
            int layer = -1;
            ok = a.toInt(i, layer);
            if (ok) e.setLayerId(0, layer);
        } else if (is(n, "pcent")) {
            ok = textsInto(e, a, i, {0, 1, 2});
        } else if (is(n, "psize")) {
            ok = textsInto(e, a, i, {3, 4, 5});
        } else if (is(n, "mcent", "msize")) {
            ok = ignoredNumbers(a, i);
        } else if (is(n, "advalid", "padvalid")) {
            bool value = false;
            ok = flag(a, i, value);
            e.setAutoDivValid(value);
        } else if (is(n, "mrot")) {
            Vec3 r;
            ok = vec3(a, i, r);
            if (ok) e.setRotation(r);
        } else if (is(n, "mnode")) {
            QList<int> nodes;
            // An anchor gets one mechanical terminal for each node that could be bound, placed
            // where the node is; an id without a node adds none. bindNode has just found the node,
            // so the second lookup cannot come back empty. The connection uses the id read so far,
            // so id has to stand before mnode.
            ok = a.intList(i, nodes);
            for (int nodeId : nodes)
                if (ok && bindNode(e, id, nodeId))
                    e.addTerminal(ElemBase::kMechanical, nodeId,
                                  m_manager->findNode(nodeId)->position());
        }
        if (!ok) return false;
    }
    return true;
}

bool PMCdataHandler::readBeam(Beam& e, int& id, const PMCdataAttributes& a) {
    MaterialConstants constants;
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        bool ok = true;
        bool handled = false;
        // An empty branch in these readers means that the helper in the condition has taken the
        // field. Its result is already in ok, which is tested once at the end of the loop.
        if (identityField(e, id, n, a, i, true, ok)) {
        } else if (is(n, "matid")) {
            // A material id counts only while the element has no mask layer. With one, the
            // attribute is passed over and its value is not even looked at.
            if (e.layerId(0) < 0) {
                int material = -1;
                ok = nonNegativeInt(a, i, material);
                if (ok) e.setMaterial(0, material);
            }
        } else if (is(n, "mat")) {
            ok = materialField(e, a, i);
        } else if (is(n, "type", "ptype")) {
            int type = 0;
            ok = a.toInt(i, type);
            e.setBeamType(type);
        } else if (is(n, "taper")) {
            // One list sets both sidewall parameters, 9 and 10; pleftangle and prightangle set
            // them singly. Where a record has both forms, the later attribute stands.
            ok = textsInto(e, a, i, {9, 10});
        } else if (is(n, "pleftangle")) {
            ok = textInto(e, a, i, 9);
        } else if (is(n, "prightangle")) {
            ok = textInto(e, a, i, 10);
        } else if (is(n, "tconst", "ptconst")) {
            ok = textInto(e, a, i, 12);
        } else if (is(n, "ptconstvalid")) {
            int valid = 0;
            ok = a.toInt(i, valid);
            // Only a value other than 1 has an effect: it empties the text of parameter 12. A
            // ptconst that follows in the record would fill it again, so the flag has to come
            // after it.
            if (ok && valid != 1) e.setParamText(12, QString(QLatin1String("")), true);
        } else if (is(n, "pposis", "mposis")) {
            ok = textsInto(e, a, i, {0, 1, 2});
        } else if (is(n, "pposie", "mposie")) {
            ok = textsInto(e, a, i, {3, 4, 5});
        } else if (is(n, "rotate", "mrotate")) {
            ok = textInto(e, a, i, 11);
        } else if (is(n, "pwidth", "mwidth")) {
            ok = textInto(e, a, i, 7);
        } else if (is(n, "pthick", "mthick")) {
            ok = textInto(e, a, i, 8);
        } else if (is(n, "cnode")) {
            ok = readTerminals(e, id, a, i, 2);
        } else if (!(ok = constants.read(n, a, i, &handled)) || handled) {
        } else {
            // Reached only when the constants neither took the name nor failed on it. A failed
            // constant also enters the empty branch above, with ok false, so that it is not
            // offered to the damper.
            ok = readDamping(*e.damper(), a, i);
        }
        if (!ok) return false;
    }
    // Tested after the loop because the id may stand anywhere among the attributes. A record
    // without one still has the starting value -1 and fails here.
    if (id < 0) return failId(id);
    constants.apply(e);
    // An end point read as the text the new beam already holds changes nothing and so derives
    // nothing; the length and the other mirrors follow from what was read as a whole.
    e.refreshParameters();
    return true;
}

// The layer data comes as parallel lists in separate attributes. The loop only gathers them; the
// layers are built afterwards, when the length of each list can be compared with the layer count.
bool PMCdataHandler::readLBeam(LBeam& e, int& id, const PMCdataAttributes& a) {
    int layers = -1;
    QList<int> layerIds;
    QList<int> materialIds;
    QStringList widths;
    QStringList thicknesses;
    QStringList angles;
    QList<int> poling;
    QList<int> nodes;
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        bool ok = true;
        if (identityField(e, id, n, a, i, false, ok)) {
        } else if (is(n, "numlayer", "pnlayer")) {
            ok = a.toInt(i, layers) && (layers > 0 || a.refuse(i, tr("is not 1 or more")));
        } else if (is(n, "layerid")) {
            QStringList items;
            ok = a.textList(i, items);
            // Starts both lists afresh, so a material list read before layerid is lost. The mat
            // attribute has to follow layerid, because it fills in the layers that have no mask
            // layer.
            layerIds.clear();
            materialIds.clear();
            for (const QString& item : items) {
                int material = 0;
                bool number = true;
                // An empty item stands for a layer on no mask layer, so "4,,9" names three layers,
                // the second of them on none.
                const int layer = item.isEmpty() ? -1 : item.toInt(&number);
                if (!number)
                    ok = a.refuse(i, tr("has a mask layer %1 that is not an integer")
                                         .arg(quotedPrefix(item)));
                // A known mask layer supplies the material too. An id that is not known is treated
                // like an empty item: the layer gets -1 and the material 0 until a name replaces
                // it.
                if (layer >= 0 && findMaskLayer(layer, &material)) {
                    layerIds.append(layer);
                    materialIds.append(material);
                } else {
                    layerIds.append(-1);
                    materialIds.append(0);
                }
            }
        } else if (is(n, "mat")) {
            QStringList names;
            ok = a.textList(i, names);
            // Without layerid there are no entries yet, so each name creates one on no mask layer.
            // After a layerid the lists keep their length, and a different number of names is
            // refused.
            if (layerIds.isEmpty())
                for (int k = 0; k < names.size(); ++k)
                    layerIds.append(-1);
            if (materialIds.isEmpty())
                for (int k = 0; k < names.size(); ++k)
                    materialIds.append(0);
            ok = ok && ((layerIds.size() == names.size() && materialIds.size() == names.size()) ||
                        a.refuse(i, tr("does not name a material for each of the %1 layers")
                                        .arg(layerIds.size())));
            for (int k = 0; ok && k < names.size(); ++k) {
                // The material of a mask layer wins over the name given here.
                if (layerIds[k] >= 0) continue;
                const int material = MaterialDatabase::instance()->solidIdByName(names[k]);
                // Three cases: a known name gives its id, an empty name gives 0, and an unknown
                // name gives -1 and is noted as missing with its layer index.
                materialIds[k] = material >= 0 ? material : names[k].isEmpty() ? 0 : -1;
                if (material < 0 && !names[k].isEmpty()) m_missingMaterials.append({k, names[k]});
            }
        } else if (is(n, "matid")) {
            ok = a.intList(i, materialIds);
        } else if (is(n, "tconst", "ptconst")) {
            ok = textInto(e, a, i, 8);
        } else if (is(n, "pposis", "mposis")) {
            ok = textsInto(e, a, i, {0, 1, 2});
        } else if (is(n, "pposie", "mposie")) {
            ok = textsInto(e, a, i, {3, 4, 5});
        } else if (is(n, "rotate", "mrotate")) {
            ok = textInto(e, a, i, 7);
        } else if (is(n, "pwidth")) {
            ok = a.textList(i, widths);
        } else if (is(n, "mwidth")) {
            ok = ignoredNumbers(a, i);
        } else if (is(n, "pthick")) {
            ok = a.textList(i, thicknesses);
        } else if (is(n, "ppdir")) {
            ok = a.intList(i, poling);
        } else if (is(n, "taper", "pangle")) {
            ok = a.textList(i, angles);
        } else if (is(n, "level", "plevel")) {
            int type = 0;
            ok = a.toInt(i, type);
            e.setBeamType(type);
        } else if (is(n, "cnode")) {
            // Kept for later: the terminals to bind depend on the layers, which are not built
            // until the loop is done.
            ok = a.intList(i, nodes);
        } else {
            ok = readDamping(*e.damper(), a, i);
        }
        if (!ok) return false;
    }
    if (id < 0) return failId(id);
    if (layers < 0) return fail(QT_TR_NOOP("no \"pnlayer\" field."));
    // The count is a number in the file: only the lists the record really holds may back it.
    const auto inconsistent = [&](const char* list, qsizetype items) {
        m_message = tr("incosistent number of layers.") + QLatin1Char(' ') +
                    tr("%1 lists %2 values for %3 layers.")
                        .arg(QLatin1String(list))
                        .arg(items)
                        .arg(layers);
        return false;
    };
    // A list the record does not give counts as 0 values and fails here too, since the layer count
    // is at least 1 by now. With pnlayer 3 and the widths "2,2", the message says that pwidth
    // lists 2 values for 3 layers.
    if (widths.size() != layers) return inconsistent("pwidth", widths.size());
    if (thicknesses.size() != layers) return inconsistent("pthick", thicknesses.size());
    if (angles.size() != layers) return inconsistent("taper", angles.size());
    // Layers whose mask layers the record does not give are on none.
    if (layerIds.isEmpty())
        for (int k = 0; k < layers; ++k)
            layerIds.append(-1);
    // A layer whose material the database does not know is written without a name; it keeps
    // the material of a new beam rather than making its own file unreadable.
    if (materialIds.isEmpty())
        for (int k = 0; k < layers; ++k)
            materialIds.append(k < e.layerCount() ? e.material(k) : 0);
    if (layerIds.size() != layers) return inconsistent("layerid", layerIds.size());
    if (materialIds.size() != layers) return inconsistent("mat", materialIds.size());
    // The poling directions may be left out, in which case the layers keep the ones they have;
    // when given, they must cover each layer.
    if (!poling.isEmpty() && poling.size() != layers) return inconsistent("ppdir", poling.size());
    for (int k = 0; k < layers; ++k) {
        // Layers the new beam already has are overwritten and further ones appended. With one
        // layer present and three in the record, layer 0 is set, while 1 and 2 are added just
        // before their width, thickness and angle are filled in.
        if (k < e.layerCount()) {
            e.setMaterial(k, materialIds[k]);
            e.setLayerId(k, layerIds[k]);
        } else {
            e.appendLayer(materialIds[k], layerIds[k]);
        }
        e.setLayerWidth(k, QVariant(widths[k]));
        e.setLayerThickness(k, QVariant(thicknesses[k]));
        e.setLayerSidewallAngle(k, QVariant(angles[k]));
        if (!poling.isEmpty()) e.setLayerPolingDir(k, poling[k]);
    }
    // As for the beam: the geometry follows from everything read (before the terminals, which
    // the patches lay out).
    e.refreshParameters();
    // Counted once before the loop, because addTerminal makes the number grow. Nodes up to this
    // count are bound to terminals the beam already has; each bound node beyond it gets a new
    // electrical terminal.
    const int terminals = e.terminalCount(ElemBase::kBothDomains);
    for (int k = 0; k < nodes.size(); ++k) {
        if (!bindNode(e, id, nodes[k])) continue;
        if (k < terminals)
            e.setTerminalNodeFlat(k, nodes[k]);
        else
            e.addTerminal(ElemBase::kElectrical, nodes[k], Vec3());
    }
    return true;
}

bool PMCdataHandler::readPResistor(PResistor& e, int& id, const PMCdataAttributes& a) {
    QList<int> nodes;
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        bool ok = true;
        if (identityField(e, id, n, a, i, true, ok)) {
        } else if (is(n, "target")) {
            QList<int> target;
            ok = integers(a, i, target, 2);
            // The target list is an element type followed by an id. readPlacedPResistor uses both
            // to find the beam the piezoresistor lies on.
            if (ok) e.setSurface(Surface(target[0], target[1], 0));
        } else if (is(n, "mposis") || is(n, "mposie")) {
            Vec3 p;
            ok = vec3(a, i, p);
            Vec3 start, end;
            // The two ends can only be set together, so the present pair is fetched, the end named
            // by the attribute is replaced, and both are written back. The two attributes may
            // therefore come in either order.
            e.endPoints(start, end);
            if (ok) (is(n, "mposis") ? start : end) = p;
            e.setEndPoints(start, end);
        } else if (is(n, "msize")) {
            ok = ignoredNumbers(a, i);
        } else if (is(n, "psize")) {
            // The items run opposite to the parameters: the first goes to parameter 2 and the last
            // to parameter 0.
            ok = textsInto(e, a, i, {2, 1, 0});
        } else if (is(n, "pposis")) {
            ok = textsInto(e, a, i, {3, 4});
        } else if (is(n, "dir")) {
            ok = textInto(e, a, i, 5);
        } else if (is(n, "mat")) {
            ok = materialField(e, a, i);
        } else if (is(n, "cnode")) {
            ok = nodePair(a, i, nodes, 2);
        }
        if (!ok) return false;
    }
    if (id < 0) return failId(id);
    // Catches a record without a cnode attribute; a list of the wrong length has already been
    // refused inside the loop.
    if (nodes.size() != 2) return fail(QT_TR_NOOP("failed to parse cnode"));
    bindTerminals(e, id, nodes);
    return true;
}

// Follows the steps of readElement, but adds the piezoresistor through its beam, so the beam must
// already be in the model.
bool PMCdataHandler::readPlacedPResistor(const PMCdataAttributes& a) {
    PResistor read(m_documentId, -1);
    int id = -1;
    m_missingMaterials.clear();
    if (!readPResistor(read, id, a) || !checkRead(read, a)) return false;
    if (m_manager->findElement(ElemType::PRESISTOR, id)) return failId(id);
    const Surface target = read.surface();
    // Anything but an existing beam leaves the live pointer null, and the record is refused with a
    // message that names the target's id.
    const bool onBeam = target.elementType == ElemType::BEAM &&
                        m_manager->findElement(ElemType::BEAM, target.elementId);
    ElemBase* live =
        onBeam ? m_manager->addPResistor(id, target.elementType, target.elementId, group())
               : nullptr;
    if (!live) {
        m_message = tr("PResistor%1: no beam %2 to lie on.").arg(id).arg(target.elementId);
        return false;
    }
    const QString ownName = live->name();
    static_cast<PResistor&>(*live) = read;
    // A record without a name keeps the name of its own id, not the reading copy's.
    if (a.indexOf(QStringLiteral("name")) < 0) live->setName(ownName);
    for (const auto& [layer, name] : m_missingMaterials) {
        m_manager->addMissingMaterial(ElemType::PRESISTOR, live->id(), layer, name);
        noteMissingMaterial(name, live->name());
    }
    return true;
}

// Shared by the two rigid plates and the two frames, which differ mainly in where their parameters
// lie. sizeParams gives the parameter for each item of psize, and firstRotation the first of three
// rotation parameters. holeParams holds three pairs, for the size, the number and the offset of
// the holes, and is null for the frames. edgeNodes lets four nodes do without positions, and
// circular makes the extent the same both ways.
bool PMCdataHandler::readPlate(RPlate& e, int& id, const PMCdataAttributes& a,
                               const int* sizeParams, int sizeCount, int firstRotation,
                               const int* holeParams, bool edgeNodes, bool circular) {
    double density = -1.0;
    QList<Vec3> positions;
    bool positionsRead = false;
    QList<int> nodes;
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        bool ok = true;
        if (identityField(e, id, n, a, i, true, ok)) {
        } else if (is(n, "mcent", "msize")) {
            ok = ignoredNumbers(a, i);
        } else if (is(n, "nnode")) {
            int ignored = 0;
            // The attribute must be an integer, but its value is not used: the number of nodes
            // follows from the cnode and posinode lists.
            ok = a.toInt(i, ignored);
        } else if (is(n, "prot", "mrot")) {
            ok = textsInto(e, a, i, {firstRotation, firstRotation + 1, firstRotation + 2});
        } else if (is(n, "pcent")) {
            ok = textsInto(e, a, i, {0, 1, 2});
        } else if (is(n, "psize")) {
            QStringList items;
            // The length is compared before a parameter is touched, so a list of the wrong size
            // changes none of them.
            ok = a.textList(i, items) &&
                 (items.size() == sizeCount ||
                  a.refuse(i, PMCdataAttributes::tr("is not a list of %1 values").arg(sizeCount)));
            for (int k = 0; ok && k < sizeCount; ++k)
                e.setParamText(sizeParams[k], items[k], true);
        } else if (is(n, "mat")) {
            ok = materialField(e, a, i);
        } else if (holeParams && is(n, "pehsize")) {
            ok = textsInto(e, a, i, {holeParams[0], holeParams[1]});
        } else if (holeParams && is(n, "pehnum")) {
            ok = textsInto(e, a, i, {holeParams[2], holeParams[3]});
        } else if (holeParams && is(n, "pehoffset")) {
            ok = textsInto(e, a, i, {holeParams[4], holeParams[5]});
        } else if (is(n, "posinode")) {
            QList<double> values;
            // Positions come as one flat list of x, y and z: six numbers give two positions, and
            // seven are refused.
            ok = a.realList(i, values) &&
                 (values.size() % 3 == 0 || a.refuse(i, tr("is not a list of positions of 3 numbers each")));
            positions.clear();
            for (int k = 0; ok && k + 2 < values.size(); k += 3)
                positions.append(Vec3(values[k], values[k + 1], values[k + 2]));
            // Tells a posinode list without items, such as "0;", from a record without the
            // attribute. Only the latter may get the default positions further down.
            positionsRead = true;
        } else if (is(n, "cnode")) {
            ok = a.intList(i, nodes);
        } else if (edgeNodes && is(n, "pdens")) {
            // Only the rectangular plate reads a density; for the other three kinds the name falls
            // through to readDamping, which passes it over.
            ok = readDensity(a, i, density);
        } else {
            ok = readDamping(*e.damper(), a, i);
        }
        if (!ok) return false;
    }
    if (id < 0) return failId(id);
    if (circular) {
        // The file keeps a disc's diameter only; its extent across is that diameter too. The
        // box is set without letting it rewrite the parameters just read.
        QList<QVariant> values;
        // The parameters are saved as they were read, formulas included, and put back after
        // setSize. A box of (20, 5, 2) becomes (20, 20, 2), while the diameter's text stays as the
        // file gave it.
        for (int k = 0; k < e.paramCount(); ++k)
            values.append(e.param(k));
        const Vec3 size = e.size();
        e.setSize(Vec3(size.x, size.x, size.z));
        for (int k = 0; k < e.paramCount(); ++k)
            e.setParam(k, values[k], false);
    }
    // Four nodes without positions sit at the middles of the edges, measured from the plate's
    // centre. A plate of 40 by 20 gets (0, -10), (20, 0), (0, 10) and (-20, 0), in the order in
    // which cnode lists the nodes.
    if (edgeNodes && !positionsRead && nodes.size() == 4) {
        const Vec3 size = e.size();
        positions = {Vec3(0, -size.y / 2, 0), Vec3(size.x / 2, 0, 0), Vec3(0, size.y / 2, 0),
                     Vec3(-size.x / 2, 0, 0)};
    }
    // The lists are paired by index, so their lengths must agree. A plate with neither list passes
    // with 0 nodes.
    if (nodes.size() != positions.size()) {
        m_message = tr("number of cnode (%1) must be equal to that of posinode (%2)")
                        .arg(nodes.size())
                        .arg(positions.size());
        return false;
    }
    // The count is set first, because the loop below addresses the nodes by index.
    e.setNodeCount(static_cast<int>(nodes.size()));
    for (int k = 0; k < nodes.size(); ++k) {
        // An unbound plate node keeps its place on the plate all the same.
        e.setNodePosition(k, positions[k]);
        if (bindNode(e, id, nodes[k])) e.setTerminalNodeFlat(k, nodes[k]);
    }
    // Comes last, so a density in the record overrides a material given by name.
    materialByDensity(e, density);
    return true;
}

// The size takes parameters 3 to 5 and the rotation 6 to 8. In the hole table the size pair comes
// first although its parameters, 11 and 12, lie behind the number pair, 9 and 10; the order must
// stay as readPlate expects it.
bool PMCdataHandler::readRectRPlate(RectRPlate& e, int& id, const PMCdataAttributes& a) {
    static const int size[] = {3, 4, 5};
    static const int holes[] = {11, 12, 9, 10, 13, 14};
    return readPlate(e, id, a, size, 3, 6, holes, true, false);
}

// A disc has two size parameters instead of three, so its rotation starts at 5 and each hole
// parameter lies one below that of the rectangular plate.
bool PMCdataHandler::readCircRPlate(CircRPlate& e, int& id, const PMCdataAttributes& a) {
    static const int size[] = {3, 4};
    static const int holes[] = {10, 11, 8, 9, 12, 13};
    return readPlate(e, id, a, size, 2, 5, holes, false, true);
}

bool PMCdataHandler::readRectFrame(RectFrame& e, int& id, const PMCdataAttributes& a) {
    // The order follows the items of psize, not the parameters: the third and fourth items go to 6
    // and 7, and the fifth goes back to 5.
    static const int size[] = {3, 4, 6, 7, 5};
    return readPlate(e, id, a, size, 5, 8, nullptr, false, false);
}

bool PMCdataHandler::readCircFrame(CircFrame& e, int& id, const PMCdataAttributes& a) {
    // Three size items, so the rotation starts at 6. The box is made as wide across as its
    // diameter, as for the disc.
    static const int size[] = {3, 4, 5};
    return readPlate(e, id, a, size, 3, 6, nullptr, false, true);
}

// Unlike the plates read by readPlate, this kind has exactly four nodes and no positions for them.
// Its material can come from a name or from the three constants, which are applied last and so win
// over the name.
bool PMCdataHandler::readEPlate(EPlate& e, int& id, const PMCdataAttributes& a) {
    MaterialConstants constants;
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        bool ok = true;
        bool handled = false;
        if (identityField(e, id, n, a, i, true, ok)) {
        } else if (is(n, "mcent", "msize")) {
            ok = ignoredNumbers(a, i);
        } else if (is(n, "prot", "mrot")) {
            ok = textsInto(e, a, i, {6, 7, 8});
        } else if (is(n, "pcent")) {
            ok = textsInto(e, a, i, {0, 1, 2});
        } else if (is(n, "psize")) {
            ok = textsInto(e, a, i, {3, 4, 5});
        } else if (is(n, "mat")) {
            ok = materialField(e, a, i);
        } else if (is(n, "cnode")) {
            ok = readTerminals(e, id, a, i, 4);
        } else if (!(ok = constants.read(n, a, i, &handled)) || handled) {
        } else {
            ok = readDamping(*e.damper(), a, i);
        }
        if (!ok) return false;
    }
    if (id < 0) return failId(id);
    constants.apply(e);
    return true;
}

// Parameters are addressed by index, and the order of the attributes does not follow them: the
// overlap is 0, the gaps 1 and 2, the teeth 3 to 7, the bases 8 to 11, the shift 12, the centre 13
// to 15 and the rotation 16 to 18.
bool PMCdataHandler::readComb(Comb& e, int& id, const PMCdataAttributes& a) {
    double density = -1.0;
    QList<int> nodes;
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        bool ok = true;
        if (identityField(e, id, n, a, i, true, ok)) {
        } else if (is(n, "mat")) {
            ok = materialField(e, a, i);
        } else if (is(n, "pcent", "mcent")) {
            ok = textsInto(e, a, i, {13, 14, 15});
        } else if (is(n, "msize")) {
            ok = ignoredNumbers(a, i);
        } else if (is(n, "prot", "mrot")) {
            ok = textsInto(e, a, i, {16, 17, 18});
        } else if (is(n, "pteethth")) {
            ok = textsInto(e, a, i, {5, 6});
        } else if (is(n, "pteethw")) {
            ok = textInto(e, a, i, 3);
        } else if (is(n, "pteethlen")) {
            ok = textInto(e, a, i, 4);
        } else if (is(n, "pgap")) {
            ok = textsInto(e, a, i, {1, 2});
        } else if (is(n, "pinitov")) {
            ok = textInto(e, a, i, 0);
        } else if (is(n, "pinitshift")) {
            ok = textInto(e, a, i, 12);
        } else if (is(n, "pteethnum")) {
            ok = textInto(e, a, i, 7);
        } else if (is(n, "pbasew")) {
            ok = textsInto(e, a, i, {8, 9});
        } else if (is(n, "pbaselen")) {
            ok = textsInto(e, a, i, {10, 11});
        } else if (is(n, "relperm", "prelperm")) {
            // Stored as text, so it may be a formula as well as a number.
            e.setRelPerm(QVariant(a.value(i)));
        } else if (is(n, "fringevalid", "pfringevalid")) {
            bool value = false;
            ok = flag(a, i, value);
            e.setFringeValid(value);
        } else if (is(n, "cnode")) {
            ok = nodePair(a, i, nodes, 4);
        } else if (is(n, "pdens")) {
            ok = readDensity(a, i, density);
        } else {
            ok = readDamping(*e.damper(), a, i);
        }
        if (!ok) return false;
    }
    if (id < 0) return failId(id);
    // The nodes are bound only now, when the id is known, so cnode may stand before id in the
    // record. A comb without its four nodes is refused.
    if (nodes.size() != 4) return fail(QT_TR_NOOP("failed to parse cnode"));
    bindTerminals(e, id, nodes);
    materialByDensity(e, density);
    return true;
}

// Read ahead of the rest of the record, because readPlacedGap needs both electrodes before it can
// create the gap. Each target is an element type and an id.
bool PMCdataHandler::readGapTargets(int& type1, int& id1, int& type2, int& id2,
                                    const PMCdataAttributes& a) {
    // Type 0 marks a target that has not been found, which the loop uses to see whether the other
    // one is done.
    type1 = type2 = 0;
    id1 = id2 = -1;
    for (int i = 0; i < a.count(); ++i) {
        const bool first = is(a.name(i), "target1");
        if (!first && !is(a.name(i), "target2")) continue;
        QList<int> target;
        if (!integers(a, i, target, 2)) return false;
        (first ? type1 : type2) = target[0];
        (first ? id1 : id2) = target[1];
        // Stops when the other target has been read as well, so further target attributes are not
        // looked at.
        if ((first ? type2 : type1) != 0) break;
    }
    if ((type1 == ElemType::BEAM && type2 == ElemType::BEAM) ||
        (type1 == ElemType::RECT_RPLATE && type2 == ElemType::RECT_RPLATE))
        return true;
    // The blame goes to target2 when it is present, since target1 sets the kind the other has to
    // match. With only target1 given, that attribute is refused, and with neither the message says
    // the electrodes are absent.
    const int second = a.indexOf(QStringLiteral("target2"));
    const int at = second >= 0 ? second : a.indexOf(QStringLiteral("target1"));
    if (at < 0) return fail(QT_TR_NOOP("a gap without its electrodes (target1, target2)."));
    return a.refuse(at, tr("is not an electrode of the kind of target1 (two beams or two "
                           "rectangular rigid plates)"));
}

bool PMCdataHandler::readGap(Gap& e, int& id, const PMCdataAttributes& a) {
    QStringList relPerms;
    QStringList films;
    QStringList thicknesses;
    QList<double> youngs;
    QList<double> resistivities;
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        bool ok = true;
        if (identityField(e, id, n, a, i, false, ok)) {
        } else if (is(n, "level")) {
            int level = 0;
            ok = a.toInt(i, level);
            e.setLevel(level);
        } else if (is(n, "prelperm")) {
            ok = a.textList(i, relPerms);
            // The last item is the permittivity of the gap itself and is taken off the list; what
            // remains belongs to the films. "3.9,7.5,1" sets the gap to 1 and leaves 3.9 and 7.5
            // for the two films.
            if (ok && !relPerms.isEmpty()) e.setRelPerm(QVariant(relPerms.takeLast()));
        } else if (is(n, "filmmat")) {
            ok = a.textList(i, films) &&
                 (films.size() == 2 ||
                  a.refuse(i, PMCdataAttributes::tr("is not a list of %1 values").arg(2)));
        } else if (is(n, "filmt")) {
            ok = a.textList(i, thicknesses) &&
                 (thicknesses.size() == 2 ||
                  a.refuse(i, PMCdataAttributes::tr("is not a list of %1 values").arg(2)));
        } else if (is(n, "adhesion")) {
            e.setAdhesion(QVariant(a.value(i)));
        } else if (is(n, "vartype")) {
            int type = 0;
            ok = a.toInt(i, type);
            e.setVarType(type);
        } else if (is(n, "capformula")) {
            e.setCapFormula(a.value(i));
        } else if (is(n, "cnode")) {
            ok = readTerminals(e, id, a, i, 2);
        } else if (is(n, "filmyoung")) {
            ok = numbers(a, i, youngs, 2);
        } else if (is(n, "filmrho")) {
            ok = numbers(a, i, resistivities, 2);
        }
        if (!ok) return false;
    }
    // Waits until the loop is done because the level decides where the thicknesses go: parameters
    // 3 and 4 at level 3, and 2 and 3 at the other levels.
    if (thicknesses.size() == 2) {
        const int first = e.level() == 3 ? 3 : 2;
        e.setParamText(first, thicknesses[0], true);
        e.setParamText(first + 1, thicknesses[1], true);
    }
    MaterialDatabase* db = MaterialDatabase::instance();
    // A film takes only an isotropic solid. Another name leaves the film as it is and adds a load
    // note, but does not fail the record.
    if (films.size() == 2) {
        for (int k = 0; k < 2; ++k) {
            const Solid* solid = db->solidByName(films[k]);
            if (solid && solid->solidKind() == Solid::kIsotropic)
                e.setFilmMaterial(k, solid->id());
            // The writer names a film without a material of the database "SiO2".
            else if (films[k] != QLatin1String("SiO2"))
                m_manager->addLoadNote(tr("L.%1: the film material %2 is no isotropic solid of "
                                          "the material database; the gap keeps the film of a "
                                          "new one.\n")
                                           .arg(m_line)
                                           .arg(quotedPrefix(films[k])));
        }
    }
    // Needs two Young's moduli, two resistivities and exactly two permittivities left after the
    // gap's own was taken off. It runs after the film names and so replaces the materials they
    // set.
    if (youngs.size() == 2 && resistivities.size() == 2 && relPerms.size() == 2) {
        for (int k = 0; k < 2; ++k) {
            const int material = db->isoSolidFor(0.0, youngs[k], 0.0);
            if (Solid* solid = db->solidById(material)) {
                // The values are written into the solid of the database, not into the gap, so
                // whatever else uses that solid sees them too.
                solid->setResistivity(resistivities[k]);
                solid->setRelPerm(relPerms[k].toDouble());
            }
            e.setFilmMaterial(k, material);
        }
    }
    return true;
}

bool PMCdataHandler::readPlacedGap(const PMCdataAttributes& a) {
    int types[2];
    int ids[2];
    // The electrodes come first, since createGap builds the copy from them; the record is then
    // gone through a second time for the remaining fields.
    if (!readGapTargets(types[0], ids[0], types[1], ids[1], a)) return false;
    std::unique_ptr<Gap> read(createGap(types[0], ids[0], types[1], ids[1], m_documentId, -1));
    // No copy means the two elements cannot form a gap, although their kinds match. The refusal
    // goes to target2 when the record has it.
    if (!read) {
        const int second = a.indexOf(QStringLiteral("target2"));
        return a.refuse(second >= 0 ? second : a.indexOf(QStringLiteral("target1")),
                        tr("names no electrode that faces the one of target1"));
    }
    int id = -1;
    if (!readGap(*read, id, a) || !checkRead(*read, a)) return false;
    // The simulator's gap levels of the two electrodes: plates have one, beams the others.
    const bool plates = types[0] == ElemType::RECT_RPLATE;
    // Taken from the copy, so a record without a level attribute is judged by the level a new gap
    // has.
    const int level = read->level();
    if (plates ? level != ModelGap::kPlates
               : level != ModelGap::kSmallDeflection && level != ModelGap::kLargeDeflection &&
                     level != ModelGap::kUserDefined) {
        const int at = a.indexOf(QStringLiteral("level"));
        const QString reason = plates ? tr("is no level of a gap between rigid plates (3)")
                                      : tr("is no level of a gap between beams (1, 2 or 4)");
        // With no attribute to blame, the level and the reason go into m_message.
        if (at >= 0) return a.refuse(at, reason);
        m_message = tr("level %1 %2").arg(level).arg(reason);
        return false;
    }
    // The function of the user-defined level goes with that level only.
    for (const char* name : {"vartype", "capformula"})
        if (const int i = a.indexOf(QLatin1String(name)); i >= 0 && level != ModelGap::kUserDefined)
            return a.refuse(i, tr("goes with level 4 only"));
    if (m_manager->findElement(ElemType::GAP, id)) return failId(id);
    // The live gap is added with the same electrodes as the copy, so the copy's values can be
    // assigned to it directly. Film materials need no follow-up here, as readGap reports unknown
    // ones itself.
    ElemBase* live = m_manager->addGap(id, types[0], ids[0], types[1], ids[1], group());
    if (!live) return false;
    const QString ownName = live->name();
    live->assignFrom(*read);
    if (a.indexOf(QStringLiteral("name")) < 0) live->setName(ownName);
    return true;
}

bool PMCdataHandler::readForce(Force& e, int& id, const PMCdataAttributes& a) {
    bool haveNode = false;
    int node = -1;
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        bool ok = true;
        Vec3 v;
        if (identityField(e, id, n, a, i, false, ok)) {
        } else if (is(n, "mposis")) {
            ok = vec3(a, i, v);
            if (ok) e.setApplicationPoint(v);
        } else if (directionField(e, n, a, i, ok)) {
        } else if (is(n, "cnode")) {
            // haveNode says that the attribute could be read, not that a node exists: -1 is
            // accepted and leaves the force unbound, while a record without cnode fails after the
            // loop.
            ok = haveNode = a.toInt(i, node);
        } else {
            // What the force does not know itself is offered to the waveform, which passes over
            // names that are unknown there too.
            ok = readSource(e, a, i);
        }
        if (!ok) return false;
    }
    if (id < 0) return failId(id);
    // The writer gives an unconnected force -1; its own file must reopen.
    if (!haveNode) return fail(QT_TR_NOOP("failed to parse cnode"));
    // Bound after the loop, when the id that the connection carries is known.
    if (bindNode(e, id, node)) e.setTerminalNodeFlat(0, node);
    return true;
}

// The surfaces are given as three parallel lists, in which entry k holds the element type, the
// element id and the face of surface k.
bool PMCdataHandler::readPressure(Pressure& e, int& id, const PMCdataAttributes& a) {
    int count = 0;
    QList<int> types;
    QList<int> ids;
    QList<int> faces;
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        bool ok = true;
        if (identityField(e, id, n, a, i, false, ok)) {
        } else if (is(n, "numsurf", "mnsurf")) {
            ok = nonNegativeInt(a, i, count);
        } else if (is(n, "elemtype")) {
            ok = a.intList(i, types);
        } else if (is(n, "elemid")) {
            ok = a.intList(i, ids);
        } else if (is(n, "surftype")) {
            ok = a.intList(i, faces);
        } else {
            ok = readSource(e, a, i);
        }
        if (!ok) return false;
    }
    if (id < 0) return failId(id);
    // The lists are checked against numsurf, which counts as 0 when absent. A record with neither
    // count nor lists is thus valid, while lists without a count are refused.
    if (types.size() != count) return fail(QT_TR_NOOP("number of elemtype is incompatible with numsurf"));
    if (ids.size() != count) return fail(QT_TR_NOOP("number of elemid is incompatible with numsurf"));
    if (faces.size() != count) return fail(QT_TR_NOOP("number of surftype is incompatible with numsurf"));
    // Makes room for the surfaces before the loop fills them by index.
    e.setSurfaceCount(count);
    for (int k = 0; k < count; ++k) {
        e.setSurfaceElementType(k, types[k]);
        e.setSurfaceElementId(k, ids[k]);
        e.setSurfaceFace(k, faces[k]);
    }
    return true;
}

// An acceleration acts on the model without nodes, so the record holds only a direction and a
// waveform, and nothing is bound.
bool PMCdataHandler::readAccel(Accel& e, int& id, const PMCdataAttributes& a) {
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        bool ok = true;
        if (identityField(e, id, n, a, i, false, ok)) {
        } else if (directionField(e, n, a, i, ok)) {
        } else {
            ok = readSource(e, a, i);
        }
        if (!ok) return false;
    }
    return id < 0 ? failId(id) : true;
}

// Shared by capacitors, resistors and voltage sources. The first two pass the name of the
// attribute that holds their value; the voltage source passes null and asks for the waveform
// fields instead.
bool PMCdataHandler::readCircuitValue(ElemBase& e, int& id, const PMCdataAttributes& a,
                                      const char* valueName, bool source) {
    QList<int> nodes;
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        bool ok = true;
        if (identityField(e, id, n, a, i, false, ok)) {
        } else if (placementField(e, n, a, i, ok)) {
        } else if (valueName && is(n, valueName)) {
            e.setParamText(0, a.value(i), true);
        } else if (is(n, "cnode")) {
            ok = nodePair(a, i, nodes, 2);
        } else if (source) {
            // The cast holds only because readVsrc is the one caller that sets source. Another
            // caller may set it only for an element derived from Source.
            ok = readSource(static_cast<Source&>(e), a, i);
        }
        if (!ok) return false;
    }
    if (id < 0) return failId(id);
    // Two nodes must be listed, but a listed node that does not exist merely leaves its terminal
    // unbound.
    if (nodes.size() != 2) return fail(QT_TR_NOOP("failed to parse cnode."));
    bindTerminals(e, id, nodes);
    return true;
}

bool PMCdataHandler::readCap(Cap& e, int& id, const PMCdataAttributes& a) {
    return readCircuitValue(e, id, a, "capval", false);
}

bool PMCdataHandler::readRes(Res& e, int& id, const PMCdataAttributes& a) {
    return readCircuitValue(e, id, a, "resval", false);
}

bool PMCdataHandler::readVsrc(Vsrc& e, int& id, const PMCdataAttributes& a) {
    return readCircuitValue(e, id, a, nullptr, true);
}

// A ground has a single terminal, bound inside the loop, so its id has to stand before cnode.
bool PMCdataHandler::readGnd(Gnd& e, int& id, const PMCdataAttributes& a) {
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        bool ok = true;
        if (identityField(e, id, n, a, i, false, ok)) {
        } else if (placementField(e, n, a, i, ok)) {
        } else if (is(n, "cnode")) {
            ok = readTerminals(e, id, a, i, 1);
        }
        if (!ok) return false;
    }
    return id < 0 ? failId(id) : true;
}

// Reads the id itself and takes no name, so readElement keeps the name the live wire got for its
// own id.
bool PMCdataHandler::readWire(Wire& e, int& id, const PMCdataAttributes& a) {
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        bool ok = true;
        if (is(n, "id")) {
            ok = nonNegativeInt(a, i, id);
        } else if (is(n, "cnode")) {
            ok = readTerminals(e, id, a, i, 2);
        }
        if (!ok) return false;
    }
    if (id < 0) return failId(id);
    // A wire is refused unless both of its ends are bound, whereas other circuit elements may keep
    // an open terminal. The message counts the ends from 1.
    for (int k = 0; k < 2; ++k) {
        if (e.terminalNodeFlat(k) >= 0) continue;
        m_message = tr("Wire%1: failed to set id to node %2").arg(id).arg(k + 1);
        return false;
    }
    return true;
}

bool PMCdataHandler::readSubCircuit(SubCircuit& e, int& id, const PMCdataAttributes& a) {
    QList<int> nodes;
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        bool ok = true;
        if (identityField(e, id, n, a, i, false, ok)) {
        } else if (placementField(e, n, a, i, ok)) {
        } else if (is(n, "mnode")) {
            ok = a.intList(i, nodes);
            // The text's ports are the terminals: a node for no port would lose its connection.
            if (ok && m_textPending && !m_collectedText.isEmpty()) {
                // A throwaway copy parses the pending text just to count its ports; its ids are -1
                // and it never enters the manager. Without pending text the number of nodes cannot
                // be compared and is taken as it is.
                SubCircuit ports(-1, -1);
                ports.setText(m_collectedText);
                ports.parseText();
                if (ports.portCount() != nodes.size())
                    ok = a.refuse(i, tr("names %1 nodes, but the subcircuit %2 has %3 ports")
                                         .arg(nodes.size())
                                         .arg(ports.name())
                                         .arg(ports.portCount()));
            }
        }
        if (!ok) return false;
    }
    if (id < 0) return failId(id);
    // Every entry keeps its port, bound or not, so that the ports after it stay where they were.
    for (int node : nodes)
        e.addTerminal(ElemBase::kElectrical, bindNode(e, id, node) ? node : -1, Vec3());
    return true;
}

namespace {

// "N; node name node name ...": the node ids and names of N terminals.
bool terminalPairs(const PMCdataAttributes& a, int i, QList<int>& nodes, QStringList& names) {
    // Accepts the comma syntax as well, in which case the items must simply come in pairs.
    QStringList items;
    if (!a.textList(i, items)) return false;
    if (items.size() % 2 != 0)
        return a.refuse(i, PMCdataAttributes::tr("is not a list of node ids and names"));
    // textList only requires that the count divides the number of items, which is too loose for
    // pairs: "4;5 a 6 b" would pass with four items, though four terminals need eight. The raw
    // text is used so that the semicolon of an escape is not mistaken for a count, the same rule
    // as in splitListValue.
    const QString raw = a.rawValue(i);
    const qsizetype semicolon = raw.indexOf(QLatin1Char(';'));
    const qsizetype ampersand = raw.indexOf(QLatin1Char('&'));
    if (semicolon >= 0 && (ampersand < 0 || semicolon < ampersand) &&
        raw.left(semicolon).trimmed().toInt() * 2 != items.size())
        return a.refuse(i, PMCdataAttributes::tr("does not hold as many items as its count says"));
    nodes.clear();
    names.clear();
    for (qsizetype k = 0; k + 1 < items.size(); k += 2) {
        bool ok = false;
        nodes.append(items[k].toInt(&ok));
        if (!ok)
            return a.refuse(i,
                            items[k].trimmed().isEmpty()
                                ? PMCdataAttributes::tr("has an empty node id")
                                : PMCdataAttributes::tr("has a node id %1 that is not an integer")
                                      .arg(quotedPrefix(items[k])));
        // An empty name can come only from the comma syntax, as in "5,,6,b", since the counted
        // syntax skips empty items.
        if (items[k + 1].isEmpty())
            return a.refuse(i, PMCdataAttributes::tr("has a terminal without a name"));
        names.append(items[k + 1]);
    }
    return true;
}

// "N; number mass frequency ratio ...": N modes of four numbers each.
bool modeList(const PMCdataAttributes& a, int i, QList<double>& numbers, int& count) {
    // Only the counted form is accepted. "2;1 0.5 1000 0.01 2 0.3 2500 0.02" gives two modes from
    // eight numbers, and "0;" gives none.
    const QString value = a.value(i);
    const QString form = PMCdataAttributes::tr(
        "is not a count and as many modes of a number, a mass, a frequency and a ratio");
    const qsizetype semicolon = value.indexOf(QLatin1Char(';'));
    if (semicolon < 0) return a.refuse(i, form);
    bool ok = false;
    count = value.left(semicolon).trimmed().toInt(&ok);
    if (!ok || count < 0) return a.refuse(i, form);
    const QStringList items = value.mid(semicolon + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The count is widened before the multiplication, so a huge one cannot overflow an int and
    // match by accident.
    if (items.size() != 4 * qsizetype(count)) return a.refuse(i, form);
    numbers.clear();
    for (const QString& item : items) {
        // The conversion alone would let "inf" through; numberProblem supplies the reason that
        // turns it down.
        const QString problem = numberProblem(item);
        numbers.append(item.toDouble(&ok));
        if (!ok || !problem.isEmpty()) return a.refuse(i, form);
    }
    return true;
}

} // namespace

bool PMCdataHandler::readMacromodel(Macromodel& e, int& id, const PMCdataAttributes& a) {
    QList<int> mechanicalNodes;
    QList<int> electricalNodes;
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        bool ok = true;
        if (identityField(e, id, n, a, i, false, ok)) {
        } else if (placementField(e, n, a, i, ok)) {
        } else if (is(n, "file")) {
            e.setFile(a.value(i));
        } else if (is(n, "mname")) {
            e.setModelName(a.value(i));
        } else if (is(n, "mterm", "eterm")) {
            const bool mechanical = is(n, "mterm");
            QStringList names;
            // Both attributes have the same form, so the domain only selects which node list is
            // filled and which terminals get the names.
            ok = terminalPairs(a, i, mechanical ? mechanicalNodes : electricalNodes, names);
            if (ok)
                e.setTerminalNames(mechanical ? ElemBase::kMechanical : ElemBase::kElectrical,
                                   names);
        } else if (is(n, "mode")) {
            QList<double> numbers;
            int count = 0;
            ok = modeList(a, i, numbers, count);
            // Mode k starts at number 4k, so the second mode takes numbers 4 to 7. The first of
            // the four is its number and is cut to an integer.
            for (int k = 0; ok && k < count; ++k)
                e.addMode(static_cast<int>(numbers[4 * k]), numbers[4 * k + 1], numbers[4 * k + 2],
                          numbers[4 * k + 3]);
        }
        if (!ok) return false;
    }
    if (id < 0) return failId(id);
    // Here k counts the terminals within one domain, not over both as the flat index does. A node
    // that cannot be bound leaves its terminal open without moving the ones after it.
    for (int k = 0; k < mechanicalNodes.size(); ++k)
        if (bindNode(e, id, mechanicalNodes[k]))
            e.setTerminalNode(ElemBase::kMechanical, k, mechanicalNodes[k]);
    for (int k = 0; k < electricalNodes.size(); ++k)
        if (bindNode(e, id, electricalNodes[k]))
            e.setTerminalNode(ElemBase::kElectrical, k, electricalNodes[k]);
    return true;
}
