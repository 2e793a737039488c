/*
 * Loads a model file into an ElemManager. PMCdataReader checks the header, then takes the lines
 * marked "** ", splits them into tag and attributes and passes them to PMCdataHandler, which
 * builds groups, nodes, layers, analyses and elements. The handler keeps the open groups and the
 * container text between records, so records must arrive in file order. Whatever follows the END
 * line becomes the netlist. Damage stops the read with a message that names the line, while
 * unknown attributes and missing materials become load notes and the read goes on.
 */
#include "design/files/pmc_reader.h"

#include "design/files/material_database.h"
#include "design/files/model_file_records.h"
#include "design/files/pmc_attributes.h"
#include "design/files/pmc_record_fields.h"
#include "design/files/pmc_writer.h"
#include "design/model/elem_group.h"
#include "design/model/elem_manager.h"
#include "design/model/element_kind.h"
#include "design/model/gvar_manager.h"
#include "design/model/node.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <climits>

// A null manager is accepted here, with document id -1; PMCdataReader::read returns early in that
// case, so no record reaches the handler.
PMCdataHandler::PMCdataHandler(ElemManager* manager)
    : m_documentId(manager ? manager->documentId() : -1), m_manager(manager) {
    // Slot 0 of the stack is the root group, the parent of all groups that are opened later.
    m_groupStack.append(manager ? manager->rootGroup() : nullptr);
}

// A missing material is reported as a load note, so it does not stop the read. The line number is
// filled in first and the two names together in one pass, so that a percent sign in a material
// name is not taken for a placeholder.
void PMCdataHandler::noteMissingMaterial(const QString& material, const QString& owner) {
    m_manager->addLoadNote(
        tr("L.%1: the material %2 is not in the material database; %3 keeps the name "
           "and has no material until one is chosen.\n")
            .arg(m_line)
            .arg(material, owner));
}

// Returns false so that a reading function can set its message and leave in one statement. read
// puts the line number in front of it.
bool PMCdataHandler::fail(const char* text) {
    m_message = tr(text);
    return false;
}

bool PMCdataHandler::failId(int id) {
    m_message = tr("invalid id (%1).").arg(id);
    return false;
}

// A kind can be found by its main tag or by one of its other tags, so several spellings lead to
// the same element reader. The comparison is exact, including case; nullptr means that no element
// has this tag.
const ElementKind* PMCdataHandler::kindOfTag(const QString& name) {
    for (const ElementKind* kind : elementKinds()) {
        if (kind->fileTag && name == QLatin1String(kind->fileTag)) return kind;
        for (const char* other : kind->otherFileTags)
            if (other && name == QLatin1String(other)) return kind;
    }
    return nullptr;
}

// Container tags are separate from element tags: they enclose text that belongs to the record
// after them.
const ElementKind* PMCdataHandler::kindOfContainer(const QString& name) {
    for (const ElementKind* kind : elementKinds())
        if (kind->containerTag && name == QLatin1String(kind->containerTag)) return kind;
    return nullptr;
}

// Tells noteUntaken whether a tag belongs to the format at all. LayerGroup and GVarGroup are
// listed although startRecord has no branch for them, since they merely enclose other records. A
// new record tag handled in startRecord has to be added here too, or it would be reported as left
// out.
bool PMCdataHandler::knowsRecord(const QString& name) {
    static const char* const kDocumentTags[] = {
        "ElemGroup", "GVarGroup", "LayerGroup", "SDataGroup", "Header",  "Node",  "GVar",
        "Layer",     "AnalyzeAC", "AnalyzeDC",  "AnalyzeTRAN", "Options", "SData"};
    for (const char* tag : kDocumentTags)
        if (name == QLatin1String(tag)) return true;
    return kindOfTag(name) || kindOfContainer(name);
}

// Sends one opened record to the code that reads it. False stops the whole read. A tag that
// nothing here handles returns true, and noteUntaken then decides whether to report it.
bool PMCdataHandler::startRecord(const QString& name, const PMCdataAttributes& a) {
    const ElementKind* kind = kindOfTag(name);
    // Container text belongs to the record right after its container only.
    if (!kind || !kind->takeText) m_textPending = false;

    // The depth is negative outside all groups, so the first group tag brings it to 0 and stands
    // for the root group that exists already. A tag nested in it reaches depth 1 and creates a new
    // group below the current one.
    if (name == QLatin1String("ElemGroup")) {
        // Deeper nesting is no model a person builds, and every walk of the tree would pay for it.
        if (m_groupDepth + 1 > kModelFileGroupDepthLimit) {
            m_message = tr("the element groups nest deeper than %1 levels.\n")
                            .arg(kModelFileGroupDepthLimit);
            return false;
        }
        ++m_groupDepth;
        if (m_groupDepth == 0)
            m_currentGroup = m_manager->rootGroup();
        else
            // Nested in the enclosing group, so that the model's group tree comes back as saved.
            m_currentGroup = m_manager->addGroup(-1, m_currentGroup);
        // The stack grows just when a new depth is reached. A second group at the same depth
        // overwrites its slot.
        if (m_groupStack.size() <= m_groupDepth) m_groupStack.setSize(m_groupDepth + 1);
        m_groupStack.at(m_groupDepth) = m_currentGroup;
        return true;
    }
    // Installs a fresh output list, which readSData needs before it can add anything. Without
    // analysis support the group and its records are accepted and dropped.
    if (name == QLatin1String("SDataGroup")) {
        const AnalysisFileRecords* records = analysisFileRecords();
        if (!records) return true;
        m_manager->setSaveDataList(records->newOutputList());
        m_haveOutputList = true;
        return true;
    }
    if (name == QLatin1String("Header")) return readHeader(a);
    if (name == QLatin1String("Node")) return readNode(a);
    if (name == QLatin1String("GVar")) return readGVar(a);
    if (name == QLatin1String("Layer")) return readLayer(a);
    if (name == QLatin1String("AnalyzeAC")) return readAnalysis(AnalysisValues::kAC, a);
    if (name == QLatin1String("AnalyzeDC")) return readAnalysis(AnalysisValues::kDC, a);
    if (name == QLatin1String("AnalyzeTRAN")) return readAnalysis(AnalysisValues::kTran, a);
    if (name == QLatin1String("Options")) return readOptions(a);
    if (name == QLatin1String("SData")) return readSData(a);

    // A kind with its own placed-record reader takes precedence over the generic element reader.
    if (kind)
        return kind->readPlacedRecord ? kind->readPlacedRecord(*this, a) : readElement(*kind, a);
    if (kindOfContainer(name)) {
        // Drops text gathered before, so that the container ends up with its own lines alone.
        m_collectedText.clear();
        m_inContainer = true;
        return true;
    }
    return true;
}

// Closes what startRecord opened. For groups it makes the parent current again; for containers it
// releases the text to the next record. Other end tags need no action.
bool PMCdataHandler::endRecord(const QString& name) {
    if (name == QLatin1String("ElemGroup")) {
        // An end tag without its start has nothing to close.
        if (m_groupDepth < 0) return true;
        const int depth = m_groupDepth--;
        // Closing depth 2, for example, makes the group in slot 1 current and cuts the stack to
        // two entries. Closing depth 0 leaves no current group until another group opens.
        if (depth != 0) {
            m_currentGroup = m_groupStack.at(depth - 1);
            m_groupStack.setSize(depth);
        } else {
            m_currentGroup = nullptr;
        }
        return true;
    }
    if (kindOfContainer(name)) {
        // The text stays in m_collectedText, and the pending flag tells the next record that it
        // may take it. startRecord clears the flag if that record's kind takes no text.
        m_inContainer = false;
        m_textPending = true;
    }
    return true;
}

// Lines inside a container get their line breaks back, since read hands them over trimmed. Text
// outside a container is joined without breaks and is discarded when a container starts.
bool PMCdataHandler::appendText(const QString& line) {
    m_collectedText += line;
    if (m_inContainer) m_collectedText += QLatin1Char('\n');
    return true;
}

bool PMCdataHandler::readHeader(const PMCdataAttributes& a) {
    for (int i = 0; i < a.count(); ++i) {
        if (a.name(i) != QLatin1String("netlist")) continue;
        int value = 0;
        // A false without a message of the handler's own is enough: read then builds the message
        // from the refusal stored in the attribute list.
        if (!a.toInt(i, value)) return false;
        m_manager->setNetlistEdited(value != 0);
    }
    return true;
}

// The attributes may come in any order, so the id is checked after the loop. An absent id stays at
// -1 and is refused like a negative one.
bool PMCdataHandler::readNode(const PMCdataAttributes& a) {
    int id = -1;
    // Values gather in a local node first, so that a refused record adds nothing to the model.
    Node node(-1);
    for (int i = 0; i < a.count(); ++i) {
        const QString name = a.name(i);
        if (name == QLatin1String("id")) {
            if (!a.toInt(i, id)) return false;
        } else if (name == QLatin1String("probe")) {
            int probe = 0;
            if (!a.toInt(i, probe)) return false;
            node.setProbe(probe);
        } else if (name == QLatin1String("ntype")) {
            // The writer writes these two only; any other letter would be dropped at the next save.
            if (a.value(i) == QLatin1String("P"))
                node.setType(Node::kMechanical);
            else if (a.value(i) == QLatin1String("E"))
                node.setType(Node::kElectrical);
            else
                return a.refuse(i, tr("is neither P nor E"));
        } else if (name == QLatin1String("pposi")) {
            Vec3 position;
            if (!record_fields::vec3(a, i, position)) return false;
            node.setPosition(position);
        }
    }
    // A repeated id would give two nodes one name in the netlist.
    if (id < 0 || m_manager->findNode(id)) {
        m_message = tr("invalid id (%1)").arg(id);
        return false;
    }
    Node* live = m_manager->addNode(id);
    if (!live) return false;
    *live = node;
    return true;
}

// Variables go into the shared GVarManager instance, not into the element manager. An absent name
// or value is passed on as an empty string, and the manager's own error text becomes part of the
// message.
bool PMCdataHandler::readGVar(const PMCdataAttributes& a) {
    QString name;
    QString value;
    for (int i = 0; i < a.count(); ++i) {
        if (a.name(i) == QLatin1String("name")) a.text(i, name);
        if (a.name(i) == QLatin1String("val")) a.text(i, value);
    }
    QString error;
    if (GVarManager::instance()->add(name, value, error)) return true;
    // The parameter's own words, with the attributes they are about.
    m_message = tr("<GVar name=\"%1\" val=\"%2\">: %3")
                    .arg(quotedPrefix(name), quotedPrefix(value), error.trimmed());
    return false;
}

// The thickness is kept as text, because it is a parameter that may be more than a plain number.
// Layers go into the mask layer store; without a store the attributes are still checked and the
// record is accepted.
bool PMCdataHandler::readLayer(const PMCdataAttributes& a) {
    int id = -1;
    QString name;
    QString material;
    QString thickness;
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        if (n == QLatin1String("id") && !a.toInt(i, id)) return false;
        if (n == QLatin1String("name")) a.text(i, name);
        if (n == QLatin1String("mat")) a.text(i, material);
        if (n == QLatin1String("pthick")) a.text(i, thickness);
        // Parsed just to check it: text that is no number refuses the record, while a good value
        // is dropped.
        double derived = 0.0;
        // The thickness the writer evaluates beside its parameter: the reader takes the parameter.
        if (n == QLatin1String("mthick") && !a.toDouble(i, derived)) return false;
    }
    MaskLayerStore* store = maskLayerStore();
    if (!store) return true;
    const Solid* solid = MaterialDatabase::instance()->solidByName(material);
    // A material the database lacks is not replaced by another: the layer keeps its name.
    const bool missing = !solid && !material.isEmpty();
    // The material id is the solid's own if found, -1 for a name the database lacks, and 0 if the
    // record names no material and none was found. The name is handed over in the -1 case alone.
    // The load note is made just for a layer that the store accepted.
    if (store->add(name, solid ? solid->id() : missing ? -1 : 0, id, thickness,
                   missing ? material : QString()) &&
        missing)
        noteMissingMaterial(material, tr("the mask layer %1").arg(name));
    return true;
}

namespace {

// The order is that of OptionValues::values: entry k names values[k]. The loop in optionValues
// runs over ten entries, so a change in length has to be made there as well.
const char* const kOptionNames[] = {"vntol", "abstol", "tdtol", "adtol", "tvtol",
                                    "avtol", "reltol", "itl1",  "itl2",  "itl4"};

// Reads one sweep attribute into s. A name that is not listed returns true with nothing changed
// and the attribute untouched, so that noteUntaken can report it; false means a number that could
// not be read.
bool readSweep(SweepValues& s, const PMCdataAttributes& a, int i) {
    const QString n = a.name(i);
    auto integer = [&](int& out) { return a.toInt(i, out); };
    auto real = [&](double& out) { return a.toDouble(i, out); };
    bool ok = true;
    if (n == QLatin1String("swvalid")) {
        int v = 0;
        ok = integer(v);
        // Just the value 1 switches the sweep on; other numbers leave it off.
        s.enabled = v == 1;
    } else if (n == QLatin1String("swptype")) {
        ok = integer(s.paramType);
        // Parameter types above 2 fall back to 0.
        if (s.paramType > 2) s.paramType = 0;
    } else if (n == QLatin1String("swetype")) {
        ok = integer(s.elementType);
    } else if (n == QLatin1String("sweid")) {
        ok = integer(s.elementId);
    } else if (n == QLatin1String("sweparam")) {
        ok = integer(s.paramIndex);
    } else if (n == QLatin1String("swpid")) {
        ok = integer(s.paramId);
    } else if (n == QLatin1String("swunit")) {
        ok = integer(s.unit);
    } else if (n == QLatin1String("swtype")) {
        ok = integer(s.sweepType);
    } else if (n == QLatin1String("swnp")) {
        ok = integer(s.points);
    } else if (n == QLatin1String("swname")) {
        a.text(i, s.name);
    } else if (n == QLatin1String("swlist")) {
        a.text(i, s.list);
    } else if (n == QLatin1String("swstart")) {
        ok = real(s.start);
    } else if (n == QLatin1String("swstop")) {
        ok = real(s.stop);
    } else if (n == QLatin1String("swinc")) {
        ok = real(s.increment);
    }
    // Runs after each attribute, so the order of swname and swptype does not matter. With a name
    // already read, swptype 0 is turned back into 2 at once; type 1 is kept as given.
    if (!s.name.isEmpty() && s.paramType != 1) s.paramType = 2;
    return ok;
}

} // namespace

namespace {

// Parses the attributes of an analysis record into v, which is reset first. It also parses the
// attributes produced for saving, so that readAnalysis can compare both results, and must
// therefore depend on nothing but its arguments.
bool analysisValues(int kind, const PMCdataAttributes& a, AnalysisValues& v) {
    v = AnalysisValues();
    v.kind = kind;
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        bool ok = true;
        if (n == QLatin1String("valid")) {
            int value = 0;
            ok = a.toInt(i, value);
            v.enabled = value == 1;
        } else if (n == QLatin1String("name")) {
            // From here on a name counts just for the kinds that use it: sHz and eHz belong to AC,
            // while s, e and st belong to the other kinds. The same name in the wrong kind falls
            // through to readSweep and stays unread there.
            a.text(i, v.name);
        } else if (kind == AnalysisValues::kAC && n == QLatin1String("ACtype")) {
            ok = a.toInt(i, v.acType);
        } else if (kind == AnalysisValues::kAC && n == QLatin1String("np")) {
            ok = a.toInt(i, v.points);
        } else if (kind == AnalysisValues::kAC && n == QLatin1String("sHz")) {
            ok = a.toDouble(i, v.start);
        } else if (kind == AnalysisValues::kAC && n == QLatin1String("eHz")) {
            ok = a.toDouble(i, v.stop);
        } else if (kind == AnalysisValues::kDC && n == QLatin1String("sname")) {
            a.text(i, v.sourceName);
        } else if (kind != AnalysisValues::kAC && n == QLatin1String("s")) {
            ok = a.toDouble(i, v.start);
        } else if (kind != AnalysisValues::kAC && n == QLatin1String("e")) {
            ok = a.toDouble(i, v.stop);
        } else if (kind != AnalysisValues::kAC && n == QLatin1String("st")) {
            ok = a.toDouble(i, v.step);
        } else if (kind == AnalysisValues::kTran && n == QLatin1String("max")) {
            ok = a.toDouble(i, v.maxStep);
        } else {
            ok = readSweep(v.sweep, a, i);
        }
        if (!ok) return false;
    }
    return true;
}

// Lays the record's values over start, so whatever the record omits keeps the start value.
// Failures are not returned: they stay in the attribute list, and readOptions asks for them
// through refused().
OptionValues optionValues(const OptionValues& start, const PMCdataAttributes& a) {
    OptionValues v = start;
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        if (n == QLatin1String("default")) {
            int value = 0;
            // A bad flag ends the parse at once; the caller sees the refusal and discards the
            // values.
            if (!a.toInt(i, value)) return v;
            v.useDefaults = value != 0;
        } else if (n == QLatin1String("method")) {
            a.toInt(i, v.method);
        } else {
            for (int k = 0; k < 10; ++k)
                if (n == QLatin1String(kOptionNames[k])) a.toDouble(i, v.values[k]);
        }
    }
    return v;
}

// Attributes with other names are passed over here and remain for noteUntaken. The first number
// that cannot be read ends the parse with false.
bool outputValues(const PMCdataAttributes& a, OutputValues& v) {
    v = OutputValues();
    for (int i = 0; i < a.count(); ++i) {
        const QString n = a.name(i);
        bool ok = true;
        if (n == QLatin1String("elemtype")) ok = a.toInt(i, v.elementType);
        if (n == QLatin1String("elemid")) ok = a.toInt(i, v.elementId);
        if (n == QLatin1String("paramtype")) ok = a.toInt(i, v.paramType);
        if (n == QLatin1String("paramid")) ok = a.toInt(i, v.paramId);
        if (n == QLatin1String("paramname")) a.text(i, v.paramName);
        if (!ok) return false;
    }
    return true;
}

// Turns attributes made for saving into the form the parsers take, so that a record can be read
// back without a file.
PMCdataAttributes attributesOf(const RecordAttributes& written) {
    PMCdataAttributes out;
    for (const RecordAttribute& attribute : written)
        out.append(attribute.name, attribute.value);
    return out;
}

} // namespace

// Checks that a record survives a save. The caller writes the values it built, parses them again
// and passes the outcome as same. If they differ, the first attribute that was read but is absent
// from the written record is refused by name.
bool PMCdataHandler::keptBySave(const PMCdataAttributes& a, const RecordAttributes& written,
                                bool same) {
    if (same) return true;
    // A value the record's other values leave out of the file: the save would drop it.
    for (int i = 0; i < a.count(); ++i) {
        // Attributes that no parser took are left out of this check, since leaving them out of the
        // model is noted and not refused.
        if (!a.taken(i)) continue;
        const bool kept = std::any_of(written.begin(), written.end(),
                                      [&](const RecordAttribute& w) { return w.name == a.name(i); });
        if (!kept) return a.refuse(i, tr("does not go with the record's other values, so a save "
                                         "would drop it"));
    }
    // All names are written, yet some value changed. No attribute can be blamed, so read falls
    // back to its general message for an invalid record.
    return false;
}

// Builds the analysis, then takes its values back from the built object, writes them as attributes
// and parses those. If the second parse does not equal the object's values, the record is refused
// through keptBySave.
bool PMCdataHandler::readAnalysis(int kind, const PMCdataAttributes& a) {
    AnalysisValues v;
    if (!analysisValues(kind, a, v)) return false;
    const AnalysisFileRecords* records = analysisFileRecords();
    // Without analysis support the attributes are still checked for bad numbers, but nothing is
    // stored.
    if (!records) return true;
    Analyze* analysis = records->newAnalysis(v);
    if (!analysis) return false;
    // The document holds what was read, also when the read stops here.
    m_manager->appendAnalysis(analysis);
    const AnalysisValues kept = records->values(*analysis);
    const RecordAttributes written = analysisAttributes(kept);
    AnalysisValues back;
    analysisValues(kind, attributesOf(written), back);
    return keptBySave(a, written, back == kept);
}

// Starts from the options in the settings and lays the record over them. A record that does not
// use the defaults has to give all ten named options.
bool PMCdataHandler::readOptions(const PMCdataAttributes& a) {
    const AnalysisFileRecords* records = analysisFileRecords();
    const OptionValues start = records ? records->settingsOptions() : OptionValues();
    const OptionValues v = optionValues(start, a);
    // optionValues reports no failure itself, so this test has to come before its result is used.
    if (a.refused() >= 0) return false;
    // Options of the document's own are all in the record: the settings of whoever opens the
    // file would fill in the rest.
    const int flag = a.indexOf(QStringLiteral("default"));
    // A record with default="0" that gives nine of the ten names is refused, with the missing one
    // named in the message.
    if (!v.useDefaults) {
        for (const char* name : kOptionNames)
            if (a.indexOf(QLatin1String(name)) < 0)
                return a.refuse(flag, tr("names options of the record's own, but it gives no %1")
                                          .arg(QLatin1String(name)));
    }
    if (!records) return true;
    SimOptions* options = records->newOptions(v);
    if (!options) return false;
    m_manager->setSimOptions(options);
    const OptionValues kept = records->values(*options);
    const RecordAttributes written = optionAttributes(kept);
    // Both parses begin from the same start values, so an option left out of the written record
    // counts as lost just when it differs from the settings.
    return keptBySave(a, written, optionValues(start, attributesOf(written)) == kept);
}

// Unlike an analysis, an output is added after the check that it survives a save, so a refused one
// does not enter the list.
bool PMCdataHandler::readSData(const PMCdataAttributes& a) {
    OutputValues v;
    if (!outputValues(a, v)) return false;
    const AnalysisFileRecords* records = analysisFileRecords();
    if (!records) return true;
    // The flag shows that this file opened an SDataGroup. A list in the manager alone would not
    // prove that.
    if (!m_haveOutputList || !m_manager->saveDataList()) {
        m_message = tr("an output record before the group of outputs (SDataGroup).");
        return false;
    }
    const RecordAttributes written = outputAttributes(v);
    OutputValues back;
    outputValues(attributesOf(written), back);
    if (!keptBySave(a, written, back == v)) return false;
    records->addOutput(*m_manager->saveDataList(), v);
    return true;
}

PMCdataReader::PMCdataReader(ElemManager* manager) : m_manager(manager), m_handler(manager) {}

namespace {

// The first attribute whose value holds a character the decoder put for bytes that are no UTF-8,
// or -1.
int undecodedAttribute(const PMCdataAttributes& a) {
    // Looks at the raw values, and is called for lines that failed the UTF-8 check. A result of -1
    // means the bad bytes are somewhere other than in a value.
    for (int i = 0; i < a.count(); ++i)
        if (a.rawValue(i).contains(QChar::ReplacementCharacter)) return i;
    return -1;
}

} // namespace

// Returns true just when the file was read through to its end with an empty message. The order is
// fixed: header, records up to END, then the netlist.
bool PMCdataReader::read(const QString& path, QString& message, const LoadProgress& progress) {
    if (!m_manager) return false;
    // The model is emptied before the file is opened, so a failed read does not bring the previous
    // model back; records read before the failure stay in the manager.
    m_manager->clear();
    message.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        message = tr("failed to open %1").arg(path);
        return false;
    }
    if (!readHeader(file, message)) return false;
    bool ended = false;
    // Progress is counted in kilobytes and capped at INT_MAX, because the callback takes int
    // values. Bytes would overflow an int at 2 GB.
    const int kilobytes = int(std::min<qint64>(file.size() / 1024, INT_MAX));
    while (!file.atEnd()) {
        QString line;
        const LineRead got = readLine(file, line);
        ++m_line;
        if (got == LineRead::TooLong) {
            message += tooLong(m_line, line);
            return false;
        }
        // The callback runs once in 4096 lines to keep its cost low. If it returns false, the read
        // stops with the message still empty, as nothing is wrong with the file.
        if (progress && m_line % 4096 == 0 &&
            !progress(int(std::min<qint64>(file.pos() / 1024, kilobytes)), kilobytes))
            return false;
        // Set before any record is handled, because the handler puts this number into its load
        // notes.
        m_handler.setLine(m_line);
        line = line.trimmed();
        // Lines without the "** " mark are not records and are passed over, but bytes that are not
        // UTF-8 stop the read there as well.
        if (line.size() < 4 || !line.startsWith(QLatin1String("** "))) {
            if (got == LineRead::NotUtf8) {
                message += notUtf8(m_line, line);
                return false;
            }
            continue;
        }
        // Removes the two asterisks and the blank: "** <Node id=5/>" becomes "<Node id=5/>".
        line = line.mid(2).trimmed();
        if (line == QLatin1String("END")) {
            ended = true;
            break;
        }
        if (!isTagLine(line)) {
            // Outside a container a line that opens a record but does not close it is a record
            // cut off: the file is damaged, and what follows it is lost.
            if (line.startsWith(QLatin1Char('<')) && !m_handler.inContainer()) {
                message += cutOff(line);
                return false;
            }
            if (got == LineRead::NotUtf8) {
                message += notUtf8(m_line, line);
                return false;
            }
            // Whatever is neither a tag nor a cut-off record is text, in practice the lines of a
            // container.
            m_handler.appendText(line);
            continue;
        }
        QString name;
        QString attributes;
        bool isEnd = false;
        bool selfClosing = false;
        splitTag(line, name, attributes, isEnd, selfClosing);
        if (isEnd) {
            m_handler.endRecord(name);
            continue;
        }
        PMCdataAttributes list;
        // The encoding is judged after this split and not before, so that the message can name the
        // attribute with the bad bytes.
        if (!attributes.isEmpty() && !tokenize(attributes, list, message)) return false;
        if (got == LineRead::NotUtf8) {
            const int bad = undecodedAttribute(list);
            message += bad < 0 ? notUtf8(m_line, line)
                               : tr("L.%1: the value of %2 in <%3> holds bytes that are not UTF-8 "
                                    "text.\n")
                                     .arg(m_line)
                                     .arg(list.name(bad), name);
            return false;
        }
        if (!m_handler.startRecord(name, list)) {
            // The message comes from the first source that has one: the handler's own words, then
            // the refused attribute with its value and reason, then a general text.
            const int refused = list.refused();
            // The record's own words, under its line.
            if (!m_handler.message().isEmpty())
                message += tr("L.%1: ").arg(m_line) + m_handler.message();
            else if (refused >= 0)
                message += tr("L.%1: invalid record <%2>: %3 (%4) %5.\n")
                               .arg(m_line)
                               .arg(name, list.name(refused), quotedPrefix(list.rawValue(refused)),
                                    list.refusal());
            // A refusal without words of its own still must not pass for a read.
            if (message.isEmpty())
                message = tr("L.%1: invalid record <%2>.\n").arg(m_line).arg(name);
            return false;
        }
        // Has to follow startRecord, because reading the record is what marks its attributes as
        // taken.
        noteUntaken(name, list);
        // A self-closing tag opens and closes on one line, so a group or container written this
        // way does not stay open.
        if (selfClosing) m_handler.endRecord(name);
    }
    // Every model file ends its records with the END line: a file without one was cut short.
    if (!ended) {
        message += tr("L.%1: the file ends before its END line; the rest of the model is "
                      "missing.\n")
                       .arg(m_line);
        return false;
    }
    if (!readNetlistPart(file, message)) return false;
    return message.isEmpty();
}

// Reports what the read ignored. An unknown tag gets a single note for the whole record; a known
// one gets a note for each attribute that nothing read. A record without attributes is passed over
// in silence.
void PMCdataReader::noteUntaken(const QString& name, const PMCdataAttributes& list) {
    if (list.count() == 0) return;
    if (!PMCdataHandler::knowsRecord(name)) {
        m_manager->addLoadNote(
            tr("L.%1: <%2> is no record of a model file; it is left out.\n").arg(m_line).arg(name));
        return;
    }
    for (int i = 0; i < list.count(); ++i)
        if (!list.taken(i))
            m_manager->addLoadNote(
                tr("L.%1: <%2> has no attribute %3; it is left out.\n")
                    .arg(m_line)
                    .arg(name, list.name(i)));
}

// Finds the attribute at which a broken record ends, for the message. It walks the attributes as
// tokenize does but tolerates errors. For a line that ends in the middle of <Node id=5 pposi="1,2
// it passes id, finds no closing quote for pposi and names that one.
QString PMCdataReader::cutOff(const QString& line) const {
    const qsizetype tagEnd = line.indexOf(QLatin1Char(' '));
    const QString tag = line.mid(1, (tagEnd < 0 ? line.size() : tagEnd) - 1);
    // The attribute the line break cut: the last one the line begins.
    QString cut;
    const QString text = tagEnd < 0 ? QString() : line.mid(tagEnd);
    qsizetype at = 0;
    while (at < text.size()) {
        while (at < text.size() && text.at(at).isSpace())
            ++at;
        if (at >= text.size()) break;
        const qsizetype equals = text.indexOf(QLatin1Char('='), at);
        // The line broke off inside a name, before its equals sign, so the remaining text is the
        // attribute.
        if (equals < 0) {
            cut = text.mid(at).trimmed();
            break;
        }
        cut = text.mid(at, equals - at).trimmed();
        at = equals + 1;
        if (at < text.size() && text.at(at) == QLatin1Char('"')) {
            const qsizetype close = text.indexOf(QLatin1Char('"'), at + 1);
            if (close < 0) break;
            at = close + 1;
        } else {
            while (at < text.size() && !text.at(at).isSpace())
                ++at;
        }
    }
    // Nothing followed the tag name, so just the record can be named.
    if (cut.isEmpty())
        return tr("L.%1: the record <%2> is cut off (%3).\n")
            .arg(m_line)
            .arg(tag, quotedPrefix(line));
    return tr("L.%1: the record <%2> is cut off in its attribute %3 (%4).\n")
        .arg(m_line)
        .arg(quotedPrefix(tag), quotedPrefix(cut), quotedPrefix(line));
}

QString PMCdataReader::notUtf8(int lineNumber, const QString& line) const {
    return tr("L.%1: the line holds bytes that are not UTF-8 text (%2).\n")
        .arg(lineNumber)
        .arg(quotedPrefix(line));
}

// Reads one line with a bound on its length and tells whether it is whole, too long or badly
// encoded. The decoded text is set in all three cases, because the messages quote it.
PMCdataReader::LineRead PMCdataReader::readLine(QFile& file, QString& line) {
    // Up to three bytes a character, and one more that tells a line at the limit from a longer
    // one, without holding a line of any length in memory.
    constexpr qint64 kBytes = 3 * kModelFileLineLimit + 2;
    QByteArray bytes = file.readLine(kBytes + 1);
    // The last line of a file may lack its line break and still counts as whole.
    const bool whole = bytes.endsWith('\n') || file.atEnd();
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    line = QString::fromUtf8(bytes);
    // Both tests are needed. The buffer allows three bytes a character, so an ASCII line of twice
    // the limit still fits into it, and just its decoded length shows that it is too long.
    if (!whole || line.size() > kModelFileLineLimit) return LineRead::TooLong;
    // Tested on the bytes, since decoding has already put replacement characters in place of bad
    // ones.
    return QUtf8StringView(bytes).isValidUtf8() ? LineRead::Whole : LineRead::NotUtf8;
}

QString PMCdataReader::tooLong(int lineNumber, const QString& line) const {
    return tr("L.%1: the line is longer than %2 characters (%3).\n")
        .arg(lineNumber)
        .arg(kModelFileLineLimit)
        .arg(quotedPrefix(line));
}

// Expects tokens of the form key=value separated by blanks, in any order. "TYPE=TALV VER=1.0" is
// accepted, while a version of 0.9 or one that is no number is refused. Tokens with other keys, or
// without an equals sign, are skipped.
bool PMCdataReader::readHeader(QFile& file, QString& message) {
    QString line;
    const LineRead got = readLine(file, line);
    if (got == LineRead::TooLong) {
        message = tooLong(0, line);
        return false;
    }
    // A byte-order mark before the header says what the file holds already.
    if (line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
    // Covers an empty file as well as a blank first line.
    if (line.isEmpty()) {
        message = tr("failed to read the header");
        return false;
    }
    bool sawType = false;
    bool sawVersion = false;
    for (const QString& token : line.simplified().split(QLatin1Char(' '))) {
        const qsizetype equals = token.indexOf(QLatin1Char('='));
        if (equals < 0) continue;
        const QString key = token.left(equals);
        const QString value = token.mid(equals + 1);
        if (key == QLatin1String("TYPE")) {
            if (value != QLatin1String("TALV")) {
                message = tr("invalid PMC data");
                return false;
            }
            sawType = true;
        } else if (key == QLatin1String("VER")) {
            bool ok = false;
            const double version = value.toDouble(&ok);
            if (!ok || version < 1.0) {
                message = tr("invalid version");
                return false;
            }
            sawVersion = true;
        }
    }
    if (sawType && sawVersion) return true;
    // A header without a type or a version is no model file of ours either.
    message = tr("invalid PMC data");
    return false;
}

// Looks at the first and last character alone, so the caller has to trim the text first.
bool PMCdataReader::isTagLine(const QString& text) {
    return text.startsWith(QLatin1Char('<')) && text.endsWith(QLatin1Char('>'));
}

// Takes a tag line apart. Attributes are split off in the self-closing form alone: "<Node id=5/>"
// gives the name Node and the attributes "id=5". In a tag without the final slash, everything
// between the brackets becomes the name.
void PMCdataReader::splitTag(const QString& text, QString& name, QString& attributes, bool& isEnd,
                             bool& selfClosing) {
    const QString inner = text.mid(1, text.size() - 2);
    isEnd = false;
    selfClosing = inner.endsWith(QLatin1Char('/'));
    if (selfClosing) {
        const QString body = inner.left(inner.size() - 1);
        const qsizetype blank = body.indexOf(QLatin1Char(' '));
        name = blank < 0 ? body : body.left(blank);
        attributes = blank < 0 ? QString() : body.mid(blank + 1).trimmed();
        return;
    }
    name = inner.trimmed();
    attributes.clear();
    // An end tag such as "</ElemGroup>" gives the bare name, so that startRecord and endRecord
    // compare against the same strings.
    if (name.startsWith(QLatin1Char('/'))) {
        isEnd = true;
        name = name.mid(1);
    }
}

namespace {

// A name a record's attribute may have: a letter, then letters, digits and underscores.
bool attributeName(const QString& name) {
    // isLetter accepts letters of any script, so the limit of 127 is what keeps names to ASCII.
    if (name.isEmpty() || !name.at(0).isLetter() || name.at(0).unicode() > 127) return false;
    for (const QChar c : name)
        if (c.unicode() > 127 || !(c.isLetterOrNumber() || c == QLatin1Char('_'))) return false;
    return true;
}

} // namespace

// Splits the attribute text into names and values. A value is either quoted, and may then hold
// blanks, or runs to the next blank: id=5 name="a b" gives 5 and "a b". The first error ends the
// split with a message; the attributes found before it stay in out.
bool PMCdataReader::tokenize(QString text, PMCdataAttributes& out, QString& message) const {
    // Positions into the text instead of cutting it, so that a record of many attributes is read
    // in one pass.
    int position = 0;
    qsizetype at = 0;
    const qsizetype size = text.size();
    while (at < size) {
        while (at < size && text.at(at).isSpace())
            ++at;
        if (at >= size) break;
        const qsizetype equals = text.indexOf(QLatin1Char('='), at);
        if (equals < 0) {
            message +=
                tr("L.%1: invalid column (%2).\n").arg(m_line).arg(quotedPrefix(text.mid(at)));
            return false;
        }
        ++position;
        // Blanks between attributes separate them, however many there are.
        const QString name = text.mid(at, equals - at).trimmed();
        // The search for the equals sign runs across blanks, so a stray word joins the next name:
        // "foo id=5" yields "foo id", which is refused here because of its blank.
        if (!attributeName(name)) {
            message += tr("L.%1: attribute %2 has no name of letters and digits (%3).\n")
                           .arg(m_line)
                           .arg(position)
                           .arg(quotedPrefix(text.mid(at, equals - at)));
            return false;
        }
        at = equals + 1;
        // The value has to follow the equals sign directly. An empty value is possible just as a
        // pair of quotes.
        if (at >= size || text.at(at).isSpace()) {
            message += tr("L.%1: attribute %2 (%3) has no value.\n")
                           .arg(m_line)
                           .arg(position)
                           .arg(name);
            return false;
        }
        QString value;
        if (text.at(at) == QLatin1Char('"')) {
            const qsizetype close = text.indexOf(QLatin1Char('"'), at + 1);
            if (close < 0) {
                message += tr("L.%1: the value of attribute %2 (%3) has no closing quote.\n")
                               .arg(m_line)
                               .arg(position)
                               .arg(name);
                return false;
            }
            value = text.mid(at + 1, close - at - 1);
            at = close + 1;
            // A value holds no double quote (the writer puts "&quot;"): one right after the
            // closing quote would swallow the next attribute.
            if (at < size && !text.at(at).isSpace()) {
                message += tr("L.%1: the value of %2 holds a double quote (%3).\n")
                               .arg(m_line)
                               .arg(name, quotedPrefix(text.mid(equals + 1)));
                return false;
            }
        } else {
            qsizetype blank = at;
            while (blank < size && !text.at(blank).isSpace())
                ++blank;
            value = text.mid(at, blank - at);
            at = blank;
            // A quote inside an unquoted value points to a misplaced quotation, so it is refused
            // instead of being kept as a character.
            if (value.contains(QLatin1Char('"'))) {
                message += tr("L.%1: the value of %2 holds a double quote (%3).\n")
                               .arg(m_line)
                               .arg(name, quotedPrefix(value));
                return false;
            }
        }
        out.append(name, value);
    }
    return true;
}

// Takes the lines after END as the netlist text. If there are none, the nodes and the automatic
// wires are marked dirty instead, since the file brings no netlist of its own.
bool PMCdataReader::readNetlistPart(QFile& file, QString& message) {
    QString netlist;
    while (!file.atEnd()) {
        QString line;
        const LineRead got = readLine(file, line);
        ++m_line;
        if (got == LineRead::TooLong) {
            message += tooLong(m_line, line);
            return false;
        }
        if (got == LineRead::NotUtf8) {
            message += notUtf8(m_line, line);
            return false;
        }
        // readLine strips the line end, so it is put back, in the same form for all files.
        netlist += line + QLatin1Char('\n');
    }
    if (!netlist.isEmpty()) {
        m_manager->setNetlistText(netlist);
        return true;
    }
    m_manager->setNodesDirty(true);
    m_manager->setAutoWireDirty(true);
    return true;
}
