#pragma once

#include "design/model/ary1d.h"

#include <QString>

#include <functional>
#include <vector>

class RawValueLines;
struct RawValue;

// Korvath's reader of the text raw file that tarnsim writes and the writer of the CSV graph data
// drawn by the graph script. The header pass learns the variables and, for a swept run, the
// sweep blocks; the value pass reads the file again and writes the chosen columns.
class RawFile {
public:
    RawFile() = default;
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;
    virtual ~RawFile();

    // False when the file cannot be opened or is not a raw file with text values (binary
    // values, no variables, a header that ends early, a sweep block cut short); errorText()
    // then says why and the lists are empty.
    bool readHeader(const QString& path);
    // Why the last header pass refused the file ("it is empty", ...); empty after a success.
    QString errorText() const { return m_error; }
    // items: chosen variable indices ascending (0 is the scale); sweeps: chosen sweep blocks
    // ascending (sweep form only). False when a file can't be opened or written, or the raw
    // file ends inside a block a row needs; writeError() then says which and why.
    bool writeCsv(const QString& csvPath, const Ary1d<int>& items, const Ary1d<int>& sweeps);
    QString writeError() const { return m_writeError; }

    // The largest magnitude of each variable over the first block, 0 for one the file does not
    // hold; all 0 when the file cannot be read.
    std::vector<double> largestMagnitudes() const;

    QString path() const { return m_path; }
    int kind() const { return m_kind; }
    bool isMultiSweep() const { return m_multiSweep; }
    QString sweepName() const { return m_sweepName; }
    // After a header pass 1 complex, 0 real; before the value pass the display form: 0 real,
    // 1 real and imaginary parts, 2 magnitude and phase.
    int isComplex() const { return m_complexForm; }
    void setComplexForm(int form) { m_complexForm = form; }

    // Copies of the pointer arrays; the strings stay owned here until the next header pass.
    void variables(Ary1d<QString*>& names, Ary1d<QString*>& units) const;
    void sweepValues(Ary1d<QString*>& values) const;
    void pointCounts(Ary1d<int>& counts) const;

private:
    enum class ValuesRead { whole, ended, malformed };

    void clearStrings();
    // Reads a later "#Sweep" header up to its "Results:" line (buffer: a line buffer of the
    // header pass, ended: its count of line ends); true when it lists the variables of the first
    // one.
    bool sameVariables(std::FILE* raw, char* buffer, long& ended) const;
    // The values of point `point` of a block of `points`, one line per variable, each handed to
    // `take` with its index, and the line after them; `malformed` says where and why when a line
    // does not fit.
    ValuesRead readPoint(RawValueLines& lines, long point, long points,
                         const std::function<void(int, const RawValue&)>& take,
                         QString& malformed) const;
    ValuesRead writePlain(std::FILE* raw, std::FILE* csv, const Ary1d<int>& items,
                          QString& malformed);
    ValuesRead writeSweeps(std::FILE* raw, std::FILE* csv, const Ary1d<int>& items,
                           const Ary1d<int>& sweeps, QString& malformed);

    QString m_path;
    QString m_writeError;
    Ary1d<QString*> m_names;
    Ary1d<QString*> m_units;
    int m_kind = 2;
    bool m_multiSweep = false;
    QString m_sweepName;
    Ary1d<QString*> m_sweepValues;
    Ary1d<int> m_pointCounts;
    Ary1d<long> m_valueOffsets; // where each block's values begin (the plain form: one block)
    Ary1d<long> m_valueLines;   // the line number of each block's first value line, from 1
    int m_complexForm = -1;
    QString m_error;
};
