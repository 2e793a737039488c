#pragma once

#include "design/files/pmc_attributes.h"
#include "design/model/ary1d.h"
#include "design/model/model_file_format.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QFile>

#include <utility>

class Accel;
class Anchor;
class Beam;
class Cap;
class CircFrame;
class CircRPlate;
class Comb;
class Damper;
class ElemBase;
class ElemGroup;
struct ElementKind;
class ElemManager;
class EPlate;
class Force;
class Gap;
class Gnd;
class LBeam;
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

// The records of one model-file read: it dispatches each record by its tag, keeps the element
// group nesting and the text of subcircuit and macromodel containers, and creates the
// document's nodes, parameters, layers, elements and analysis records in the manager.
class PMCdataHandler {
    Q_DECLARE_TR_FUNCTIONS(PMCdataHandler)
public:
    explicit PMCdataHandler(ElemManager* manager);

    // False stops the read; message() then says why (it may be empty).
    bool startRecord(const QString& name, const PMCdataAttributes& attributes);
    bool endRecord(const QString& name);
    bool appendText(const QString& line);
    const QString& message() const { return m_message; }
    bool inContainer() const { return m_inContainer; }
    // Whether a record of that tag has a reader (an unknown one is left out with a note).
    static bool knowsRecord(const QString& name);

    bool readHeader(const PMCdataAttributes& a);
    bool readNode(const PMCdataAttributes& a);
    bool readGVar(const PMCdataAttributes& a);
    bool readLayer(const PMCdataAttributes& a);
    bool readAnalysis(int kind, const PMCdataAttributes& a);
    bool readOptions(const PMCdataAttributes& a);
    bool readSData(const PMCdataAttributes& a);

    // The line of the record being read, for the notes and messages.
    void setLine(int line) { m_line = line; }

    bool readSource(Source& source, const PMCdataAttributes& a, int i);
    bool readDamping(Damper& damper, const PMCdataAttributes& a, int i);

    bool readAnchor(Anchor& e, int& id, const PMCdataAttributes& a);
    bool readBeam(Beam& e, int& id, const PMCdataAttributes& a);
    bool readLBeam(LBeam& e, int& id, const PMCdataAttributes& a);
    bool readPResistor(PResistor& e, int& id, const PMCdataAttributes& a);
    bool readRectRPlate(RectRPlate& e, int& id, const PMCdataAttributes& a);
    bool readCircRPlate(CircRPlate& e, int& id, const PMCdataAttributes& a);
    bool readRectFrame(RectFrame& e, int& id, const PMCdataAttributes& a);
    bool readCircFrame(CircFrame& e, int& id, const PMCdataAttributes& a);
    bool readEPlate(EPlate& e, int& id, const PMCdataAttributes& a);
    bool readComb(Comb& e, int& id, const PMCdataAttributes& a);
    bool readGapTargets(int& type1, int& id1, int& type2, int& id2, const PMCdataAttributes& a);
    bool readGap(Gap& e, int& id, const PMCdataAttributes& a);
    bool readForce(Force& e, int& id, const PMCdataAttributes& a);
    bool readPressure(Pressure& e, int& id, const PMCdataAttributes& a);
    bool readAccel(Accel& e, int& id, const PMCdataAttributes& a);
    bool readCap(Cap& e, int& id, const PMCdataAttributes& a);
    bool readRes(Res& e, int& id, const PMCdataAttributes& a);
    bool readVsrc(Vsrc& e, int& id, const PMCdataAttributes& a);
    bool readGnd(Gnd& e, int& id, const PMCdataAttributes& a);
    bool readWire(Wire& e, int& id, const PMCdataAttributes& a);
    bool readSubCircuit(SubCircuit& e, int& id, const PMCdataAttributes& a);
    bool readMacromodel(Macromodel& e, int& id, const PMCdataAttributes& a);
    // True when same (the values come back from the attributes written for them); otherwise false,
    // refusing the first attribute of the record that those leave out.
    bool keptBySave(const PMCdataAttributes& a, const RecordAttributes& written, bool same);
    // The records of the kinds made on other elements: the gap between its two electrodes and
    // the piezoresistor on its beam, which must be read already.
    bool readPlacedGap(const PMCdataAttributes& a);
    bool readPlacedPResistor(const PMCdataAttributes& a);

    // What a kind's record reader binds with. bindNode adds the connection and is true when
    // nodeId names an existing node; bindTerminals binds each node to the terminal of its place
    // in the list; readTerminals reads attribute i as a list of exactly count node ids and binds
    // them. materialByName sets the layer's material from a solid's name, only while no mask
    // layer gives it; a name the database lacks is kept for the element and noted. The fields it
    // reads are in pmc_record_fields.h.
    bool bindNode(ElemBase& e, int id, int nodeId);
    void bindTerminals(ElemBase& e, int id, const QList<int>& nodes);
    bool readTerminals(ElemBase& e, int id, const PMCdataAttributes& a, int i, int count);
    void materialByName(ElemBase& e, int layer, const QString& name);
    // The material of an element of one layer from attribute i, which must name one.
    bool materialField(ElemBase& e, const PMCdataAttributes& a, int i);

private:
    // Reads a new element of the kind (document id, id -1) with its record reader, then makes
    // the document's element with the id read in the current group and copies the read one in;
    // a kind with a container takes the text of the one right before the record.
    bool readElement(const ElementKind& kind, const PMCdataAttributes& a);
    // The kind whose record the tag names, or null.
    static const ElementKind* kindOfTag(const QString& name);
    // The kind whose container of text the tag names, or null.
    static const ElementKind* kindOfContainer(const QString& name);
    // Record readers of the four plate kinds share everything but their parameter tables.
    bool readPlate(RPlate& e, int& id, const PMCdataAttributes& a, const int* sizeParams,
                   int sizeCount, int firstRotation, const int* holeParams, bool edgeNodes,
                   bool circular);
    bool readCircuitValue(ElemBase& e, int& id, const PMCdataAttributes& a, const char* valueName,
                          bool source);
    // Every number and formula the element read holds (parameters, damping, layers): a number must
    // be finite and in range, a formula must evaluate over the parameters read so far. A field
    // that fails is refused at the attribute that holds its text.
    bool checkFields(const ElemBase& e, const PMCdataAttributes& a);
    // Every terminal on a node of its domain, every mechanical one at its node's place (inside
    // it, for an anchor), as a save keeps them.
    bool checkTerminals(const ElemBase& e, const PMCdataAttributes& a);
    // The damping values the file holds are the ones the element keeps.
    bool checkDamping(const ElemBase& e, const PMCdataAttributes& a);
    bool checkRead(const ElemBase& e, const PMCdataAttributes& a);
    // A load note: the material is not in the database, so its owner keeps it by name only.
    void noteMissingMaterial(const QString& material, const QString& owner);
    bool failId(int id);
    bool fail(const char* text);
    ElemGroup* group() const { return m_currentGroup; }

    int m_documentId;
    ElemManager* m_manager;
    QString m_message;
    QString m_collectedText;
    bool m_inContainer = false;
    bool m_textPending = false;
    int m_groupDepth = -1;
    ElemGroup* m_currentGroup = nullptr;
    Ary1d<ElemGroup*> m_groupStack;
    bool m_haveOutputList = false;
    int m_line = 0;
    // Layers of the element being read whose material names the database lacks.
    QList<std::pair<int, QString>> m_missingMaterials;
    // The domain of the terminals bound to each node so far.
    QHash<int, int> m_nodeDomains;
};

// Reads a model file into a document: the header line, the tag block up to "** END", then the
// remaining lines as the stored netlist.
class PMCdataReader {
    Q_DECLARE_TR_FUNCTIONS(PMCdataReader)
public:
    explicit PMCdataReader(ElemManager* manager);

    // Messages are appended to message; true when it stayed empty. The progress, when given,
    // is told the kilobytes read every few thousand lines; when it answers false the read stops
    // there and fails.
    bool read(const QString& path, QString& message, const LoadProgress& progress = {});

    bool readHeader(QFile& file, QString& message);
    static bool isTagLine(const QString& text);
    static void splitTag(const QString& text, QString& name, QString& attributes, bool& isEnd,
                         bool& selfClosing);
    bool tokenize(QString attributes, PMCdataAttributes& out, QString& message) const;
    // The lines after "** END": false, with the message, at a line longer than
    // kModelFileLineLimit or one that is no UTF-8 text.
    bool readNetlistPart(QFile& file, QString& message);

private:
    enum class LineRead { Whole, TooLong, NotUtf8 };
    // A line of at most kModelFileLineLimit characters without its line end; a longer one gives
    // TooLong with its first characters, one whose bytes are no UTF-8 text NotUtf8 with those
    // bytes decoded as far as they go.
    static LineRead readLine(QFile& file, QString& line);
    QString tooLong(int lineNumber, const QString& line) const;
    QString notUtf8(int lineNumber, const QString& line) const;
    // The message for a tag line that ends before its record does, naming the attribute cut.
    QString cutOff(const QString& line) const;
    // A load note for each attribute the record's reader did not take, or for a record no
    // reader knows.
    void noteUntaken(const QString& name, const PMCdataAttributes& list);

    ElemManager* m_manager;
    PMCdataHandler m_handler;
    int m_line = 0;
};
