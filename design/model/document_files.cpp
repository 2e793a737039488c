/*
 * Saves and loads the model file and writes two kinds of netlist text file. saveModel drives a
 * ModelFileWriter through a fixed sequence of sections, with writeGroup walking the element tree
 * in the middle; loadModel empties the manager and hands it to the format's reader. Both depend on
 * modelFileFormat() and return false when it gives null. The netlist and subcircuit texts are put
 * together in memory and then passed to saveTextWhole in one piece.
 */
#include "common/whole_file_save.h"
#include "design/model/analysis_records.h"
#include "design/model/elem_base.h"
#include "design/model/elem_group.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/element_kind.h"
#include "design/model/gvar_manager.h"
#include "design/model/model_file_format.h"
#include "design/model/node.h"

#include <QDir>

#include <vector>

namespace {

// Depth first without recursion, so that no nesting of groups can exhaust the stack.
void writeGroup(ModelFileWriter& writer, const ElemGroup& root) {
    // One group on the path from the root to the current position; next is the index of the child
    // to visit when the walk returns to it.
    struct Open {
        const ElemGroup* group;
        int next;
    };
    std::vector<Open> open{{&root, 0}};
    while (!open.empty()) {
        Open& top = open.back();
        if (top.next >= top.group->count()) {
            open.pop_back();
            // No end tag for the root, whose entry is the last to go: saveModel opened that tag
            // and still adds the savedLast elements before closing it.
            if (!open.empty()) writer.endTag();
            continue;
        }
        // next moves on before the push below, because push_back may move the entries and leave
        // top dangling.
        const ElemBase* child = top.group->at(top.next++);
        if (!child) continue;
        if (child->type() == ElemType::ELEM_GROUP) {
            writer.beginTag(QStringLiteral("ElemGroup"));
            open.push_back({static_cast<const ElemGroup*>(child), 0});
        } else if (!kindOf(child->type()).savedLast) {
            writer.writeElement(*child);
        }
    }
}

} // namespace

bool ElemManager::saveModel(const QString& path, QString* reason) {
    const ModelFileFormat* format = modelFileFormat();
    if (!format) return false;
    std::unique_ptr<ModelFileWriter> writer = format->newWriter();
    if (!writer) return false;
    if (!writer->open(path, QStringLiteral("2.0"))) {
        if (reason) *reason = writer->errorString();
        return false;
    }
    writer->writeHeader(m_netlistEdited);
    for (int i = 0; i < m_nodes.size(); ++i)
        writer->writeNode(*m_nodes.at(i));
    writer->writeSeparator();
    writer->writeGlobalParameters();
    writer->writeMaskLayers();
    writer->beginTag(QStringLiteral("ElemGroup"));
    writeGroup(*writer, *m_rootGroup);
    // Gaps come last so that a reader finds both electrodes of every gap already made.
    for (const ElementKind* kind : elementKinds()) {
        if (!kind->savedLast) continue;
        const Ary1d<ElemBase*>& elements = registered(kind->type);
        for (int i = 0; i < elements.size(); ++i)
            writer->writeElement(*elements.at(i));
    }
    writer->endTag();
    for (int i = 0; i < m_analyses.size(); ++i)
        if (m_analyses.at(i)) writer->writeAnalysis(*m_analyses.at(i));
    if (m_simOptions) writer->writeOptions(m_simOptions);
    if (m_saveDataList) {
        if (const AnalysisRecords* records = analysisRecords()) {
            // Runs from the last output to the first so that a removal does not shift those still
            // to be checked. Outputs whose element is gone leave m_saveDataList itself, so saving
            // also changes the model in memory.
            for (int i = records->outputCount(*m_saveDataList) - 1; i >= 0; --i) {
                const OutputParameter output = records->output(*m_saveDataList, i);
                if (output.elementType != ElemType::ARBITRARY &&
                    !findElement(output.elementType, output.elementId))
                    records->removeOutput(*m_saveDataList, output.id);
            }
        }
        writer->writeOutputs(m_saveDataList);
    }
    writer->writeEnd(m_netlistText);
    // A file cut short by a full disk must not pass for a saved model.
    if (!writer->finish()) {
        if (reason) *reason = writer->errorString();
        return false;
    }
    // Reached only after finish() has succeeded; a failed save leaves the flag as it was.
    m_modified = false;
    return true;
}

bool ElemManager::loadModel(const QString& path, QString& error, const LoadProgress& progress) {
    // The old model goes before the file is looked at, so a failed load does not bring it back.
    clear();
    const ModelFileFormat* format = modelFileFormat();
    return format && format->read(*this, path, error, progress);
}

bool ElemManager::writeNetlistFile(const QString& path) const {
    // An empty netlist gives an empty file, not one with a lone line end.
    return saveTextWhole(path,
                         m_netlistText.isEmpty() ? QString() : m_netlistText + QLatin1Char('\n'));
}

QString ElemManager::subcircuitName(const QString& schematicPath) {
    // For example C:\work\my amp.net turns into C:/work/my amp.net, is cut to my amp.net after the
    // last slash, loses .net, and ends as my_amp.
    QString name = QDir::fromNativeSeparators(schematicPath);
    // Paths written on the program's home platform use backslashes whatever platform reads them.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) {
        name = schematicPath;
    } else {
        name = name.mid(slash + 1);
        name.remove(QStringLiteral(".net"));
    }
    // The name is one word of the ".SUBCKT" line: a blank would make the rest of it ports.
    for (QChar& c : name)
        if (c.isSpace()) c = QLatin1Char('_');
    return name;
}

bool ElemManager::writeSubcircuitFile(const QString& path, const QString& schematicPath,
                                      QString* reason) {
    QString text = saveCard();
    // Two leading asterisks turn the save cards into comment lines for a SPICE reader.
    text.replace(QStringLiteral(".SAVE"), QStringLiteral("**PROBE"));
    text += QStringLiteral("**SCHEM_FILE \"") + schematicPath + QStringLiteral("\"\n\n");
    text += GVarManager::instance()->paramBlock() + QLatin1Char('\n');
    markGroundNets();
    QStringList ports;
    // Both sections are made before the .SUBCKT line, because that line lists the ports which
    // electromechanicalSection collects on the way.
    QString body = mechanicalSection(true);
    body += electromechanicalSection(ports, true);
    const QString name = subcircuitName(schematicPath);
    text += QStringLiteral(".SUBCKT ") + name;
    for (const QString& port : ports)
        text += QLatin1Char(' ') + port;
    text += QLatin1Char('\n') + body + QStringLiteral(".ENDS ") + name + QLatin1Char('\n');
    return saveTextWhole(path, text, reason);
}
