/*
 * Produces the text of a model file from front to back: open, then records, then writeEnd, then
 * finish. beginTag leaves its start tag open so that attribute calls can append to it; the first
 * child or raw line closes it with ">", and endTag closes a childless record with "/>". A record's
 * attributes must therefore all be written before its first child. m_names and m_hasChildren grow
 * and shrink together as the stack of open records. A line that is too long does not stop the
 * writing: it is noted in m_failure, and finish then cancels the save.
 */
#include "design/files/pmc_writer.h"

#include "design/elements/element_documents.h"
#include "design/files/material_database.h"
#include "design/files/model_file_records.h"
#include "design/files/pmc_attributes.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/gvar_manager.h"
#include "design/model/node.h"
#include "design/model/variant_compat.h"

#include <QCoreApplication>

QString modelFileReal(double value) {
    return exactReal(value);
}

bool PMCdataWriter::open(const QString& path, const QString& version) {
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    m_stream.setDevice(&m_file);
    m_stream.setEncoding(QStringConverter::Utf8);
    // Records left open by an earlier use would otherwise indent the new file and take its end
    // tags.
    m_names.clear();
    m_hasChildren.clear();
    m_indent.clear();
    m_stream << "** TYPE=TALV VER=" << version << "\n** \n";
    return true;
}

void PMCdataWriter::writeHeader(bool netlistEdited) {
    beginTag(QStringLiteral("Header"));
    writeInt("netlist", netlistEdited ? 1 : 0);
    endTag(true);
}

void PMCdataWriter::beginTag(const QString& name) {
    // Only the first child closes the parent's start tag and widens the indentation. The flag then
    // stays true, so the second GVar of a GVarGroup adds neither another ">" nor two more blanks.
    if (!m_names.empty() && !m_hasChildren.back()) {
        m_stream << ">\n";
        m_hasChildren.back() = true;
        m_indent += QStringLiteral("  ");
    }
    m_stream << "** " << m_indent << '<' << name;
    // The 4 stands for "** " and "<". For Header at the outermost level this gives 4 + 0 + 6 = 10,
    // and the attribute netlist=1 then adds 10 more.
    m_recordLength = 4 + m_indent.size() + name.size();
    m_names.push_back(name);
    m_hasChildren.push_back(false);
}

void PMCdataWriter::endTag(bool blankLineAfter) {
    // An end tag without an open record is ignored; back() on the empty stacks would be undefined.
    if (m_names.empty()) return;
    if (m_hasChildren.back()) {
        // The blanks added by the first child come off before the line is written, so the end tag
        // lines up with its start tag.
        m_indent.chop(2);
        m_stream << "** " << m_indent << "</" << m_names.back() << ">\n";
    } else {
        m_stream << "/>\n";
    }
    m_names.pop_back();
    m_hasChildren.pop_back();
    // By now m_indent is that of the enclosing record, and the blank line takes that indentation.
    if (blankLineAfter) writeBlankLine();
}

void PMCdataWriter::writeBlankLine() {
    m_stream << "** " << m_indent << '\n';
}

// As the first content of a record, a raw line marks it as a container but leaves m_indent alone,
// while endTag removes two blanks. The caller has to add those blanks before endTag, as
// writeContainerText does.
void PMCdataWriter::writeRawLine(const QString& text) {
    if (!m_names.empty() && !m_hasChildren.back()) {
        m_stream << ">\n";
        m_hasChildren.back() = true;
    }
    m_stream << text << '\n';
    refuseLongLines(text);
}

void PMCdataWriter::refuseLongLines(const QString& text) {
    // The first failure is kept, since it is the one errorString reports.
    if (!m_failure.isEmpty()) return;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        // The text may hold many lines, each measured on its own; one of exactly
        // kModelFileLineLimit characters still passes.
        if (line.size() <= kModelFileLineLimit) continue;
        m_failure = QCoreApplication::translate("PMCdataWriter",
                                                "a line of %1 characters is longer than %2")
                        .arg(line.size())
                        .arg(kModelFileLineLimit);
        return;
    }
}

void PMCdataWriter::writeContainerText(const char* name, const QString& text) {
    QString lines = text;
    // Windows line ends are reduced first, so that the steps below need to look for a single
    // character only.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The reader ends every line it gives back; a final line end here would only add a blank.
    if (lines.endsWith(QLatin1Char('\n'))) lines.chop(1);
    // Each inner line gets its own "** " prefix, and writeContainerText puts the first one on
    // itself. A text of the lines a and b comes out as "** a" and "** b".
    lines.replace(QLatin1Char('\n'), QStringLiteral("\n** "));
    beginTag(QString::fromLatin1(name));
    writeRawLine(QStringLiteral("** ") + lines);
    // The raw lines did not widen the indentation; the end tag stands where the start tag does.
    m_indent += QStringLiteral("  ");
    endTag(false);
}

void PMCdataWriter::writeGlobalParameters() {
    const QList<GVar*> vars = GVarManager::instance()->list(false);
    // Returning before beginTag keeps an empty GVarGroup out of the file.
    if (vars.isEmpty()) return;
    beginTag(QStringLiteral("GVarGroup"));
    for (const GVar* var : vars) {
        beginTag(QStringLiteral("GVar"));
        writeText("name", var->name());
        writeReal("val", var->value());
        endTag(false);
    }
    endTag(false);
}

void PMCdataWriter::writeMaskLayers() {
    const MaskLayerStore* store = maskLayerStore();
    if (!store) return;
    const QList<MaskLayerValues> layers = store->layers();
    if (layers.isEmpty()) return;
    beginTag(QStringLiteral("LayerGroup"));
    for (const MaskLayerValues& layer : layers) {
        beginTag(QStringLiteral("Layer"));
        writeInt("id", layer.id);
        writeText("name", layer.name);
        const Solid* solid = MaterialDatabase::instance()->solidById(layer.materialId);
        // When the database does not know the id, the name kept in the layer is written instead,
        // so saving does not lose it.
        writeText("mat", solid ? solid->name() : layer.missingMaterial);
        // The thickness goes out twice: evaluated as the bare number mthick, and as the quoted
        // text pthick that it was evaluated from.
        writeReal("mthick", GVarManager::instance()->evaluate(layer.thicknessVariable));
        writeText("pthick", layer.thicknessVariable);
        endTag(false);
    }
    endTag(false);
}

void PMCdataWriter::writeNode(const Node& node) {
    beginTag(QStringLiteral("Node"));
    writeInt("id", node.id());
    // A probe of 0 or below is left out, and so is ntype for a node that is neither mechanical nor
    // electrical.
    if (node.probe() > 0) writeInt("probe", node.probe());
    if (node.type() == Node::kMechanical) writeText("ntype", QStringLiteral("P"));
    if (node.type() == Node::kElectrical) writeText("ntype", QStringLiteral("E"));
    writeVec3("pposi", node.position());
    endTag(false);
}

namespace {

// Collects attributes in written order without touching a stream, so the values can be turned into
// records apart from a writer. Texts are escaped as they are added, so whoever writes them must
// only put the quotes around them.
struct AttributeList {
    RecordAttributes items;
    void integer(const char* name, int value) {
        items.append({QLatin1String(name), QString::number(value), false});
    }
    void real(const char* name, double value) {
        items.append({QLatin1String(name), modelFileReal(value), false});
    }
    void text(const char* name, const QString& value) {
        items.append({QLatin1String(name), escapedText(value), true});
    }
};

} // namespace

const char* analysisTag(int kind) {
    static const char* const tags[] = {"AnalyzeAC", "AnalyzeDC", "AnalyzeTRAN"};
    // The kind is the index into the table, so 1 gives AnalyzeDC. The range test runs first
    // because -1 or 3 would read outside the array.
    return kind >= 0 && kind <= 2 ? tags[kind] : nullptr;
}

RecordAttributes analysisAttributes(const AnalysisValues& v) {
    AttributeList out;
    out.integer("valid", v.enabled ? 1 : 0);
    out.text("name", v.name);
    if (v.kind == AnalysisValues::kAC) {
        out.integer("ACtype", v.acType);
        out.integer("np", v.points);
        out.real("sHz", v.start);
        out.real("eHz", v.stop);
    } else if (v.kind == AnalysisValues::kDC) {
        out.text("sname", v.sourceName);
        out.real("s", v.start);
        out.real("e", v.stop);
        out.real("st", v.step);
    } else {
        out.real("st", v.step);
        out.real("s", v.start);
        // A stop of 0 counts as not given. The largest step is written only together with a stop,
        // so stop 0 with a maxStep of 1e-6 leaves just st and s.
        if (v.stop != 0.0) out.real("e", v.stop);
        if (v.stop != 0.0 && v.maxStep != 0.0) out.real("max", v.maxStep);
    }
    const SweepValues& s = v.sweep;
    out.integer("swvalid", s.enabled ? 1 : 0);
    // A disabled sweep leaves swvalid=0 as its only trace; its other values are not saved.
    if (s.enabled) {
        out.integer("swptype", s.paramType);
        // A nonzero paramType names the swept quantity by text; type 0 points to a parameter of an
        // element by numbers.
        if (s.paramType != 0) {
            out.text("swname", s.name);
        } else {
            out.integer("swetype", s.elementType);
            out.integer("sweid", s.elementId);
            out.integer("sweparam", s.paramIndex);
            out.integer("swpid", s.paramId);
        }
        out.integer("swunit", s.unit);
        out.integer("swtype", s.sweepType);
        // The sweep type decides which fields follow: 0 and 1 take a range and a number of points,
        // 2 a range and an increment, 3 a list alone. Type 2 thus writes swstart, swstop and
        // swinc.
        if (s.sweepType >= 0 && s.sweepType <= 2) {
            out.real("swstart", s.start);
            out.real("swstop", s.stop);
        }
        if (s.sweepType == 0 || s.sweepType == 1) out.integer("swnp", s.points);
        if (s.sweepType == 2) out.real("swinc", s.increment);
        if (s.sweepType == 3) out.text("swlist", s.list);
    }
    return out.items;
}

RecordAttributes optionAttributes(const OptionValues& v) {
    AttributeList out;
    out.integer("default", v.useDefaults ? 1 : 0);
    // With the defaults in use, the individual values are dropped from the record.
    if (!v.useDefaults) {
        const char* names[] = {"vntol", "abstol", "tdtol", "adtol", "tvtol",
                               "avtol", "reltol", "itl1",  "itl2",  "itl4"};
        // Names and values are paired by position, so the table must keep the order of v.values.
        // The itl entries go out in the real form like the rest.
        for (int i = 0; i < 10; ++i)
            out.real(names[i], v.values[i]);
        out.integer("method", v.method);
    }
    return out.items;
}

RecordAttributes outputAttributes(const OutputValues& v) {
    AttributeList out;
    out.integer("elemtype", v.elementType);
    out.text("paramname", v.paramName);
    // An ARBITRARY output is described by its paramname alone and gets no element or parameter
    // numbers.
    if (v.elementType != ElemType::ARBITRARY) {
        out.integer("elemid", v.elementId);
        out.integer("paramtype", v.paramType);
        out.integer("paramid", v.paramId);
    }
    return out.items;
}

void PMCdataWriter::writeAttributes(const RecordAttributes& attributes) {
    for (const RecordAttribute& a : attributes) {
        const QByteArray name = a.name.toLatin1();
        // A quoted value was escaped when it was collected; writeText would escape it a second
        // time.
        if (a.quoted)
            writeEscaped(name.constData(), a.value);
        else
            attribute(name.constData(), a.value);
    }
}

void PMCdataWriter::writeAnalysis(const Analyze& analysis) {
    const AnalysisFileRecords* records = analysisFileRecords();
    if (!records) return;
    const AnalysisValues v = records->values(analysis);
    const char* tag = analysisTag(v.kind);
    // An unknown kind is passed over before beginTag, so no half-written record stays open.
    if (!tag) return;
    beginTag(QString::fromLatin1(tag));
    writeAttributes(analysisAttributes(v));
    endTag(false);
}

void PMCdataWriter::writeOptions(const SimOptions* options) {
    const AnalysisFileRecords* records = analysisFileRecords();
    if (!options || !records) return;
    beginTag(QStringLiteral("Options"));
    writeAttributes(optionAttributes(records->values(*options)));
    endTag(false);
}

void PMCdataWriter::writeOutputs(const SaveDataList* outputs) {
    const AnalysisFileRecords* records = analysisFileRecords();
    // The count is tested before the group is opened, so a list without outputs writes no empty
    // SDataGroup.
    if (!outputs || !records || records->outputCount(*outputs) == 0) return;
    beginTag(QStringLiteral("SDataGroup"));
    for (int i = 0; i < records->outputCount(*outputs); ++i) {
        beginTag(QStringLiteral("SData"));
        writeAttributes(outputAttributes(records->output(*outputs, i)));
        endTag(false);
    }
    endTag(false);
}

void PMCdataWriter::writeEnd(const QString& netlistText) {
    // Open records are not closed here, so each beginTag must have had its endTag by now.
    m_stream << "** END\n";
    if (netlistText.isEmpty()) return;
    m_stream << netlistText;
    // The netlist is written as it stands, without "** " prefixes, but its lines are held to the
    // same length limit.
    refuseLongLines(netlistText);
    // The reader ends every line it gives back, so a text read from a file already ends in one;
    // another would add an empty line at every save.
    if (!netlistText.endsWith(QLatin1Char('\n'))) m_stream << '\n';
}

bool PMCdataWriter::finish() {
    // Text still in the stream's buffer has not reached the file. Without the flush, a write error
    // could go unseen by the status test below.
    m_stream.flush();
    if (!m_failure.isEmpty()) {
        // After cancelWriting, commit discards the temporary file and leaves the target alone.
        m_file.cancelWriting();
        m_file.commit();
        return false;
    }
    if (m_stream.status() != QTextStream::Ok) {
        // The reason of the refused write, before the cancelled commit replaces it.
        m_failure = m_file.errorString();
        m_file.cancelWriting();
        m_file.commit();
        return false;
    }
    if (m_file.commit()) return true;
    m_failure = m_file.errorString();
    return false;
}

QString PMCdataWriter::errorString() const {
    // A refused open sets no m_failure, so the file's own message answers for it.
    return m_failure.isEmpty() ? m_file.errorString() : m_failure;
}

void PMCdataWriter::attribute(const char* name, const QString& value) {
    m_stream << ' ' << name << '=' << value;
    // The 2 counts the blank and the equals sign. value arrives in its final form, so its quotes
    // and escapes count too; the closing "/>" is not counted but fits in the 64 characters held
    // back below.
    m_recordLength += 2 + qsizetype(qstrlen(name)) + value.size();
    // A line the reader refuses would make a file that does not open again.
    if (m_recordLength > kModelFileLineLimit - 64 && m_failure.isEmpty())
        m_failure = QCoreApplication::translate("PMCdataWriter",
                                                "the record <%1> is longer than %2 characters")
                        .arg(m_names.empty() ? QString() : m_names.back())
                        .arg(kModelFileLineLimit);
}

void PMCdataWriter::writeInt(const char* name, int value) {
    attribute(name, QString::number(value));
}

void PMCdataWriter::writeIntPair(const char* name, int a, int b) {
    // The comma makes this a list, hence the quotes: 3 and 7 give "3,7" as one value.
    attribute(name, QStringLiteral("\"%1,%2\"").arg(a).arg(b));
}

void PMCdataWriter::writeReal(const char* name, double value) {
    attribute(name, modelFileReal(value));
}

void PMCdataWriter::writeVec3(const char* name, const Vec3& value) {
    attribute(name,
              QStringLiteral("\"%1,%2,%3\"")
                  .arg(modelFileReal(value.x), modelFileReal(value.y), modelFileReal(value.z)));
}

void PMCdataWriter::writeText(const char* name, const QString& value) {
    writeEscaped(name, escapedText(value));
}

void PMCdataWriter::writeEscaped(const char* name, const QString& escaped) {
    attribute(name, QLatin1Char('"') + escaped + QLatin1Char('"'));
}

void PMCdataWriter::writeItems(const char* name, const QStringList& items) {
    QStringList escaped;
    for (const QString& item : items)
        escaped.append(escapedListItem(item));
    // The separating commas are added after each item was escaped, and the result bypasses
    // writeText, which would escape the whole again.
    writeEscaped(name, escaped.join(QLatin1Char(',')));
}

namespace {

QString paramForm(const QVariant& value, bool asText) {
    return asText ? variantText(value)
                  : modelFileReal(GVarManager::instance()->evaluateValue(value));
}

} // namespace

void PMCdataWriter::writeParam(const char* name, const QVariant& value, bool asText) {
    if (asText)
        writeText(name, variantText(value));
    else
        writeReal(name, GVarManager::instance()->evaluateValue(value));
}

void PMCdataWriter::writeParams(const char* name, const QList<QVariant>& values, bool asText) {
    QStringList items;
    for (const QVariant& value : values)
        items.append(paramForm(value, asText));
    // Evaluated numbers are quoted here too, since they form a list; a single evaluated value from
    // writeParam stays bare.
    writeItems(name, items);
}

void PMCdataWriter::writeTextList(const char* name, const QStringList& items) {
    if (items.isEmpty()) return;
    writeItems(name, items);
}

void PMCdataWriter::writeIntList(const char* name, const QList<int>& items) {
    if (items.isEmpty()) return;
    // A single number is written bare, with no quotes; for mnode this also means no count in
    // front.
    if (items.size() == 1) {
        writeInt(name, items.first());
        return;
    }
    QStringList texts;
    for (int item : items)
        texts.append(QString::number(item));
    // The nodes 4, 5 and 6 become "3;4 5 6" under mnode, while another name gets "4,5,6".
    if (qstrcmp(name, "mnode") == 0)
        writeText(name, QStringLiteral("%1;").arg(items.size()) + texts.join(QLatin1Char(' ')));
    else
        writeText(name, texts.join(QLatin1Char(',')));
}

void PMCdataWriter::writeRealList(const char* name, const QList<double>& items) {
    if (items.isEmpty()) return;
    if (items.size() == 1) {
        writeReal(name, items.first());
        return;
    }
    QStringList texts;
    for (double item : items)
        texts.append(modelFileReal(item));
    writeText(name, texts.join(QLatin1Char(',')));
}

void PMCdataWriter::writeParamList(const char* name, const QList<QVariant>& items, bool asText) {
    if (items.isEmpty()) return;
    // A single item takes the form of a plain parameter: quoted as text, bare when evaluated. From
    // two items on, both forms become one quoted list.
    if (items.size() == 1) {
        writeParam(name, items.first(), asText);
        return;
    }
    writeParams(name, items, asText);
}

void PMCdataWriter::writeMaterials(const ElemBase& element) {
    QStringList names;
    bool any = false;
    const ElemManager* manager = documentManager(element.documentId());
    for (int i = 0; i < element.layerCount(); ++i) {
        QString name;
        // A layer id of 0 or above means the layer sits on a mask layer, which carries the
        // material itself, so the name stays empty here.
        if (element.layerId(i) < 0) {
            if (const Solid* solid = MaterialDatabase::instance()->solidById(element.material(i)))
                name = solid->name();
            else if (manager)
                // A material the database lacked when the file was read keeps its name.
                name = manager->missingMaterial(element.type(), element.id(), i);
        }
        any = any || !name.isEmpty();
        // Empty names are appended as well, because the position in the list is the layer's index.
        // With a mask layer between two materials, the middle one of the three items is empty.
        names.append(name);
    }
    if (!any) return;
    // A single name is still quoted: it is a text.
    writeItems("mat", names);
}

void PMCdataWriter::writeLayerId(const ElemBase& element) {
    // The count is tested first, so layer 0 is asked for only when the element has one.
    if (element.layerCount() > 0 && element.layerId(0) >= 0)
        writeInt("layerid", element.layerId(0));
}

// The values are handed over unevaluated, so the same list can go to writeParams once as texts and
// once as numbers.
QList<QVariant> PMCdataWriter::params(const ElemBase& element,
                                      std::initializer_list<int> indexes) const {
    QList<QVariant> values;
    for (int i : indexes)
        values.append(element.param(i));
    return values;
}
