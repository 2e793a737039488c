/*
 * Writes the elements of a model as records, one method per element kind. Control enters at
 * writeElement, which finds the kind by element type and calls its writeRecord hook. The methods
 * open a tag, write the id and usually the name, add the attributes in a fixed order and close the
 * tag. Geometry often goes out twice from the same parameter indices, under an m name with the
 * flag false and a p name with the flag true. Sources, dampers, directions and plate nodes have
 * shared helpers, and waveformParameter searches the same waveform tables in the other direction.
 */
#include "design/files/material_database.h"
#include "design/files/pmc_attributes.h"
#include "design/files/pmc_writer.h"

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
#include "design/model/elem_types.h"
#include "design/model/element_kind.h"
#include "design/model/variant_compat.h"

namespace {

// Attribute names of the waveform values of each source type, in written order, with the
// parameter each one carries.
struct WaveformAttribute {
    const char* name;
    // Index handed to Source::param, which need not match the place in the table: pulsedtime is
    // written fifth but carries parameter 2.
    int param;
};

// The row index is the source type, so the rows must stay in the numbering that Source uses. A
// type outside 0 to kTypeCount - 1 gets the empty list, and writeSource then writes the type
// number alone.
const std::vector<WaveformAttribute>& waveformAttributes(int type) {
    static const std::vector<WaveformAttribute> tables[Source::kTypeCount] = {
        {{"dcmag", 0}},
        {{"acvias", 0}, {"acamp", 1}, {"acphase", 2}},
        {{"sinvias", 0}, {"sinamp", 1}, {"sinfreq", 2}, {"sindtime", 3}, {"sindecay", 4}},
        {{"pulseival", 0},
         {"pulsepval", 1},
         {"pulsertime", 3},
         {"pulseftime", 4},
         {"pulsedtime", 2},
         {"pulsewidth", 5},
         {"pulseperiod", 6}},
        {{"pwlval", 0}},
        {{"sffmoffset", 0}, {"sffmamp", 1}, {"sffmfc", 2}, {"sffmmdi", 3}, {"sffmfs", 4}},
        {{"expival", 0},
         {"exppval", 1},
         {"exptd1", 2},
         {"exptd2", 4},
         {"exptau1", 3},
         {"exptau2", 5}},
        {{"formula", 0}},
    };
    // Static like the tables, because the function returns a reference that has to outlive the
    // call.
    static const std::vector<WaveformAttribute> none;
    return type >= 0 && type < Source::kTypeCount ? tables[type] : none;
}

// Node ids of the terminals of both domains, in flat index order. The records hold no terminal
// names beside these ids, so the order alone tells which node belongs to which terminal.
QList<int> terminalNodes(const ElemBase& element) {
    QList<int> nodes;
    for (int k = 0; k < element.terminalCount(ElemBase::kBothDomains); ++k)
        nodes.append(element.terminalNodeFlat(k));
    return nodes;
}

// Text form of one domain's terminals: the count, a semicolon, then node and name in turn. Two
// terminals on nodes 4 and 7 with the plain names a and b give "2; 4 a 7 b". Names are escaped
// here one by one, which is why the caller passes the result to writeEscaped and not to writeText.
QString terminalList(const Macromodel& macro, int domain) {
    const int n = macro.terminalCount(domain);
    QStringList pairs;
    for (int i = 0; i < n; ++i)
        pairs.append(QStringLiteral("%1 %2")
                         .arg(macro.terminalNode(domain, i))
                         .arg(escapedListItem(macro.terminalName(domain, i), true)));
    return QStringLiteral("%1; ").arg(n) + pairs.join(QLatin1Char(' '));
}

} // namespace

// Source-waveform attribute name -> (type, parameter); used by the reader too.
bool waveformParameter(const QString& name, int& type, int& param) {
    // The search goes by name alone, which works because no attribute name stands in two rows. For
    // example "pulsedtime" is found in row 3 and yields type 3 and parameter 2. A new waveform
    // attribute must keep the names distinct, or the earlier row would win.
    for (int t = 0; t < Source::kTypeCount; ++t) {
        for (const WaveformAttribute& a : waveformAttributes(t)) {
            if (name != QLatin1String(a.name)) continue;
            type = t;
            param = a.param;
            return true;
        }
    }
    // On a miss type and param still hold what the caller put there.
    return false;
}

// A type without a registered kind, or a kind without a writeRecord hook, leaves no trace in the
// file and raises no error here.
void PMCdataWriter::writeElement(const ElemBase& e) {
    const ElementKind* kind = elementKind(e.type());
    if (kind && kind->writeRecord) kind->writeRecord(*this, e);
}

void PMCdataWriter::writeElementStart(const ElemBase& element) {
    writeInt("id", element.id());
    writeText("name", element.name());
}

// Takes the box from the element's own accessors and not from parameter indices, so it also serves
// elements whose parameters hold no position, such as those that write just a value or a source.
void PMCdataWriter::writeSymbolBox(const ElemBase& element) {
    writeVec3("mcent", element.position());
    writeVec3("msize", element.size());
    writeVec3("mrot", element.rotation());
}

// The direction goes out in two forms, as a vector and as the two angles derived from the load,
// joined as "phi,theta" in one attribute.
void PMCdataWriter::writeDirection(const LoadDirection& load) {
    writeVec3("mdirec", load.direction());
    double phi = 0.0;
    double theta = 0.0;
    load.angles(phi, theta);
    writeText("mangle", modelFileReal(phi) + QLatin1Char(',') + modelFileReal(theta));
}

// The type number comes first, then the attributes of that waveform alone. A sine source, row 2,
// gets sinvias to sindecay from parameters 0 to 4.
void PMCdataWriter::writeSource(const Source& source) {
    writeInt("type", source.sourceType());
    for (const WaveformAttribute& a : waveformAttributes(source.sourceType()))
        writeParam(a.name, source.param(a.param), true);
}

// Damping has two exclusive forms. With valid coefficients the record holds rf and kf for all
// slots and ends there; otherwise it holds the air gaps and the pressure. The two valid flags are
// written in both cases. A gas id that the database does not know leaves the gas attribute out.
void PMCdataWriter::writeDamping(const Damper& damper) {
    if (const Gas* gas = MaterialDatabase::instance()->gasById(damper.gas()))
        writeText("gas", gas->name());
    writeInt("viscosvalid", damper.viscosValid() ? 1 : 0);
    writeInt("dampcoefvalid", damper.dampCoefValid() ? 1 : 0);
    if (damper.dampCoefValid()) {
        QList<QVariant> rf;
        QList<QVariant> kf;
        for (int i = 0; i < Damper::kSlots; ++i) {
            rf.append(damper.rf(i));
            kf.append(damper.kf(i));
        }
        writeParams("rf", rf, true);
        writeParams("kf", kf, true);
        return;
    }
    QList<QVariant> gaps;
    // A gap of -1 marks a slot without a value and is skipped, so the list may be shorter than
    // kSlots, down to empty.
    for (int i = 0; i < Damper::kSlots; ++i)
        if (!paramValuesEqual(damper.airGap(i), QVariant(-1.0))) gaps.append(damper.airGap(i));
    writeParamList("airgap", gaps, true);
    writeText("pressure", variantText(damper.pressure()));
}

// Parameters 0 to 2 are the center and 3 to 5 the size, each written in both forms. The rotation
// comes from the element itself and has no p counterpart here. The node list is named mnode, where
// most other elements use cnode.
void PMCdataWriter::writeAnchor(const Anchor& a) {
    beginTag(QStringLiteral("Anchor"));
    writeElementStart(a);
    writeLayerId(a);
    writeParams("mcent", params(a, {0, 1, 2}), false);
    writeParams("msize", params(a, {3, 4, 5}), false);
    writeVec3("mrot", a.rotation());
    writeParams("pcent", params(a, {0, 1, 2}), true);
    writeParams("psize", params(a, {3, 4, 5}), true);
    writeInt("advalid", a.autoDivValid() ? 1 : 0);
    writeIntList("mnode", terminalNodes(a));
    endTag(false);
}

// Parameter layout: 0 to 2 start point, 3 to 5 end point, 7 width, 8 thickness, 9 and 10 taper, 11
// rotation, 12 tconst. The width goes out as mwidth and again as pwidth, and the points likewise.
// Changing an index here has to go along with the parameter order in Beam.
void PMCdataWriter::writeBeam(const Beam& b) {
    beginTag(QStringLiteral("Beam"));
    writeElementStart(b);
    writeLayerId(b);
    writeParam("mwidth", b.param(7), false);
    writeParams("mposis", params(b, {0, 1, 2}), false);
    writeParams("mposie", params(b, {3, 4, 5}), false);
    writeParam("pwidth", b.param(7), true);
    writeParams("taper", params(b, {9, 10}), true);
    writeMaterials(b);
    writeParam("pthick", b.param(8), true);
    writeParams("pposis", params(b, {0, 1, 2}), true);
    writeParams("pposie", params(b, {3, 4, 5}), true);
    writeParam("rotate", b.param(11), true);
    writeParam("tconst", b.param(12), true);
    writeInt("type", b.beamType());
    writeDamping(b.damperRef());
    writeIntPair("cnode", b.terminalNodeFlat(0), b.terminalNodeFlat(1));
    endTag(false);
}

// Width, thickness, sidewall angle and poling direction are lists with one entry per layer, taken
// from layer accessors. Just the end points, rotation and tconst come from parameters, and the
// numbering differs from Beam: index 7 is the rotation here but the width there. The beam type is
// written as "level", not "type".
void PMCdataWriter::writeLBeam(const LBeam& b) {
    beginTag(QStringLiteral("LBeam"));
    writeElementStart(b);
    const int layers = b.layerCount();
    writeInt("numlayer", layers);
    // A single layer uses the same layer attribute as the other elements. With several, the ids
    // are joined by commas and a negative id leaves its place empty, so that positions still match
    // the per-layer lists: ids 3, -1 and 5 give "3,,5". With no layer neither form is written.
    if (layers == 1) {
        writeLayerId(b);
    } else if (layers > 1) {
        QStringList ids;
        for (int i = 0; i < layers; ++i)
            ids.append(b.layerId(i) < 0 ? QString() : QString::number(b.layerId(i)));
        writeText("layerid", ids.join(QLatin1Char(',')));
    }
    QList<QVariant> widths;
    QList<QVariant> thicknesses;
    QList<QVariant> angles;
    QList<QVariant> poling;
    for (int i = 0; i < layers; ++i) {
        widths.append(b.layerWidth(i));
        thicknesses.append(b.layerThickness(i));
        angles.append(b.layerSidewallAngle(i));
        poling.append(QString::number(b.layerPolingDir(i)));
    }
    writeParamList("mwidth", widths, false);
    writeParams("mposis", params(b, {0, 1, 2}), false);
    writeParams("mposie", params(b, {3, 4, 5}), false);
    writeParamList("pwidth", widths, true);
    writeParamList("taper", angles, true);
    writeMaterials(b);
    writeParamList("pthick", thicknesses, true);
    writeParamList("ppdir", poling, true);
    writeParams("pposis", params(b, {0, 1, 2}), true);
    writeParams("pposie", params(b, {3, 4, 5}), true);
    writeParam("rotate", b.param(7), true);
    writeParam("tconst", b.param(8), true);
    writeInt("level", b.beamType());
    // The damper may be null here, and the record then carries no damping attributes at all.
    if (const Damper* damper = const_cast<LBeam&>(b).damper()) writeDamping(*damper);
    writeIntList("cnode", terminalNodes(b));
    endTag(false);
}

// Sizes are written from parameters 2, 1, 0, in reverse of their index order, in both forms. The
// target names the surface's element by type and id.
void PMCdataWriter::writePResistor(const PResistor& r) {
    beginTag(QStringLiteral("PResistor"));
    writeElementStart(r);
    writeLayerId(r);
    writeIntPair("target", r.surface().elementType, r.surface().elementId);
    writeParams("msize", params(r, {2, 1, 0}), false);
    // The end points are computed by the element, since its parameters hold just two position
    // values (3 and 4) and a direction (5), not two points in space.
    Vec3 start, end;
    r.endPoints(start, end);
    writeVec3("mposis", start);
    writeVec3("mposie", end);
    writeParams("psize", params(r, {2, 1, 0}), true);
    writeParams("pposis", params(r, {3, 4}), true);
    writeParam("dir", r.param(5), true);
    writeMaterials(r);
    writeIntPair("cnode", r.terminalNodeFlat(0), r.terminalNodeFlat(1));
    endTag(false);
}

// Node positions are flattened to x, y, z triples, so four nodes make twelve numbers. The cnode
// list runs over terminals and not over plate nodes, so the two lists need not have the same
// length.
void PMCdataWriter::writePlateNodes(const RPlate& plate) {
    QList<double> positions;
    for (int k = 0; k < plate.nodeCount(); ++k) {
        const Vec3 p = plate.nodePosition(k);
        positions << p.x << p.y << p.z;
    }
    writeRealList("posinode", positions);
    writeIntList("cnode", terminalNodes(plate));
}

// Parameter layout: 0 to 2 center, 3 to 5 size, 6 to 8 rotation, 9 and 10 pehnum, 11 and 12
// pehsize, 13 and 14 pehoffset. The m values come from the element's accessors, the p values from
// the parameters.
void PMCdataWriter::writeRectRPlate(const RectRPlate& p) {
    beginTag(QStringLiteral("RectRPlate"));
    writeElementStart(p);
    writeLayerId(p);
    writeVec3("mcent", p.position());
    writeVec3("msize", p.size());
    writeVec3("mrot", p.rotation());
    writeParams("pcent", params(p, {0, 1, 2}), true);
    writeParams("psize", params(p, {3, 4, 5}), true);
    writeParams("prot", params(p, {6, 7, 8}), true);
    writeParams("pehsize", params(p, {11, 12}), true);
    writeParams("pehnum", params(p, {9, 10}), true);
    writeParams("pehoffset", params(p, {13, 14}), true);
    writeMaterials(p);
    // Dereferenced without a null test, so a plate must own a damper by the time it is written;
    // writeLBeam treats its damper as optional instead.
    writeDamping(*const_cast<RectRPlate&>(p).damper());
    writePlateNodes(p);
    endTag(false);
}

// The size has two parameters here against three in RectRPlate, so the indices after it are all
// one lower: the rotation starts at 5 and pehoffset at 12. The msize values are taken from
// parameters 3 and 4.
void PMCdataWriter::writeCircRPlate(const CircRPlate& p) {
    beginTag(QStringLiteral("CircRPlate"));
    writeElementStart(p);
    writeLayerId(p);
    writeVec3("mcent", p.position());
    writeParams("msize", params(p, {3, 4}), false);
    writeVec3("mrot", p.rotation());
    writeParams("pcent", params(p, {0, 1, 2}), true);
    writeParams("psize", params(p, {3, 4}), true);
    writeParams("prot", params(p, {5, 6, 7}), true);
    writeParams("pehsize", params(p, {10, 11}), true);
    writeParams("pehnum", params(p, {8, 9}), true);
    writeParams("pehoffset", params(p, {12, 13}), true);
    writeMaterials(p);
    writeDamping(*const_cast<CircRPlate&>(p).damper());
    writePlateNodes(p);
    endTag(false);
}

// The size order is 3, 4, 6, 7, 5: parameter 5 goes last. Both msize and psize use this order, so
// that the same place means the same quantity in either list.
void PMCdataWriter::writeRectFrame(const RectFrame& p) {
    beginTag(QStringLiteral("RectFrame"));
    writeElementStart(p);
    writeLayerId(p);
    writeVec3("mcent", p.position());
    writeParams("msize", params(p, {3, 4, 6, 7, 5}), false);
    writeVec3("mrot", p.rotation());
    writeParams("pcent", params(p, {0, 1, 2}), true);
    writeParams("psize", params(p, {3, 4, 6, 7, 5}), true);
    writeParams("prot", params(p, {8, 9, 10}), true);
    writeMaterials(p);
    writeDamping(*const_cast<RectFrame&>(p).damper());
    writePlateNodes(p);
    endTag(false);
}

void PMCdataWriter::writeCircFrame(const CircFrame& p) {
    beginTag(QStringLiteral("CircFrame"));
    writeElementStart(p);
    writeLayerId(p);
    writeVec3("mcent", p.position());
    writeParams("msize", params(p, {3, 4, 5}), false);
    writeVec3("mrot", p.rotation());
    writeParams("pcent", params(p, {0, 1, 2}), true);
    writeParams("psize", params(p, {3, 4, 5}), true);
    writeParams("prot", params(p, {6, 7, 8}), true);
    writeMaterials(p);
    writeDamping(*const_cast<CircFrame&>(p).damper());
    writePlateNodes(p);
    endTag(false);
}

// The tag is RectEPlate, which differs from the class name; the file tag of the kind has to match
// it for the record to be found on reading. No node positions are written, just the terminal
// nodes.
void PMCdataWriter::writeEPlate(const EPlate& p) {
    beginTag(QStringLiteral("RectEPlate"));
    writeElementStart(p);
    writeLayerId(p);
    writeSymbolBox(p);
    writeParams("pcent", params(p, {0, 1, 2}), true);
    writeParams("psize", params(p, {3, 4, 5}), true);
    writeParams("prot", params(p, {6, 7, 8}), true);
    writeMaterials(p);
    writeDamping(*const_cast<EPlate&>(p).damper());
    writeIntList("cnode", terminalNodes(p));
    endTag(false);
}

// The parameters are not written in index order: position and rotation, 13 to 18, come first, then
// the finger and base values from 0 to 12. Each index from 0 to 18 appears once. The box size has
// no p form.
void PMCdataWriter::writeComb(const Comb& c) {
    beginTag(QStringLiteral("Comb"));
    writeElementStart(c);
    writeLayerId(c);
    writeSymbolBox(c);
    writeParams("pcent", params(c, {13, 14, 15}), true);
    writeParams("prot", params(c, {16, 17, 18}), true);
    writeParams("pteethth", params(c, {5, 6}), true);
    writeParam("pteethw", c.param(3), true);
    writeParam("pteethlen", c.param(4), true);
    writeParams("pgap", params(c, {1, 2}), true);
    writeParam("pinitov", c.param(0), true);
    writeParam("pinitshift", c.param(12), true);
    writeParam("pteethnum", c.param(7), true);
    writeParams("pbasew", params(c, {8, 9}), true);
    writeParams("pbaselen", params(c, {10, 11}), true);
    writeText("relperm", variantText(c.relPerm()));
    writeInt("fringevalid", c.fringeValid() ? 1 : 0);
    writeMaterials(c);
    writeDamping(*const_cast<Comb&>(c).damper());
    writeIntList("cnode", terminalNodes(c));
    endTag(false);
}

// A gap joins two targets, each written as a pair of element type and id. The level decides where
// the film thicknesses are found and whether a capacitance formula follows.
void PMCdataWriter::writeGap(const Gap& g) {
    beginTag(QStringLiteral("Gap"));
    writeElementStart(g);
    int types[2];
    int ids[2];
    g.targets(types[0], ids[0], types[1], ids[1]);
    writeIntPair("target1", types[0], ids[0]);
    writeIntPair("target2", types[1], ids[1]);
    writeInt("level", g.level());
    writeText("prelperm", variantText(g.relPerm()));
    QStringList films;
    for (int i = 0; i < 2; ++i) {
        const Solid* solid = MaterialDatabase::instance()->solidById(g.filmMaterial(i));
        // An unknown film material is written as SiO2, so that filmmat holds two names in any case
        // and they stay in step with the two thicknesses.
        films.append(solid ? solid->name() : QStringLiteral("SiO2"));
    }
    writeTextList("filmmat", films);
    // The reader takes film thicknesses for every level, plate gaps from parameter 3 on.
    const int first = g.level() == 3 ? 3 : 2;
    // At level 3 these are parameters 3 and 4, at the other levels 2 and 3.
    writeRealList("filmt", {g.paramValue(first), g.paramValue(first + 1)});
    writeText("adhesion", variantText(g.adhesion()));
    if (g.level() == 4) {
        writeInt("vartype", g.varType());
        writeText("capformula", g.capFormula());
    }
    writeIntPair("cnode", g.terminalNodeFlat(0), g.terminalNodeFlat(1));
    endTag(false);
}

void PMCdataWriter::writeForce(const Force& f) {
    beginTag(QStringLiteral("Force"));
    writeElementStart(f);
    writeVec3("mposis", f.applicationPoint());
    writeDirection(f);
    writeSource(f);
    writeInt("cnode", f.terminalNodeFlat(0));
    endTag(false);
}

// The three lists run in parallel: entry i of elemtype, elemid and surftype together describes
// surface i, and numsurf gives their common length. A pressure has no terminal node attribute.
void PMCdataWriter::writePressure(const Pressure& p) {
    beginTag(QStringLiteral("Pressure"));
    writeElementStart(p);
    writeInt("numsurf", p.surfaceCount());
    QList<int> types;
    QList<int> ids;
    QList<int> faces;
    for (int i = 0; i < p.surfaceCount(); ++i) {
        types.append(p.surfaceElementType(i));
        ids.append(p.surfaceElementId(i));
        faces.append(p.surfaceFace(i));
    }
    writeIntList("elemtype", types);
    writeIntList("elemid", ids);
    writeIntList("surftype", faces);
    writeSource(p);
    endTag(false);
}

void PMCdataWriter::writeAccel(const Accel& a) {
    beginTag(QStringLiteral("Accel"));
    writeElementStart(a);
    writeDirection(a);
    writeSource(a);
    endTag(false);
}

// The value is written once, as the text of its parameter, without an evaluated form beside it.
// Res does the same with resval.
void PMCdataWriter::writeCap(const Cap& c) {
    beginTag(QStringLiteral("Cap"));
    writeElementStart(c);
    writeSymbolBox(c);
    writeText("capval", variantText(c.param(0)));
    writeIntPair("cnode", c.terminalNodeFlat(0), c.terminalNodeFlat(1));
    endTag(false);
}

void PMCdataWriter::writeRes(const Res& r) {
    beginTag(QStringLiteral("Res"));
    writeElementStart(r);
    writeSymbolBox(r);
    writeText("resval", variantText(r.param(0)));
    writeIntPair("cnode", r.terminalNodeFlat(0), r.terminalNodeFlat(1));
    endTag(false);
}

void PMCdataWriter::writeVsrc(const Vsrc& v) {
    beginTag(QStringLiteral("Vsrc"));
    writeElementStart(v);
    writeSymbolBox(v);
    writeSource(v);
    writeIntPair("cnode", v.terminalNodeFlat(0), v.terminalNodeFlat(1));
    endTag(false);
}

void PMCdataWriter::writeGnd(const Gnd& g) {
    beginTag(QStringLiteral("Gnd"));
    writeElementStart(g);
    writeSymbolBox(g);
    writeInt("cnode", g.terminalNodeFlat(0));
    endTag(false);
}

// A wire with a negative id is left out of the file. The record has no name, which is why it does
// not use writeElementStart.
void PMCdataWriter::writeWire(const Wire& w) {
    if (w.id() < 0) return;
    beginTag(QStringLiteral("Wire"));
    writeInt("id", w.id());
    writeIntPair("cnode", w.terminalNodeFlat(0), w.terminalNodeFlat(1));
    endTag(false);
}

// The text goes into a container ahead of the record, not into an attribute. The order matters: on
// reading, collected text stays pending just for the record that follows its container. Empty text
// writes no container.
void PMCdataWriter::writeSubCircuit(const SubCircuit& s) {
    if (!s.text().isEmpty()) writeContainerText("SubCircuitCont", s.text());
    beginTag(QStringLiteral("SubCircuit"));
    writeElementStart(s);
    writeSymbolBox(s);
    writeIntList("mnode", terminalNodes(s));
    endTag(false);
}

// As with SubCircuit, the content has to come directly before the record that uses it.
void PMCdataWriter::writeMacromodel(const Macromodel& m) {
    if (!m.content().isEmpty()) writeContainerText("MacromodelCont", m.content());
    beginTag(QStringLiteral("Macromodel"));
    writeElementStart(m);
    writeVec3("mcent", m.position());
    writeVec3("mrot", m.rotation());
    // The size is part of the element; without it a reopened model would change its box.
    writeVec3("msize", m.size());
    writeText("file", m.file());
    writeText("mname", m.modelName());
    // A domain without terminals is skipped, so the record lacks the attribute instead of holding
    // a list with count 0.
    if (m.terminalCount(ElemBase::kMechanical) > 0)
        writeEscaped("mterm", terminalList(m, ElemBase::kMechanical));
    if (m.terminalCount(ElemBase::kElectrical) > 0)
        writeEscaped("eterm", terminalList(m, ElemBase::kElectrical));
    // The modes use the same layout as the terminals: the count, a semicolon, then four values for
    // each mode, namely number, modal mass, eigenfrequency and damping ratio. Two modes therefore
    // give eight values after "2; ".
    if (m.modeCount() > 0) {
        QStringList modes;
        for (int i = 0; i < m.modeCount(); ++i) {
            const Mode mode = m.mode(i);
            modes.append(QStringLiteral("%1 %2 %3 %4")
                             .arg(mode.number)
                             .arg(modelFileReal(mode.modalMass), modelFileReal(mode.eigenfrequency),
                                  modelFileReal(mode.dampingRatio)));
        }
        writeText("mode", QStringLiteral("%1; ").arg(m.modeCount()) + modes.join(QLatin1Char(' ')));
    }
    endTag(false);
}
