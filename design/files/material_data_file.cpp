/*
 * Writes the material database as XML and reads such a file back. Saving turns each solid and gas
 * into one element whose values are attributes. Loading settles on a path, runs a pull parser over
 * it and hands each start tag to a handler, which fills a scratch material before it adds one to
 * the shared database. The attribute names tie both halves together: a name changed in a line
 * builder must change in the matching read method too. A file chooser has to be installed before
 * loading if the user is to be asked for a path.
 */
#include "design/files/material_data_file.h"

#include "common/whole_file_save.h"

#include "design/files/material_database.h"
#include "design/model/menv.h"
#include "design/model/variant_compat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QXmlStreamReader>

#include <memory>

namespace {

// Returned by reference so that setFileChooser can assign through it; until then the function is
// empty, which read treats like a cancelled dialog.
MaterialDataReader::FileChooser& fileChooser() {
    static MaterialDataReader::FileChooser chooser;
    return chooser;
}

// Works character by character on the source, so the ampersand of an inserted entity is never
// escaped a second time.
QString escaped(const QString& text) {
    QString out;
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        case '\'':
            out += QStringLiteral("&apos;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The value must already be escaped. Both texts go into one arg call, which fills the places in a
// single pass, so a material name containing %1 or %2 comes out unchanged.
QString attribute(const char* name, const QString& value) {
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), value);
}

// A value that is not given becomes an empty attribute. The reader skips empty attributes, so the
// material then keeps what its constructor set.
QString optional(double value, bool given) {
    return given ? exactReal(value) : QString();
}

// Permittivity and resistivity count as given only above 0, while d31 has its own flag, so a d31
// of 0 that was set is still written.
QString solidHead(const Solid& solid) {
    return attribute("name", escaped(solid.name())) +
           attribute("density", exactReal(solid.density())) +
           attribute("relPerm", optional(solid.relPerm(), solid.relPerm() > 0.0)) +
           attribute("resist", optional(solid.resistivity(), solid.resistivity() > 0.0)) +
           attribute("d31", optional(solid.d31(), solid.hasD31()));
}

// The alpha byte is forced to ff, which also fixes the length at eight hex digits: 0x336699 is
// written as ff336699.
QString colourText(const Solid& solid) {
    return attribute("color", QString::number(solid.color() | 0xff000000u, 16));
}

QString isoLine(const IsoSolid& solid) {
    return QStringLiteral("\t<IsoSolid") + solidHead(solid) +
           attribute("young", exactReal(solid.young())) +
           attribute("poisson", exactReal(solid.poisson())) + colourText(solid) +
           QStringLiteral("/>\n");
}

QString cubicLine(const CubicSolid& solid) {
    QString line = QStringLiteral("\t<CubicSolid") + solidHead(solid);
    // The position in these arrays is the index the accessors take, so the order must stay the
    // same as in the keys of readSolidValues.
    const char* piezo[] = {"pi11", "pi12", "pi44"};
    const char* stiffness[] = {"c11", "c12", "c44"};
    for (int i = 0; i < 3; ++i)
        line += attribute(piezo[i], exactReal(solid.piezoCoefficient(i)));
    for (int i = 0; i < 3; ++i)
        line += attribute(stiffness[i], exactReal(solid.stiffness(i)));
    return line + colourText(solid) + QStringLiteral("/>\n");
}

QString gasLine(const Gas& gas) {
    return QStringLiteral("\t<Gas") + attribute("name", escaped(gas.name())) +
           attribute("density", exactReal(gas.density())) +
           attribute("meanPath", exactReal(gas.meanPath())) +
           attribute("viscosity", exactReal(gas.viscosity())) + QStringLiteral("/>\n");
}

QString inFolder(const QString& folder, const QString& file) {
    return QDir::toNativeSeparators(folder + QLatin1Char('/') + file);
}

} // namespace

bool MaterialDatabase::save(const QString& path) const {
    if (m_gases.empty() && m_solids.empty()) return true;
    // The old database stays in place until the new one is complete.
    return saveFileWhole(path, [&](QIODevice& file) {
        QTextStream out(&file);
        out.setEncoding(QStringConverter::Utf8);
        out << "<?xml version=\"1.0\"?>\n<Material>\n";
        // Two passes over the one list put isotropic solids before cubic ones. A mixed list
        // therefore comes back grouped by kind, and its solids get new ids in that order.
        for (const auto& solid : m_solids)
            if (solid->solidKind() == Solid::kIsotropic)
                out << isoLine(static_cast<const IsoSolid&>(*solid));
        for (const auto& solid : m_solids)
            if (solid->solidKind() == Solid::kCubic)
                out << cubicLine(static_cast<const CubicSolid&>(*solid));
        for (const auto& gas : m_gases)
            out << gasLine(*gas);
        out << "</Material>\n";
        // The stream buffers its text. Without the flush, a failed write could show up only after
        // the status below had been read.
        out.flush();
        // A database cut short by a full disk must not pass for a saved one.
        return out.status() == QTextStream::Ok;
    });
}

// Nothing resets m_inRoot, so the check only demands that a Material tag came earlier in the file.
bool MaterialSaxHandler::startElement(const QString& name, const QXmlStreamAttributes& attributes) {
    if (name == QLatin1String("Material")) {
        m_inRoot = true;
        return true;
    }
    if (!m_inRoot) {
        m_error = QCoreApplication::translate("MaterialSaxHandler", "no Material tag");
        return false;
    }
    if (name == QLatin1String("IsoSolid")) return readIsoSolid(attributes);
    if (name == QLatin1String("CubicSolid")) return readCubicSolid(attributes);
    if (name == QLatin1String("Gas")) return readGas(attributes);
    // Unknown elements are passed over and do not stop the parse.
    return true;
}

// Gives false so that a caller can set the error and leave in one return statement.
bool MaterialSaxHandler::invalid(const QString& attribute) {
    m_error = QCoreApplication::translate("MaterialSaxHandler", "%1: invalid value").arg(attribute);
    return false;
}

// The kind of the solid decides which attributes apply and which cast is used, so the object
// passed in must really be of the class its solidKind names.
bool MaterialSaxHandler::readSolidValues(Solid& solid, const QXmlStreamAttributes& attributes) {
    for (const QXmlStreamAttribute& a : attributes) {
        const QString name = a.qualifiedName().toString();
        const QString value = a.value().toString();
        if (value.isEmpty()) continue;
        if (name == QLatin1String("name")) {
            solid.setName(value);
            continue;
        }
        bool ok = false;
        if (name == QLatin1String("color")) {
            const quint32 argb = value.toUInt(&ok, 16);
            if (!ok) return invalid(name);
            // Opaque whatever the file says: 336699 and 80336699 both become ff336699.
            solid.setColor(argb | 0xff000000u);
            continue;
        }
        // Conversion comes before the name is looked at. An unknown attribute holding 12 is
        // ignored, but one holding abc refuses the file.
        const double number = value.toDouble(&ok);
        if (!ok) return invalid(name);
        if (name == QLatin1String("density"))
            solid.setDensity(number);
        else if (name == QLatin1String("relPerm"))
            solid.setRelPerm(number);
        else if (name == QLatin1String("resist"))
            solid.setResistivity(number);
        else if (name == QLatin1String("d31"))
            solid.setD31(number);
        else if (solid.solidKind() == Solid::kIsotropic) {
            auto& iso = static_cast<IsoSolid&>(solid);
            if (name == QLatin1String("young")) iso.setYoung(number);
            if (name == QLatin1String("poisson")) iso.setPoisson(number);
        } else {
            auto& cubic = static_cast<CubicSolid&>(solid);
            const QString keys[] = {QStringLiteral("pi11"), QStringLiteral("pi12"),
                                    QStringLiteral("pi44"), QStringLiteral("c11"),
                                    QStringLiteral("c12"),  QStringLiteral("c44")};
            // The first three keys are piezo coefficients, the rest stiffnesses: c12 is found at i
            // = 4 and sets stiffness 1.
            for (int i = 0; i < 6; ++i) {
                if (name != keys[i]) continue;
                if (i < 3)
                    cubic.setPiezoCoefficient(i, number);
                else
                    cubic.setStiffness(i - 3, number);
            }
        }
    }
    return true;
}

// All attributes are parsed into a scratch solid first, so a bad value leaves the database without
// a half-filled entry. The scratch id of -1 is never used for a lookup; addSolid supplies the real
// one.
bool MaterialSaxHandler::readIsoSolid(const QXmlStreamAttributes& attributes) {
    IsoSolid working(QString(), -1);
    if (!readSolidValues(working, attributes)) return false;
    MaterialDatabase* db = MaterialDatabase::instance();
    const int id = db->addSolid(working.name(), Solid::kIsotropic);
    // An empty or used name ends here with m_error still empty, so the final message holds just
    // the position.
    if (id < 0) return false;
    static_cast<IsoSolid*>(db->solidById(id))->copyValues(working);
    return true;
}

// Same order as readIsoSolid: parse, add, then copy. The cast below relies on kCubic having been
// passed to addSolid.
bool MaterialSaxHandler::readCubicSolid(const QXmlStreamAttributes& attributes) {
    CubicSolid working(QString(), -1);
    if (!readSolidValues(working, attributes)) return false;
    MaterialDatabase* db = MaterialDatabase::instance();
    const int id = db->addSolid(working.name(), Solid::kCubic);
    if (id < 0) return false;
    static_cast<CubicSolid*>(db->solidById(id))->copyValues(working);
    return true;
}

// Gas names are checked against gases only, so a gas may share its name with a solid.
bool MaterialSaxHandler::readGas(const QXmlStreamAttributes& attributes) {
    Gas working(QString(), -1);
    for (const QXmlStreamAttribute& a : attributes) {
        const QString name = a.qualifiedName().toString();
        const QString value = a.value().toString();
        if (value.isEmpty()) continue;
        if (name == QLatin1String("name")) {
            working.setName(value);
            continue;
        }
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok) return invalid(name);
        if (name == QLatin1String("density")) working.setDensity(number);
        if (name == QLatin1String("meanPath")) working.setMeanPath(number);
        if (name == QLatin1String("viscosity")) working.setViscosity(number);
    }
    MaterialDatabase* db = MaterialDatabase::instance();
    const int id = db->addGas(working.name());
    if (id < 0) return false;
    db->gasById(id)->copyValues(working);
    return true;
}

void MaterialDataReader::setFileChooser(FileChooser chooser) {
    fileChooser() = std::move(chooser);
}

// Each test runs on the path left by the step before, so the first existing candidate wins and the
// later steps fall through.
bool MaterialDataReader::read(QString& message) {
    MEnv* env = MEnv::instance();
    const QString folder = env->getString(MEnv::CUR_DIR);
    QString path = env->getString(MEnv::MAT_DATA_FILE);
    if (!QFileInfo::exists(path)) {
        path = inFolder(folder, env->getDefaultString(MEnv::MAT_DATA_FILE));
        // Stored even if the working file does not exist yet. The setting then names the working
        // database although the data may come from one of the fallbacks below.
        env->setString(MEnv::MAT_DATA_FILE, path);
    }
    // Only the local path changes here; MAT_DATA_FILE keeps pointing at the working database and
    // not at the delivered one.
    if (!QFileInfo::exists(path)) path = inFolder(folder, env->getString(MEnv::INI_MAT_DATA_FILE));
    if (!QFileInfo::exists(path)) {
        const QString caption =
            QCoreApplication::translate("MaterialDataReader", "Select material database file");
        const QString filter = QCoreApplication::translate("MaterialDataReader", "XML files") +
                               QStringLiteral(" (*.xml)");
        // No installed chooser gives the same empty path as a cancelled dialog.
        path = fileChooser() ? fileChooser()(caption, folder, filter) : QString();
        if (path.isEmpty()) {
            message = QCoreApplication::translate("MaterialDataReader",
                                                  "failed to open a material database file");
            return false;
        }
    }
    return readFile(path, message);
}

// Materials go straight into the shared database and nothing is cleared first, so names already
// present there make the file fail.
bool MaterialDataReader::readFile(const QString& path, QString& message) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        message = QCoreApplication::translate("MaterialDataReader",
                                              "failed to open a material database file");
        return false;
    }
    QXmlStreamReader xml(&file);
    MaterialSaxHandler handler;
    // Captures the reader by reference and is evaluated when called, so it tells where parsing
    // stopped.
    auto position = [&xml]() {
        return QStringLiteral("L.%1, C.%2: ").arg(xml.lineNumber()).arg(xml.columnNumber());
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (!handler.startElement(xml.qualifiedName().toString(), xml.attributes())) {
            message = position() + handler.errorString();
            return false;
        }
    }
    // A parse error also makes atEnd true and ends the loop normally, so it has to be told apart
    // from a complete document here.
    if (xml.hasError()) {
        message = position() + xml.errorString();
        return false;
    }
    return true;
}
