#include "design/files/ssl_file.h"

#include "design/model/ary1d.h"
#include "design/model/elem_manager.h"
#include "design/model/enum_names.h"
#include "design/model/text_helpers.h"
#include "design/model/working_plane.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cfloat>
#include <vector>

namespace {

// Lines of the file with comments (empty lines and lines beginning with "/") passed over.
class SslLines {
public:
    explicit SslLines(QTextStream& in) : m_in(in) {}

    // The next raw line; false at the end of the file.
    bool raw(QString& line) {
        if (m_in.atEnd()) return false;
        line = m_in.readLine();
        return true;
    }
    static bool isComment(const QString& line) {
        return line.isEmpty() || line.startsWith(QLatin1Char('/'));
    }
    // The next line that is not a comment.
    bool next(QString& line) {
        while (raw(line))
            if (!isComment(line)) return true;
        return false;
    }
    bool nextInt(int& value) {
        QString line;
        if (!next(line)) return false;
        value = line.trimmed().toInt();
        return true;
    }

private:
    QTextStream& m_in;
};

QString restOfSection(const QString& line) {
    const int comma = line.indexOf(QLatin1Char(','));
    return comma < 0 ? line : line.mid(comma + 1).trimmed();
}

// Vertex numbers of a face line; between the first two double quotes when there are any.
std::vector<int> parseIntList(QString text) {
    text = text.trimmed();
    const int open = text.indexOf(QLatin1Char('"'));
    if (open >= 0) {
        const int close = text.indexOf(QLatin1Char('"'), open + 1);
        text = close < 0 ? text.mid(open + 1) : text.mid(open + 1, close - open - 1);
    }
    std::vector<int> out;
    for (const QString& part : text.split(QLatin1Char(','))) out.push_back(part.trimmed().toInt());
    return out;
}

Vec3 parsePoint(const QString& line) {
    double x = 0.0, y = 0.0, z = 0.0;
    parseRealTriple(line, x, y, z);
    return Vec3(x, y, z);
}

} // namespace

bool SSLFile::read(const QString& path, int plane) {
    if (!m_manager) return false;
    m_manager->clearOutline();
    const TrCoordCS cs(plane);
    double minU = DBL_MAX, minV = DBL_MAX, maxU = -DBL_MAX, maxV = -DBL_MAX;
    auto add = [&](const Vec3& p, Ary1d<double>& out) {
        double u = 0.0, v = 0.0;
        cs.from3D(p, u, v);
        minU = std::min(minU, u);
        minV = std::min(minV, v);
        maxU = std::max(maxU, u);
        maxV = std::max(maxV, v);
        out.append(u);
        out.append(v);
    };

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&file);
    SslLines lines(in);
    // Points read as one loop or polyline; false when the file ends first.
    auto readPoints = [&](int count, Ary1d<double>& out) {
        QString line;
        for (int i = 0; i < count; ++i) {
            if (!lines.next(line)) return false;
            add(parsePoint(line), out);
        }
        return true;
    };

    QString line;
    while (lines.next(line)) {
        if (line.startsWith(QLatin1String("SOLId"))) {
            int nv = 0, nf = 0, nx = 0;
            parseIntTriple(restOfSection(line), nv, nf, nx);
            // The counts are numbers in the file: the table grows with the vertex lines really
            // read, so a count the file cannot back ends the read instead of the memory.
            std::vector<Vec3> vertices(1, Vec3(0, 0, 0));
            for (int i = 1; i <= nv; ++i) {
                if (!lines.next(line)) return false;
                vertices.push_back(parsePoint(line));
            }
            for (int f = 0; f < nf; ++f) {
                if (!lines.next(line)) return false;
                Ary1d<double> outline;
                bool inTable = true;
                for (int index : parseIntList(line))
                    inTable = inTable && index >= 0 && index < int(vertices.size());
                // A face naming a vertex outside the table has nothing to draw.
                if (!inTable) continue;
                for (int index : parseIntList(line)) add(vertices[index], outline);
                m_manager->addOutlinePolygon(outline);
            }
            if (!lines.next(line)) continue;
            for (int i = 0; i < nx; ++i)
                if (!lines.next(line)) break;
        } else if (line.startsWith(QLatin1String("AREA"))) {
            const int areas = restOfSection(line).toInt();
            for (int a = 0; a < areas; ++a) {
                int loops = 0;
                if (!lines.nextInt(loops)) break;
                for (int l = 0; l < loops;) {
                    int points = 0;
                    if (!lines.nextInt(points)) return false;
                    if (points <= 0) continue;
                    Ary1d<double> outline;
                    if (!readPoints(points, outline)) return false;
                    m_manager->addOutlinePolygon(outline);
                    ++l;
                }
            }
        } else if (line.startsWith(QLatin1String("POLYLINE"))) {
            const int count = restOfSection(line).toInt();
            for (int p = 0; p < count;) {
                int points = 0;
                if (!lines.nextInt(points)) return false;
                if (points <= 0) continue;
                Ary1d<double> polyline;
                if (!readPoints(points, polyline)) return false;
                m_manager->addOutlinePolyline(polyline);
                ++p;
            }
        }
    }
    if (maxU < minU) minU = maxU = 0.0;
    if (maxV < minV) minV = maxV = 0.0;
    Vec3 low(0, 0, 0), high(0, 0, 0);
    low[planeAxis1(plane)] = minU;
    low[planeAxis2(plane)] = minV;
    high[planeAxis1(plane)] = maxU;
    high[planeAxis2(plane)] = maxV;
    m_manager->setOutlineBounds(low, high);
    return true;
}
