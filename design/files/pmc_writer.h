#pragma once

#include "design/files/pmc_attributes.h"
#include "design/model/model_file_format.h"
#include "design/model/vec3.h"

#include <QList>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>
#include <QVariant>

#include <vector>

struct AnalysisValues;
struct OptionValues;
struct OutputValues;

class Accel;
class Anchor;
class Beam;
class Cap;
class CircFrame;
class CircRPlate;
class Comb;
class Damper;
class EPlate;
class Force;
class Gap;
class Gnd;
class LBeam;
class LoadDirection;
class Macromodel;
class PResistor;
class Pressure;
class RectFrame;
class RectRPlate;
class Res;
class RPlate;
class Source;
class SubCircuit;
class Vsrc;
class Wire;

// Writes one model file: the header line, the tag block of nested records ("** " lines,
// indented two blanks per open container) and, after "** END", the netlist text. A record's
// attributes are written into its open start tag; a record that gets children becomes a
// container. Reals are written in the general form with every digit they need, texts quoted.
class PMCdataWriter : public ModelFileWriter {
public:
    PMCdataWriter() = default;

    bool open(const QString& path, const QString& version) override;
    void writeHeader(bool netlistEdited) override;
    void beginTag(const QString& name) override;
    void endTag() override { endTag(false); }
    void endTag(bool blankLineAfter);
    void writeSeparator() override { writeBlankLine(); }
    void writeBlankLine();
    // One line inside a container, without indentation.
    void writeRawLine(const QString& text);
    void writeGlobalParameters() override;
    void writeMaskLayers() override;
    void writeNode(const Node& node) override;
    void writeElement(const ElemBase& element) override;
    void writeAnalysis(const Analyze& analysis) override;
    void writeOptions(const SimOptions* options) override;
    void writeOutputs(const SaveDataList* outputs) override;
    void writeEnd(const QString& netlistText) override;
    bool finish() override;
    QString errorString() const override;

    // Attribute writers: " name=value" into the open start tag.
    void writeInt(const char* name, int value);
    void writeIntPair(const char* name, int a, int b);
    void writeReal(const char* name, double value);
    void writeVec3(const char* name, const Vec3& value);
    void writeText(const char* name, const QString& value);
    // A quoted value whose texts are escaped already (escapedText, escapedListItem).
    void writeEscaped(const char* name, const QString& escaped);
    // A text list in the comma syntax, each item escaped.
    void writeItems(const char* name, const QStringList& items);
    // A parameter as its stored text (quoted) or evaluated (bare real).
    void writeParam(const char* name, const QVariant& value, bool asText);
    void writeParams(const char* name, const QList<QVariant>& values, bool asText);
    void writeTextList(const char* name, const QStringList& items);
    // mnode uses the counted syntax, every other list the comma syntax.
    void writeIntList(const char* name, const QList<int>& items);
    void writeRealList(const char* name, const QList<double>& items);
    void writeParamList(const char* name, const QList<QVariant>& items, bool asText);
    // "mat": one name per layer, empty for layers with a mask layer or an unknown material;
    // left out when no item holds a name.
    void writeMaterials(const ElemBase& element);
    void writeAttributes(const RecordAttributes& attributes);
    // "layerid" of layer 0, left out when negative.
    void writeLayerId(const ElemBase& element);
    void writeSource(const Source& source);
    // "mdirec" and "mangle" of a force or an acceleration.
    void writeDirection(const LoadDirection& load);
    void writeDamping(const Damper& damper);

    void writeAnchor(const Anchor& anchor);
    void writeBeam(const Beam& beam);
    void writeLBeam(const LBeam& beam);
    void writePResistor(const PResistor& presistor);
    void writeRectRPlate(const RectRPlate& plate);
    void writeCircRPlate(const CircRPlate& plate);
    void writeRectFrame(const RectFrame& frame);
    void writeCircFrame(const CircFrame& frame);
    void writeEPlate(const EPlate& plate);
    void writeComb(const Comb& comb);
    void writeGap(const Gap& gap);
    void writeForce(const Force& force);
    void writePressure(const Pressure& pressure);
    void writeAccel(const Accel& accel);
    void writeCap(const Cap& cap);
    void writeRes(const Res& res);
    void writeVsrc(const Vsrc& vsrc);
    void writeGnd(const Gnd& gnd);
    void writeWire(const Wire& wire);
    void writeSubCircuit(const SubCircuit& subcircuit);
    void writeMacromodel(const Macromodel& macromodel);

    // What a kind's record writer starts with: "id" and "name".
    void writeElementStart(const ElemBase& element);
    // The element's parameters of those indexes, in that order.
    QList<QVariant> params(const ElemBase& element, std::initializer_list<int> indexes) const;

private:
    void attribute(const char* name, const QString& value);
    // Fails the save when a line of the text is longer than the reader takes.
    void refuseLongLines(const QString& text);
    // A stored text as a container of raw lines.
    void writeContainerText(const char* name, const QString& text);
    void writeSymbolBox(const ElemBase& element);
    void writePlateNodes(const RPlate& plate);

    // Written beside the target and put in its place only when complete, so a failed save
    // leaves the previous file as it was.
    QSaveFile m_file;
    QString m_failure;
    // Characters of the record line being written.
    qsizetype m_recordLength = 0;
    QTextStream m_stream;
    std::vector<QString> m_names;
    std::vector<bool> m_hasChildren;
    QString m_indent;
};

// A real of the model file: the general form with the digits that read back to the same double.
QString modelFileReal(double value);

// The attributes of the analysis, option and output records, in written order: what the writer
// writes for the values, and what a reader of the values takes back.
RecordAttributes analysisAttributes(const AnalysisValues& values);
RecordAttributes optionAttributes(const OptionValues& values);
RecordAttributes outputAttributes(const OutputValues& values);
// The tag of an analysis of the kind, null for another kind.
const char* analysisTag(int kind);
