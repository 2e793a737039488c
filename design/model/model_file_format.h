#pragma once

#include <QString>

#include <functional>
#include <memory>

class Analyze;
class ElemBase;
class ElemManager;
class Node;
class SaveDataList;
class SimOptions;

// What the document files need of the model-file writer (one record per call, in the order the
// manager chooses). The model files install the format at start-up.
class ModelFileWriter {
public:
    virtual ~ModelFileWriter() = default;

    // Opens the file for writing and writes the header line with the version; false when the
    // file cannot be opened.
    virtual bool open(const QString& path, const QString& version) = 0;
    // The "Header" record with the netlist attribute.
    virtual void writeHeader(bool netlistEdited) = 0;
    virtual void beginTag(const QString& name) = 0;
    virtual void endTag() = 0;
    // A "** " comment line at the current indentation.
    virtual void writeSeparator() = 0;
    virtual void writeGlobalParameters() = 0;
    virtual void writeMaskLayers() = 0;
    virtual void writeNode(const Node& node) = 0;
    // The record of the element's kind (never a group; groups are tags).
    virtual void writeElement(const ElemBase& element) = 0;
    virtual void writeAnalysis(const Analyze& analysis) = 0;
    // Nothing for null.
    virtual void writeOptions(const SimOptions* options) = 0;
    // Nothing for null or an empty list.
    virtual void writeOutputs(const SaveDataList* outputs) = 0;
    // "** END", then the netlist text and "\n" when it is not empty.
    virtual void writeEnd(const QString& netlistText) = 0;
    // Flushes and closes the file; false when anything could not be written.
    virtual bool finish() = 0;
    // The system's reason why open or finish failed.
    virtual QString errorString() const = 0;
};

// Told while a model file is read how much of it is read out of how much (in kilobytes); false
// stops the read, which then fails without a message of its own.
using LoadProgress = std::function<bool(int done, int total)>;

class ModelFileFormat {
public:
    virtual ~ModelFileFormat() = default;
    virtual std::unique_ptr<ModelFileWriter> newWriter() const = 0;
    // Reads a whole model file into the manager; messages are appended to error; true when no
    // message was produced.
    virtual bool read(ElemManager& manager, const QString& path, QString& error,
                      const LoadProgress& progress) const = 0;
};

// The installed format (not owned); null when none is installed.
void setModelFileFormat(const ModelFileFormat* format);
const ModelFileFormat* modelFileFormat();
