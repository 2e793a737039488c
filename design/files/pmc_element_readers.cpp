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
#include "design/model/node.h"

#include <QCoreApplication>

#include <memory>

bool waveformParameter(const QString& name, int& type, int& param);

using namespace record_fields;

namespace {

bool nodePair(const PMCdataAttributes& a, int i, QList<int>& out, int count) {
    return a.intList(i, out) && out.size() == count;
}

// Raw material constants of a record; each -1 until given.
struct MaterialConstants {
    double density = -1.0;
    double young = -1.0;
    double poisson = -1.0;

    // pdens, pyoung, ppoisson: below -1e-6 fails.
    bool read(const QString& name, const PMCdataAttributes& a, int i, bool* handled) {
        double* slot = is(name, "pdens")      ? &density
                       : is(name, "pyoung")   ? &young
                       : is(name, "ppoisson") ? &poisson
                                              : nullptr;
        *handled = slot != nullptr;
        if (!slot) return true;
        return a.toDouble(i, *slot) && *slot >= -1e-6;
    }
    void apply(ElemBase& e) const {
        if (density < -1e-6 || young < -1e-6 || poisson < -1e-6) return;
        const int id = MaterialDatabase::instance()->isoSolidFor(density, young, poisson);
        if (id >= 0) e.setMaterial(0, id);
    }
};

// The direction of a force or an acceleration, as a vector or as two angles.
template <class Load>
bool directionField(Load& e, const QString& n, const PMCdataAttributes& a, int i, bool& ok) {
    if (is(n, "mdirec")) {
        Vec3 v;
        ok = vec3(a, i, v);
        if (ok) e.setDirection(v);
    } else if (is(n, "mangle")) {
        QList<double> angles;
        ok = a.realList(i, angles) && angles.size() == 2;
        if (ok) e.setAngles(angles[0], angles[1]);
    } else {
        return false;
    }
    return true;
}

bool readDensity(const PMCdataAttributes& a, int i, double& out) {
    return a.toDouble(i, out) && out >= 0.0;
}

// The material of layer 0 from a density read, when one was.
void materialByDensity(ElemBase& e, double density) {
    if (density < -1e-6) return;
    const int material = MaterialDatabase::instance()->isoSolidForDensity(density);
    if (material >= 0) e.setMaterial(0, material);
}

} // namespace

// The material of the layer from a solid's name, only while no mask layer gives it. A name the
// database lacks leaves the layer without a material and is kept for the element once it exists.
void PMCdataHandler::materialByName(ElemBase& e, int layer, const QString& name) {
    if (e.layerId(layer) >= 0) return;
    const int id = MaterialDatabase::instance()->solidIdByName(name);
    if (id >= 0) {
        e.setMaterial(layer, id);
    } else if (!name.isEmpty()) {
        e.setMaterial(layer, -1);
        m_missingMaterials.append({layer, name});
    }
}

void PMCdataHandler::bindTerminals(ElemBase& e, int id, const QList<int>& nodes) {
    for (int k = 0; k < nodes.size(); ++k)
        if (bindNode(e, id, nodes[k])) e.setTerminalNodeFlat(k, nodes[k]);
}

bool PMCdataHandler::readTerminals(ElemBase& e, int id, const PMCdataAttributes& a, int i,
                                   int count) {
    QList<int> nodes;
    if (!nodePair(a, i, nodes, count)) return false;
    bindTerminals(e, id, nodes);
    return true;
}

bool PMCdataHandler::bindNode(ElemBase& e, int id, int nodeId) {
    if (nodeId < 0) return false;
    Node* node = m_manager->findNode(nodeId);
    if (!node) return false;
    node->addConnection(e.type(), id);
    return true;
}

bool PMCdataHandler::readElement(const ElementKind& kind, const PMCdataAttributes& a) {
    if (!kind.create || !kind.readRecord) return false;
    std::unique_ptr<ElemBase> read(kind.create(m_documentId, -1));
    if (!read) return false;
    int id = -1;
    m_missingMaterials.clear();
    if (!kind.readRecord(*this, *read, id, a)) return false;
    // A repeated id would give two elements one name in the netlist and one place in every
    // node's connections.
    if (m_manager->findElement(kind.type, id)) return failId(id);
    ElemBase* live = m_manager->addElement(kind.type, id, group());
    if (!live) return false;
    const QString ownName = live->name();
    assignElement(live, read.get());
    // A record without a name (wires) keeps the name of its own id, not the reading copy's.
    if (a.indexOf(QStringLiteral("name")) < 0) live->setName(ownName);
    for (const auto& [layer, name] : m_missingMaterials) {
        m_manager->addMissingMaterial(kind.type, live->id(), layer, name);
        noteMissingMaterial(name, live->name());
    }
    if (kind.takeText) kind.takeText(*live, m_textPending ? m_collectedText : QString());
    m_textPending = false;
    m_collectedText.clear();
    return true;
}

bool PMCdataHandler::readSource(Source& source, const PMCdataAttributes& a, int i) {
    const QString name = a.name(i);
    if (is(name, "type", "ptype", "ftype")) {
        int type = 0;
        if (!a.toInt(i, type)) return false;
        source.setSourceType(type);
        return true;
    }
    int type = 0;
    int param = 0;
    if (waveformParameter(name, type, param)) source.setParamText(param, a.value(i), true);
    return true;
}

bool PMCdataHandler::readDamping(Damper& d, const PMCdataAttributes& a, int i) {
    const QString name = a.name(i);
    if (is(name, "gas")) {
        const int id = MaterialDatabase::instance()->gasIdByName(a.value(i));
        if (id >= 0) d.setGas(id);
    } else if (is(name, "airgap", "pairgap")) {
        QStringList items;
        if (!a.textList(i, items)) return false;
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
        if (!a.textList(i, items) || items.size() != Damper::kSlots) return false;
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
        if (identityField(e, id, n, a, i, true, ok)) {
        } else if (is(n, "matid")) {
            if (e.layerId(0) < 0) {
                int material = -1;
                ok = nonNegativeInt(a, i, material);
                if (ok) e.setMaterial(0, material);
            }
        } else if (is(n, "mat")) {
            materialByName(e, 0, a.value(i));
        } else if (is(n, "type", "ptype")) {
            int type = 0;
            ok = a.toInt(i, type);
            e.setBeamType(type);
        } else if (is(n, "taper")) {
            ok = textsInto(e, a, i, {9, 10});
        } else if (is(n, "pleftangle")) {
            textInto(e, a, i, 9);
        } else if (is(n, "prightangle")) {
            textInto(e, a, i, 10);
        } else if (is(n, "tconst", "ptconst")) {
            textInto(e, a, i, 12);
        } else if (is(n, "ptconstvalid")) {
            int valid = 0;
            ok = a.toInt(i, valid);
            if (ok && valid != 1) e.setParamText(12, QString(QLatin1String("")), true);
        } else if (is(n, "pposis", "mposis")) {
            ok = textsInto(e, a, i, {0, 1, 2});
        } else if (is(n, "pposie", "mposie")) {
            ok = textsInto(e, a, i, {3, 4, 5});
        } else if (is(n, "rotate", "mrotate")) {
            textInto(e, a, i, 11);
        } else if (is(n, "pwidth", "mwidth")) {
            textInto(e, a, i, 7);
        } else if (is(n, "pthick", "mthick")) {
            textInto(e, a, i, 8);
        } else if (is(n, "cnode")) {
            ok = readTerminals(e, id, a, i, 2);
        } else if (!(ok = constants.read(n, a, i, &handled)) || handled) {
        } else {
            ok = readDamping(*e.damper(), a, i);
        }
        if (!ok) return false;
    }
    if (id < 0) return failId(id);
    constants.apply(e);
    // An end point read as the text the new beam already holds changes nothing and so derives
    // nothing; the length and the other mirrors follow from what was read as a whole.
    e.refreshParameters();
    return true;
}

bool PMCdataHandler::readLBeam(LBeam& e, int& id, const PMCdataAttributes& a) {
    int layers = -1;
    QList<int> layerIds;
    QList<int> materialIds;
    QStringList widths;
    QStringList thicknesses;
    QStringList angles;
    QStringList poling;
    QList<int> nodes;
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        bool ok = true;
        if (identityField(e, id, n, a, i, false, ok)) {
        } else if (is(n, "numlayer", "pnlayer")) {
            ok = a.toInt(i, layers) && layers > 0;
        } else if (is(n, "layerid")) {
            QStringList items;
            ok = a.textList(i, items);
            layerIds.clear();
            materialIds.clear();
            for (const QString& item : items) {
                int material = 0;
                const int layer = item.isEmpty() ? -1 : item.toInt();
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
            if (layerIds.isEmpty())
                for (int k = 0; k < names.size(); ++k)
                    layerIds.append(-1);
            if (materialIds.isEmpty())
                for (int k = 0; k < names.size(); ++k)
                    materialIds.append(0);
            ok = ok && layerIds.size() == names.size() && materialIds.size() == names.size();
            for (int k = 0; ok && k < names.size(); ++k) {
                if (layerIds[k] >= 0) continue;
                const int material = MaterialDatabase::instance()->solidIdByName(names[k]);
                materialIds[k] = material >= 0 ? material : names[k].isEmpty() ? 0 : -1;
                if (material < 0 && !names[k].isEmpty()) m_missingMaterials.append({k, names[k]});
            }
        } else if (is(n, "matid")) {
            ok = a.intList(i, materialIds);
        } else if (is(n, "tconst", "ptconst")) {
            textInto(e, a, i, 8);
        } else if (is(n, "pposis", "mposis")) {
            ok = textsInto(e, a, i, {0, 1, 2});
        } else if (is(n, "pposie", "mposie")) {
            ok = textsInto(e, a, i, {3, 4, 5});
        } else if (is(n, "rotate", "mrotate")) {
            textInto(e, a, i, 7);
        } else if (is(n, "pwidth")) {
            ok = a.textList(i, widths);
        } else if (is(n, "mwidth")) {
        } else if (is(n, "pthick")) {
            ok = a.textList(i, thicknesses);
        } else if (is(n, "ppdir")) {
            ok = a.textList(i, poling);
        } else if (is(n, "taper", "pangle")) {
            ok = a.textList(i, angles);
        } else if (is(n, "level", "plevel")) {
            int type = 0;
            ok = a.toInt(i, type);
            e.setBeamType(type);
        } else if (is(n, "cnode")) {
            ok = a.intList(i, nodes);
        } else {
            ok = readDamping(*e.damper(), a, i);
        }
        if (!ok) return false;
    }
    if (id < 0) return failId(id);
    if (layers < 0) return fail(QT_TR_NOOP("no \"pnlayer\" field."));
    // The count is a number in the file: only the lists the record really holds may back it.
    if (widths.size() != layers || thicknesses.size() != layers || angles.size() != layers)
        return fail(QT_TR_NOOP("incosistent number of layers."));
    // Layers whose mask layers the record does not give are on none.
    if (layerIds.isEmpty())
        for (int k = 0; k < layers; ++k)
            layerIds.append(-1);
    // A layer whose material the database does not know is written without a name; it keeps
    // the material of a new beam rather than making its own file unreadable.
    if (materialIds.isEmpty())
        for (int k = 0; k < layers; ++k)
            materialIds.append(k < e.layerCount() ? e.material(k) : 0);
    if (layerIds.size() != layers || materialIds.size() != layers || widths.size() != layers ||
        thicknesses.size() != layers || angles.size() != layers ||
        (!poling.isEmpty() && poling.size() != layers))
        return fail(QT_TR_NOOP("incosistent number of layers."));
    for (int k = 0; k < layers; ++k) {
        if (k < e.layerCount()) {
            e.setMaterial(k, materialIds[k]);
            e.setLayerId(k, layerIds[k]);
        } else {
            e.appendLayer(materialIds[k], layerIds[k]);
        }
        e.setLayerWidth(k, QVariant(widths[k]));
        e.setLayerThickness(k, QVariant(thicknesses[k]));
        e.setLayerSidewallAngle(k, QVariant(angles[k]));
        if (!poling.isEmpty()) e.setLayerPolingDir(k, poling[k].toInt());
    }
    // As for the beam: the geometry follows from everything read (before the terminals, which
    // the patches lay out).
    e.refreshParameters();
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
            ok = nodePair(a, i, target, 2);
            if (ok) e.setSurface(Surface(target[0], target[1], 0));
        } else if (is(n, "mposis") || is(n, "mposie")) {
            Vec3 p;
            ok = vec3(a, i, p);
            Vec3 start, end;
            e.endPoints(start, end);
            if (ok) (is(n, "mposis") ? start : end) = p;
            e.setEndPoints(start, end);
        } else if (is(n, "psize")) {
            ok = textsInto(e, a, i, {2, 1, 0});
        } else if (is(n, "pposis")) {
            ok = textsInto(e, a, i, {3, 4});
        } else if (is(n, "dir")) {
            textInto(e, a, i, 5);
        } else if (is(n, "mat")) {
            materialByName(e, 0, a.value(i));
        } else if (is(n, "cnode")) {
            ok = nodePair(a, i, nodes, 2);
        }
        if (!ok) return false;
    }
    if (id < 0) return failId(id);
    if (nodes.size() != 2) return fail(QT_TR_NOOP("failed to parse cnode"));
    bindTerminals(e, id, nodes);
    return true;
}

bool PMCdataHandler::readPlacedPResistor(const PMCdataAttributes& a) {
    PResistor read(m_documentId, -1);
    int id = -1;
    if (!readPResistor(read, id, a)) return false;
    if (m_manager->findElement(ElemType::PRESISTOR, id)) return failId(id);
    const Surface target = read.surface();
    const bool onBeam = target.elementType == ElemType::BEAM &&
                        m_manager->findElement(ElemType::BEAM, target.elementId);
    ElemBase* live =
        onBeam ? m_manager->addPResistor(id, target.elementType, target.elementId, group())
               : nullptr;
    if (!live) {
        m_message = tr("PResistor%1: no beam %2 to lie on.").arg(id).arg(target.elementId);
        return false;
    }
    static_cast<PResistor&>(*live) = read;
    return true;
}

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
        } else if (is(n, "mcent", "msize", "nnode")) {
        } else if (is(n, "prot", "mrot")) {
            ok = textsInto(e, a, i, {firstRotation, firstRotation + 1, firstRotation + 2});
        } else if (is(n, "pcent")) {
            ok = textsInto(e, a, i, {0, 1, 2});
        } else if (is(n, "psize")) {
            QStringList items;
            ok = a.textList(i, items) && items.size() == sizeCount;
            for (int k = 0; ok && k < sizeCount; ++k)
                e.setParamText(sizeParams[k], items[k], true);
        } else if (is(n, "mat")) {
            materialByName(e, 0, a.value(i));
        } else if (holeParams && is(n, "pehsize")) {
            ok = textsInto(e, a, i, {holeParams[0], holeParams[1]});
        } else if (holeParams && is(n, "pehnum")) {
            ok = textsInto(e, a, i, {holeParams[2], holeParams[3]});
        } else if (holeParams && is(n, "pehoffset")) {
            ok = textsInto(e, a, i, {holeParams[4], holeParams[5]});
        } else if (is(n, "posinode")) {
            QList<double> values;
            ok = a.realList(i, values) && values.size() % 3 == 0;
            positions.clear();
            for (int k = 0; ok && k + 2 < values.size(); k += 3)
                positions.append(Vec3(values[k], values[k + 1], values[k + 2]));
            positionsRead = true;
        } else if (is(n, "cnode")) {
            ok = a.intList(i, nodes);
        } else if (edgeNodes && is(n, "pdens")) {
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
        for (int k = 0; k < e.paramCount(); ++k)
            values.append(e.param(k));
        const Vec3 size = e.size();
        e.setSize(Vec3(size.x, size.x, size.z));
        for (int k = 0; k < e.paramCount(); ++k)
            e.setParam(k, values[k], false);
    }
    if (edgeNodes && !positionsRead && nodes.size() == 4) {
        const Vec3 size = e.size();
        positions = {Vec3(0, -size.y / 2, 0), Vec3(size.x / 2, 0, 0), Vec3(0, size.y / 2, 0),
                     Vec3(-size.x / 2, 0, 0)};
    }
    if (nodes.size() != positions.size()) {
        m_message = tr("number of cnode (%1) must be equal to that of posinode (%2)")
                        .arg(nodes.size())
                        .arg(positions.size());
        return false;
    }
    e.setNodeCount(static_cast<int>(nodes.size()));
    for (int k = 0; k < nodes.size(); ++k) {
        // An unbound plate node keeps its place on the plate all the same.
        e.setNodePosition(k, positions[k]);
        if (bindNode(e, id, nodes[k])) e.setTerminalNodeFlat(k, nodes[k]);
    }
    materialByDensity(e, density);
    return true;
}

bool PMCdataHandler::readRectRPlate(RectRPlate& e, int& id, const PMCdataAttributes& a) {
    static const int size[] = {3, 4, 5};
    static const int holes[] = {11, 12, 9, 10, 13, 14};
    return readPlate(e, id, a, size, 3, 6, holes, true, false);
}

bool PMCdataHandler::readCircRPlate(CircRPlate& e, int& id, const PMCdataAttributes& a) {
    static const int size[] = {3, 4};
    static const int holes[] = {10, 11, 8, 9, 12, 13};
    return readPlate(e, id, a, size, 2, 5, holes, false, true);
}

bool PMCdataHandler::readRectFrame(RectFrame& e, int& id, const PMCdataAttributes& a) {
    static const int size[] = {3, 4, 6, 7, 5};
    return readPlate(e, id, a, size, 5, 8, nullptr, false, false);
}

bool PMCdataHandler::readCircFrame(CircFrame& e, int& id, const PMCdataAttributes& a) {
    static const int size[] = {3, 4, 5};
    return readPlate(e, id, a, size, 3, 6, nullptr, false, true);
}

bool PMCdataHandler::readEPlate(EPlate& e, int& id, const PMCdataAttributes& a) {
    MaterialConstants constants;
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        bool ok = true;
        bool handled = false;
        if (identityField(e, id, n, a, i, true, ok)) {
        } else if (is(n, "mcent", "msize")) {
        } else if (is(n, "prot", "mrot")) {
            ok = textsInto(e, a, i, {6, 7, 8});
        } else if (is(n, "pcent")) {
            ok = textsInto(e, a, i, {0, 1, 2});
        } else if (is(n, "psize")) {
            ok = textsInto(e, a, i, {3, 4, 5});
        } else if (is(n, "mat")) {
            materialByName(e, 0, a.value(i));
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

bool PMCdataHandler::readComb(Comb& e, int& id, const PMCdataAttributes& a) {
    double density = -1.0;
    QList<int> nodes;
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        bool ok = true;
        if (identityField(e, id, n, a, i, true, ok)) {
        } else if (is(n, "mat")) {
            materialByName(e, 0, a.value(i));
        } else if (is(n, "pcent", "mcent")) {
            ok = textsInto(e, a, i, {13, 14, 15});
        } else if (is(n, "msize")) {
        } else if (is(n, "prot", "mrot")) {
            ok = textsInto(e, a, i, {16, 17, 18});
        } else if (is(n, "pteethth")) {
            ok = textsInto(e, a, i, {5, 6});
        } else if (is(n, "pteethw")) {
            textInto(e, a, i, 3);
        } else if (is(n, "pteethlen")) {
            textInto(e, a, i, 4);
        } else if (is(n, "pgap")) {
            ok = textsInto(e, a, i, {1, 2});
        } else if (is(n, "pinitov")) {
            textInto(e, a, i, 0);
        } else if (is(n, "pinitshift")) {
            textInto(e, a, i, 12);
        } else if (is(n, "pteethnum")) {
            textInto(e, a, i, 7);
        } else if (is(n, "pbasew")) {
            ok = textsInto(e, a, i, {8, 9});
        } else if (is(n, "pbaselen")) {
            ok = textsInto(e, a, i, {10, 11});
        } else if (is(n, "relperm", "prelperm")) {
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
    if (nodes.size() != 4) return fail(QT_TR_NOOP("failed to parse cnode"));
    bindTerminals(e, id, nodes);
    materialByDensity(e, density);
    return true;
}

bool PMCdataHandler::readGapTargets(int& type1, int& id1, int& type2, int& id2,
                                    const PMCdataAttributes& a) {
    type1 = type2 = 0;
    id1 = id2 = -1;
    for (int i = 0; i < a.count(); ++i) {
        const bool first = is(a.name(i), "target1");
        if (!first && !is(a.name(i), "target2")) continue;
        QList<int> target;
        if (!nodePair(a, i, target, 2)) return false;
        (first ? type1 : type2) = target[0];
        (first ? id1 : id2) = target[1];
        if ((first ? type2 : type1) != 0) break;
    }
    return (type1 == ElemType::BEAM && type2 == ElemType::BEAM) ||
           (type1 == ElemType::RECT_RPLATE && type2 == ElemType::RECT_RPLATE);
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
            if (ok && !relPerms.isEmpty()) e.setRelPerm(QVariant(relPerms.takeLast()));
        } else if (is(n, "filmmat")) {
            ok = a.textList(i, films);
        } else if (is(n, "filmt")) {
            ok = a.textList(i, thicknesses) && thicknesses.size() == 2;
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
            ok = a.realList(i, youngs) && youngs.size() == 2;
        } else if (is(n, "filmrho")) {
            ok = a.realList(i, resistivities) && resistivities.size() == 2;
        }
        if (!ok) return false;
    }
    if (thicknesses.size() == 2) {
        const int first = e.level() == 3 ? 3 : 2;
        e.setParamText(first, thicknesses[0], true);
        e.setParamText(first + 1, thicknesses[1], true);
    }
    MaterialDatabase* db = MaterialDatabase::instance();
    if (films.size() == 2) {
        for (int k = 0; k < 2; ++k) {
            const Solid* solid = db->solidByName(films[k]);
            if (solid && solid->solidKind() == Solid::kIsotropic) e.setFilmMaterial(k, solid->id());
        }
    }
    if (youngs.size() == 2 && resistivities.size() == 2 && relPerms.size() == 2) {
        for (int k = 0; k < 2; ++k) {
            const int material = db->isoSolidFor(0.0, youngs[k], 0.0);
            if (Solid* solid = db->solidById(material)) {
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
    if (!readGapTargets(types[0], ids[0], types[1], ids[1], a)) return false;
    std::unique_ptr<Gap> read(createGap(types[0], ids[0], types[1], ids[1], m_documentId, -1));
    if (!read) return false;
    int id = -1;
    if (!readGap(*read, id, a)) return false;
    if (m_manager->findElement(ElemType::GAP, id)) return failId(id);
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
            ok = haveNode = a.toInt(i, node);
        } else {
            ok = readSource(e, a, i);
        }
        if (!ok) return false;
    }
    if (id < 0) return failId(id);
    // The writer gives an unconnected force -1; its own file must reopen.
    if (!haveNode) return fail(QT_TR_NOOP("failed to parse cnode"));
    if (bindNode(e, id, node)) e.setTerminalNodeFlat(0, node);
    return true;
}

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
    if (types.size() != count) return fail(QT_TR_NOOP("number of elemtype is incompatible with numsurf"));
    if (ids.size() != count) return fail(QT_TR_NOOP("number of elemid is incompatible with numsurf"));
    if (faces.size() != count) return fail(QT_TR_NOOP("number of surftype is incompatible with numsurf"));
    e.setSurfaceCount(count);
    for (int k = 0; k < count; ++k) {
        e.setSurfaceElementType(k, types[k]);
        e.setSurfaceElementId(k, ids[k]);
        e.setSurfaceFace(k, faces[k]);
    }
    return true;
}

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
            ok = readSource(static_cast<Source&>(e), a, i);
        }
        if (!ok) return false;
    }
    if (id < 0) return failId(id);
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
        }
        if (!ok) return false;
    }
    if (id < 0) return failId(id);
    for (int node : nodes)
        if (bindNode(e, id, node)) e.addTerminal(ElemBase::kElectrical, node, Vec3());
    return true;
}

namespace {

// "N; node name node name ...": the node ids and names of N terminals.
bool terminalPairs(const PMCdataAttributes& a, int i, QList<int>& nodes, QStringList& names) {
    QStringList items;
    if (!a.textList(i, items) || items.size() % 2 != 0) return false;
    nodes.clear();
    names.clear();
    for (qsizetype k = 0; k + 1 < items.size(); k += 2) {
        nodes.append(items[k].toInt());
        names.append(items[k + 1]);
    }
    return true;
}

bool modeList(const QString& value, QList<double>& numbers, int& count) {
    const qsizetype semicolon = value.indexOf(QLatin1Char(';'));
    if (semicolon < 0) return false;
    bool ok = false;
    count = value.left(semicolon).trimmed().toInt(&ok);
    if (!ok || count < 0) return false;
    const QStringList items = value.mid(semicolon + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (items.size() != 4 * qsizetype(count)) return false;
    numbers.clear();
    for (const QString& item : items) {
        numbers.append(item.toDouble(&ok));
        if (!ok) return false;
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
            ok = terminalPairs(a, i, mechanical ? mechanicalNodes : electricalNodes, names);
            if (ok)
                e.setTerminalNames(mechanical ? ElemBase::kMechanical : ElemBase::kElectrical,
                                   names);
        } else if (is(n, "mode")) {
            QList<double> numbers;
            int count = 0;
            ok = modeList(a.value(i), numbers, count);
            for (int k = 0; ok && k < count; ++k)
                e.addMode(static_cast<int>(numbers[4 * k]), numbers[4 * k + 1], numbers[4 * k + 2],
                          numbers[4 * k + 3]);
        }
        if (!ok) return false;
    }
    if (id < 0) return failId(id);
    for (int k = 0; k < mechanicalNodes.size(); ++k)
        if (bindNode(e, id, mechanicalNodes[k]))
            e.setTerminalNode(ElemBase::kMechanical, k, mechanicalNodes[k]);
    for (int k = 0; k < electricalNodes.size(); ++k)
        if (bindNode(e, id, electricalNodes[k]))
            e.setTerminalNode(ElemBase::kElectrical, k, electricalNodes[k]);
    return true;
}
