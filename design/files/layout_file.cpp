// Reading and writing layout documents: the program's XML layout file and the TLC single-cell
// file of outside layout editors.
#include "design/files/layout_document.h"

#include "design/files/mask_layer.h"
#include "design/files/material_database.h"
#include "design/model/variant_compat.h"
#include "common/whole_file_save.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Context and source text together are the lookup key for a translation; if either changes, the
// untranslated text is shown.
QString translated(const char* context, const char* text) {
    return QCoreApplication::translate(context, text);
}

// A number the layout can hold: finite, and within the float range of its coordinates.
bool layoutNumber(double value) {
    return std::isfinite(value) && std::fabs(value) <= FLT_MAX;
}

// The handlers answer each parse event; false refuses it with message().
class LayoutHandler {
public:
    // Elements enter the document as they are read, so a file refused halfway leaves its earlier
    // figures and films there. The document must outlive the handler, which keeps a reference.
    explicit LayoutHandler(LayoutDocument& document) : m_document(document) {}
    virtual ~LayoutHandler() = default;
    virtual bool startElement(const QString& name, const QXmlStreamAttributes& attributes) = 0;
    virtual bool endElement(const QString& name) = 0;
    virtual bool characters(const QString&) { return true; }
    // Called by parse only after the whole file was read without error, because the lower-layer
    // lists need the finished tree.
    void endDocument() { m_document.finishLoading(); }
    const QString& message() const { return m_message; }

protected:
    bool fail(const QString& message) {
        m_message = message;
        return false;
    }
    // try_emplace leaves an existing record with its films and height as it is.
    LayoutLayer& recordOf(int number) {
        return m_document.layers().try_emplace(number, LayoutLayer(number)).first->second;
    }

    LayoutDocument& m_document;
    QString m_message;
};

// Takes everything from the attributes of line and rect elements; text between tags is ignored.
// m_state is 1 inside the figures block, 0 once mems has opened, -1 before and after. Unknown
// elements pass without effect.
class LayoutSaxHandler : public LayoutHandler {
public:
    using LayoutHandler::LayoutHandler;

    bool startElement(const QString& name, const QXmlStreamAttributes& attributes) override {
        if (name == QLatin1String("mems")) {
            m_state = 0;
        } else if (name == QLatin1String("figures")) {
            m_state = 1;
        } else if (name == QLatin1String("line")) {
            if (m_state != 1)
                return fail(translated("LayoutSaxHandler", "the line must be in the figures block"));
            return readFigure(new Line, attributes);
        } else if (name == QLatin1String("rect")) {
            if (m_state != 1)
                return fail(translated("LayoutSaxHandler", "the rect must be in the figures block"));
            return readFigure(new Rect, attributes);
        }
        return true;
    }

    bool endElement(const QString& name) override {
        if (name == QLatin1String("mems") || name == QLatin1String("figures")) m_state = -1;
        return true;
    }

private:
    bool invalid(const QString& attribute) {
        return fail(translated("LayoutSaxHandler", "%1: invalid value").arg(attribute));
    }

    // Collects all attributes before using them, since they may come in any order and setEnds and
    // setCorners need both points at once.
    bool readFigure(Figure* created, const QXmlStreamAttributes& attributes) {
        // Frees the figure on every return below, the refusals included.
        std::unique_ptr<Figure> figure(created);
        QStringList materials;
        QList<double> thicknesses;
        double height = 0.0;
        double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
        int layer = -1;
        for (const QXmlStreamAttribute& a : attributes) {
            const QString name = a.qualifiedName().toString();
            const QString value = a.value().toString();
            // An empty attribute counts as absent, so the default stays.
            if (value.isEmpty()) continue;
            bool ok = false;
            if (name == QLatin1String("layer")) {
                layer = value.toInt(&ok, 10);
                if (!ok) return invalid(name);
            } else if (name == QLatin1String("material")) {
                materials = value.split(QLatin1Char(','));
            } else if (name == QLatin1String("thickness")) {
                for (const QString& item : value.split(QLatin1Char(','))) {
                    const double v = item.toDouble(&ok);
                    if (!ok || !layoutNumber(v)) return invalid(name);
                    thicknesses.append(v);
                }
            } else {
                // Whatever is not handled above must be a number, even under an unknown name. A
                // width on a rect is checked and then dropped.
                const double v = value.toDouble(&ok);
                if (!ok || !layoutNumber(v)) return invalid(name);
                if (name == QLatin1String("x1")) x1 = v;
                else if (name == QLatin1String("y1")) y1 = v;
                else if (name == QLatin1String("x2")) x2 = v;
                else if (name == QLatin1String("y2")) y2 = v;
                else if (name == QLatin1String("height")) height = v;
                else if (name == QLatin1String("width") && figure->kind() == Figure::kLine)
                    static_cast<Line*>(figure.get())->setWidth(v);
            }
        }
        const LayoutPoint p{float(x1), float(y1)}, q{float(x2), float(y2)};
        if (figure->kind() == Figure::kLine)
            static_cast<Line*>(figure.get())->setEnds(p, q);
        else
            static_cast<Rect*>(figure.get())->setCorners(p, q);
        // A single material "anchor" overrides the layer attribute, which writeXml leaves out for
        // such figures. Otherwise a missing or negative number is refused.
        if (materials.size() == 1 &&
            materials.first().compare(anchorLayerName, Qt::CaseInsensitive) == 0)
            layer = LayoutDocument::kAnchorLayer;
        else if (layer < 0)
            return fail(translated("LayoutSaxHandler", "no layer number"));
        figure->setLayer(layer);
        // The document gets a clone because it takes ownership and may delete a duplicate at once,
        // while the unique_ptr still deletes its own object.
        m_document.addFigure(figure->clone());
        // The first figure of a layer creates the films; material and thickness on later figures
        // of that layer have no effect.
        if (!m_document.hasLayer(layer)) {
            // Thicknesses without materials are films of silicon, so the layer gets its record.
            if (materials.isEmpty())
                materials.fill(QStringLiteral("Si"), std::max<qsizetype>(1, thicknesses.size()));
            // Names and thicknesses pair by position: "A,B" with "0.5" gives films of 0.5 and 0.
            // Without names, "0.5,0.2" gives two films, 0.5 and 0.2.
            for (int i = 0; i < materials.size(); ++i)
                m_document.addMaterialLayer(layer, materials[i],
                                            i < thicknesses.size() ? thicknesses[i] : 0.0);
        }
        // Runs for every figure, so the last one of a layer decides, and a figure without a height
        // sets it back to 0.
        recordOf(layer).setHeight(height);
        return true;
    }

    int m_state = -1;
};

// Takes the data from the text inside H, B and P elements: characters collects it and endElement
// passes it to the matching reader. m_state is -1 before TLC, 0 between records, and 1, 2 or 3
// inside H, B or P.
class TlcSaxHandler : public LayoutHandler {
public:
    using LayoutHandler::LayoutHandler;

    bool startElement(const QString& name, const QXmlStreamAttributes&) override {
        if (name == QLatin1String("TLC")) {
            m_state = 0;
            return true;
        }
        // Refuses an element before TLC as well as one nested in a record. Other elements directly
        // inside TLC leave the state at 0, so their text is not collected.
        if (m_state != 0) return fail(translated("TlcSaxHandler", "invalid TLC file"));
        if (name == QLatin1String("B")) m_state = 2;
        else if (name == QLatin1String("P")) m_state = 3;
        else if (name == QLatin1String("H")) m_state = 1;
        m_text.clear();
        return true;
    }

    bool characters(const QString& text) override {
        // The stream reader may deliver the text of one element in several pieces, hence
        // appending.
        if (m_state >= 1) m_text += text;
        return true;
    }

    bool endElement(const QString& name) override {
        const bool record = name == QLatin1String("B") || name == QLatin1String("P") ||
                            name == QLatin1String("H");
        if (!record || m_state < 1) return true;
        const int state = m_state;
        // Without this reset startElement would refuse the next record.
        m_state = 0;
        const QString text = m_text.trimmed();
        m_text.clear();
        if (state == 1) return readHeader(text);
        if (state == 2) return readBox(text);
        return readPath(text);
    }

private:
    // Hides the base accessor inside this class; parse calls through a LayoutHandler reference and
    // still reaches that one. Callers wrap the text in QT_TRANSLATE_NOOP, because the translation
    // tools cannot see a literal behind a variable.
    bool message(const char* text) { return fail(translated("TlcSaxHandler", text)); }

    // Splits into lines, then at single blanks, and pairs the numbers: "0 0" and "5 2" on two
    // lines give (0, 0) and (5, 2). Two blanks in a row make an empty item, which is refused.
    // Empty text succeeds with no points, so the callers check the count.
    bool parsePoints(QString text, QList<LayoutPoint>& points) {
        points.clear();
        text = text.trimmed();
        if (text.isEmpty()) return true;
        QStringList items;
        for (int at = text.indexOf(QLatin1Char('\n')); at >= 0;
             at = text.indexOf(QLatin1Char('\n'))) {
            items += text.left(at).split(QLatin1Char(' '));
            // Trimming the rest skips blank lines. The text was trimmed at the start, so something
            // is left for the split after the loop.
            text = text.mid(at + 1).trimmed();
        }
        items += text.split(QLatin1Char(' '));
        for (int i = 0; i + 1 < items.size(); i += 2) {
            bool okX = false, okY = false;
            const double x = items[i].toDouble(&okX), y = items[i + 1].toDouble(&okY);
            if (!okX || !okY || !layoutNumber(x) || !layoutNumber(y))
                return fail(translated("TlcHandler", "invalid value of coodinate"));
            points.append({float(x), float(y)});
        }
        // A leftover number must be valid but is not used: "0 0 5" gives one point.
        if (items.size() % 2 == 1) {
            bool ok = false;
            items.last().toDouble(&ok);
            if (!ok) return fail(translated("TlcHandler", "invalid value of coodinate"));
        }
        return true;
    }

    // Needs five lines: the first three are only counted, the fourth holds the units per physical
    // unit, the fifth that unit's name.
    bool readHeader(const QString& text) {
        const QStringList lines = text.split(QLatin1Char('\n'));
        if (lines.size() < 5) return message(QT_TRANSLATE_NOOP("TlcSaxHandler", "invalid number of columns"));
        bool ok = false;
        const double perUnit = lines[3].trimmed().toDouble(&ok);
        // Every size is divided by it: zero, a negative or an endless count gives no layout.
        if (!ok || !std::isfinite(perUnit) || perUnit <= 0.0)
            return message(
                QT_TRANSLATE_NOOP("TlcSaxHandler", "invalid TLC units per physical unit"));
        // Layout units per micrometre from units per physical unit.
        const QString unit = lines[4].trimmed().toLower();
        // The scale is one micrometre expressed in the physical unit: 1000 units per mm give 1000
        // * 1e-3 = 1 per micrometre, 1 unit per nm gives 1000. Any other name counts as
        // micrometres.
        double scale = 1.0;
        if (unit == QLatin1String("m")) scale = 1e-6;
        else if (unit == QLatin1String("mm")) scale = 1e-3;
        else if (unit == QLatin1String("nm")) scale = 1e3;
        m_document.setUnit(perUnit * scale);
        return true;
    }

    bool layerOf(const QString& text, int& layer) {
        bool ok = false;
        layer = text.toInt(&ok);
        // Negative numbers other than the anchor layer would leave the figure without a record.
        if (!ok || (layer < 0 && layer != LayoutDocument::kAnchorLayer))
            return message(QT_TRANSLATE_NOOP("TlcSaxHandler", "invalid layer id"));
        return true;
    }

    void addLayerOf(int layer) {
        if (m_document.hasLayer(layer)) return;
        // The anchor number must come with the anchor name; with "Si", addMaterialLayer would
        // treat -100 as a request for an automatic number. The film starts with thickness 0, as B
        // and P carry none.
        m_document.addMaterialLayer(layer,
                                    layer == LayoutDocument::kAnchorLayer ? anchorLayerName
                                                                          : QStringLiteral("Si"),
                                    0.0);
        recordOf(layer);
    }

    // Expects the layer, a blank and two opposite corners in either order: "3 10 4 0 0" is the
    // rectangle (0, 0)-(10, 4) on layer 3.
    bool readBox(const QString& text) {
        const int blank = text.indexOf(QLatin1Char(' '));
        if (blank < 0) return message(QT_TRANSLATE_NOOP("TlcSaxHandler", "invalid number of columns"));
        int layer = 0;
        if (!layerOf(text.left(blank), layer)) return false;
        QList<LayoutPoint> points;
        if (!parsePoints(text.mid(blank + 1), points)) return false;
        if (points.size() != 2) return message(QT_TRANSLATE_NOOP("TlcSaxHandler", "invalid number of points"));
        // Created only after every check, so a refusal leaks nothing. addFigure may delete it as a
        // duplicate, so only the layer number is used from here on.
        m_document.addFigure(new Rect(layer, points[0], points[1]));
        addLayerOf(layer);
        return true;
    }

    // The first line holds layer, width and point count, the rest the points: "3 2.5 2" followed
    // by "0 0 10 0" is a track 2.5 wide on layer 3.
    bool readPath(const QString& text) {
        const int end = text.indexOf(QLatin1Char('\n'));
        if (end < 0) return message(QT_TRANSLATE_NOOP("TlcSaxHandler", "invalid Path line"));
        const QStringList columns = text.left(end).split(QLatin1Char(' '));
        if (columns.size() != 3) return message(QT_TRANSLATE_NOOP("TlcSaxHandler", "invalid number of columns"));
        int layer = 0;
        if (!layerOf(columns[0], layer)) return false;
        bool ok = false;
        const double width = columns[1].toDouble(&ok);
        if (!ok || !layoutNumber(width)) return message(QT_TRANSLATE_NOOP("TlcSaxHandler", "invalid width"));
        const int count = columns[2].toInt(&ok);
        if (!ok) return message(QT_TRANSLATE_NOOP("TlcSaxHandler", "invalid number of vertices"));
        QList<LayoutPoint> points;
        if (!parsePoints(text.mid(end + 1).trimmed(), points)) return false;
        // Compared before the limit of two, so a wrong count and an unsupported path give
        // different messages.
        if (points.size() != count) return message(QT_TRANSLATE_NOOP("TlcSaxHandler", "invalid number of columns"));
        if (count != 2) return message(QT_TRANSLATE_NOOP("TlcSaxHandler", "number of vertices must be 2 in the version"));
        m_document.addFigure(new Line(layer, points[0], points[1], width));
        addLayerOf(layer);
        return true;
    }

    int m_state = -1;
    QString m_text;
};

// The text goes in last, because a marker such as "%2" inside it would otherwise be filled by a
// later arg call.
QString positioned(const QXmlStreamReader& xml, const QString& text) {
    return QStringLiteral("Line.%1, Column.%2: %3")
        .arg(xml.lineNumber())
        .arg(xml.columnNumber())
        .arg(text);
}

// Feeds the handler token by token and stops at the first refusal. TLC records are judged at their
// closing tag, so the reported position is the end of the record, not the bad number.
bool parse(QFile& file, LayoutHandler& handler, QString& message) {
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        bool ok = true;
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ok = handler.startElement(xml.qualifiedName().toString(), xml.attributes());
            break;
        case QXmlStreamReader::EndElement:
            ok = handler.endElement(xml.qualifiedName().toString());
            break;
        case QXmlStreamReader::Characters:
            ok = handler.characters(xml.text().toString());
            break;
        default:
            break;
        }
        if (!ok) {
            message = positioned(xml, handler.message());
            return false;
        }
    }
    // atEnd also becomes true on malformed XML, so only this test tells an error from a complete
    // file.
    if (xml.hasError()) {
        message = positioned(xml, xml.errorString());
        return false;
    }
    handler.endDocument();
    return true;
}

// The last suffix, as the export names the kind: "chip.v2.xml" is a layout file.
QString fileKind(const QString& path) { return QFileInfo(path).suffix().toLower(); }

// A film whose solid is not found still adds an empty name, which keeps names and thicknesses
// aligned for the reader's pairing by position.
QString materialNames(const LayoutLayer& record) {
    QStringList names;
    for (const MaskLayer* m : record.maskLayers()) {
        const Solid* solid = MaterialDatabase::instance()->solidById(m->materialId());
        names.append(solid ? solid->name() : QString());
    }
    return names.join(QLatin1Char(','));
}

QString thicknesses(const LayoutLayer& record) {
    QStringList items;
    for (const MaskLayer* m : record.maskLayers())
        items.append(exactReal(m->thickness()));
    return items.join(QLatin1Char(','));
}

// Every figure repeats the films and height of its layer, so it does not matter which one the
// reader meets first or last.
bool writeXml(const LayoutDocument& document, QIODevice& file) {
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("mems"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    xml.writeAttribute(QStringLiteral("unit"), QStringLiteral("1e-6"));
    xml.writeStartElement(QStringLiteral("figures"));
    // Parents come before their children, so on reading a carrier is already in the tree when the
    // figures on it arrive.
    document.forEachNode([&](FigureNode* node) {
        const Figure* f = node->figure;
        const bool anchor = f->layer() == LayoutDocument::kAnchorLayer;
        const bool line = f->kind() == Figure::kLine;
        xml.writeStartElement(line ? QStringLiteral("line") : QStringLiteral("rect"));
        if (!anchor) xml.writeAttribute(QStringLiteral("layer"), QString::number(f->layer()));
        // A line is written by its centre-line ends, as setEnds expects; its corners would already
        // include the width, which is written separately.
        const LayoutPoint a = line ? f->startPoint(false) : f->minCorner();
        const LayoutPoint b = line ? f->endPoint(false) : f->maxCorner();
        if (line) xml.writeAttribute(QStringLiteral("width"), exactReal(f->width(false)));
        xml.writeAttribute(QStringLiteral("x1"), exactFloat(a.x));
        xml.writeAttribute(QStringLiteral("y1"), exactFloat(a.y));
        xml.writeAttribute(QStringLiteral("x2"), exactFloat(b.x));
        xml.writeAttribute(QStringLiteral("y2"), exactFloat(b.y));
        // The material alone identifies an anchor figure to the reader; its thickness and height
        // are not written.
        if (anchor) {
            xml.writeAttribute(QStringLiteral("material"), QStringLiteral("anchor"));
        } else if (document.hasLayer(f->layer())) {
            const LayoutLayer& record = document.layer(f->layer());
            xml.writeAttribute(QStringLiteral("material"), materialNames(record));
            xml.writeAttribute(QStringLiteral("thickness"), thicknesses(record));
            xml.writeAttribute(QStringLiteral("height"), exactReal(record.height()));
        }
        xml.writeEndElement();
    });
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return !xml.hasError();
}

// The separators matter: readPath cuts its first line at the newline, readBox at the first blank,
// and parsePoints at single blanks. Neither an H element nor film data is written, so the file
// carries figures and layer numbers only.
bool writeTlc(const LayoutDocument& document, QIODevice& file) {
    QTextStream out(&file);
    out << "<?xml version=\"1.0\"?>\n<TLC>\n";
    document.forEachNode([&](FigureNode* node) {
        const Figure* f = node->figure;
        if (f->kind() == Figure::kLine) {
            const LayoutPoint a = f->startPoint(false), b = f->endPoint(false);
            out << "<P>\n"
                << f->layer() << ' ' << exactReal(f->width(false)) << " 2\n"
                << exactFloat(a.x) << ' ' << exactFloat(a.y) << ' ' << exactFloat(b.x) << ' '
                << exactFloat(b.y) << "\n</P>\n";
        } else {
            const LayoutPoint a = f->minCorner(), b = f->maxCorner();
            out << "<B>\n"
                << f->layer() << ' ' << exactFloat(a.x) << ' ' << exactFloat(a.y) << ' '
                << exactFloat(b.x) << ' ' << exactFloat(b.y) << "\n</B>\n";
        }
    });
    out << "</TLC>\n";
    // The stream buffers its text; without the flush a failed write could go unnoticed by the
    // status test.
    out.flush();
    return out.status() == QTextStream::Ok;
}

} // namespace

// Adds to what the document already holds and clears nothing, neither on entry nor after a
// failure.
bool LayoutDocument::load(const QString& path, QString& message) {
    if (path.isEmpty()) return false;
    if (!QFileInfo::exists(path)) {
        message = translated("Layout", "failed to open %1").arg(path);
        return false;
    }
    const QString kind = fileKind(path);
    std::unique_ptr<LayoutHandler> handler;
    if (kind == QLatin1String("xml"))
        handler = std::make_unique<LayoutSaxHandler>(*this);
    else if (kind == QLatin1String("tlc"))
        handler = std::make_unique<TlcSaxHandler>(*this);
    else
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        message = translated("Layout", "failed to open %1").arg(path);
        return false;
    }
    return parse(file, *handler, message);
}

bool LayoutDocument::save(const QString& path, QString& message) const {
    if (path.isEmpty()) return false;
    const QString kind = fileKind(path);
    // Tested before saveFileWhole is called, so an unsupported suffix does not touch the target.
    if (kind != QLatin1String("xml") && kind != QLatin1String("tlc")) return false;
    const bool xml = kind == QLatin1String("xml");
    // Handed to saveFileWhole and read after a failure to choose between the message for opening
    // and the one for writing.
    bool opened = false;
    auto write = [&](QIODevice& file) {
        return xml ? writeXml(*this, file) : writeTlc(*this, file);
    };
    if (saveFileWhole(path, write, &opened)) return true;
    message = opened ? translated("Layout", "failed to write %1.").arg(path)
                     : translated("Layout", "failed to open %1.").arg(path);
    return false;
}
