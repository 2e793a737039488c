/*
 * Lets the user pick sweep values and variables from a raw result file and writes the chosen
 * curves as CSV for a graph script. setFiles reads the header and fills the list; with a
 * multi-sweep file the first accept only stores the sweep values and moves on to the variables,
 * and the second writes the CSV. Complex data passes through a temporary CSV so that peak lines
 * can be inserted before the column names. graphArguments builds its numbers from headerLines and
 * the two selections that accept leaves behind, so it belongs after an accepted dialog.
 */
#include "design/analysis/ui/dlg_select_graph_data.h"

#include "design/analysis/peak_detection.h"
#include "design/analysis/stdio_file.h"
#include "design/model/enum_names.h"
#include "design/model/text_helpers.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int peakLineSize = 5120;

} // namespace

DlgSelectGraphData::DlgSelectGraphData(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags) {
    ui.setupUi(this);
    ui.retranslateUi(this);
    setWindowIcon(QIcon(":/Korvath/Resources/idr_main.png"));
    // Return takes the checked items; the selection buttons are only clicked.
    ui.okButton->setDefault(true);
    ui.selectAllButton->setAutoDefault(false);
    ui.deselectAllButton->setAutoDefault(false);
    ui.cancelButton->setAutoDefault(false);
}

bool DlgSelectGraphData::setFiles(const QString& rawPath, const QString& csv) {
    csvPath = csv;
    // A rerun may write the same name again: the header is read again whenever the file is
    // another one or has changed since.
    const QFileInfo info(rawPath);
    // Time and size together: a rewrite within the same millisecond still shows if the length
    // differs.
    const QString stamp = info.exists() ? QString::number(info.lastModified().toMSecsSinceEpoch()) +
                                              QLatin1Char(':') + QString::number(info.size())
                                        : QString();
    // A header that failed to read is tried again even when path and stamp are unchanged.
    if (rawPath != raw.path() || stamp != readStamp || !raw.errorText().isEmpty()) {
        raw.readHeader(rawPath);
        readStamp = stamp;
    }
    // fillList flips this flag, so clearing it first makes a multi-sweep file open on its sweep
    // values and any other file on its variables.
    sweepPage = false;
    fillList();
    return raw.errorText().isEmpty();
}

void DlgSelectGraphData::setSelection(const QStringList& names) {
    chosenNames = names;
    // itemSelection needs no reset here, because fillList rebuilds it from chosenNames.
    if (names.isEmpty()) sweepSelection.setSize(0);
}

QStringList DlgSelectGraphData::selection() const {
    Ary1d<QString*> names, units;
    raw.variables(names, units);
    QStringList out;
    for (int i = 0; i < itemSelection.size(); ++i) {
        const int k = itemSelection.at(i);
        if (k >= 0 && k < names.size() && names.at(k)) out.append(*names.at(k));
    }
    return out;
}

QString DlgSelectGraphData::readError() const {
    if (raw.errorText().isEmpty()) return QString();
    return tr("Failed to read the results of the run: %1 (%2).").arg(raw.errorText(), raw.path());
}

void DlgSelectGraphData::fillList() {
    ui.listWidget->clear();
    // Each call moves to the other page: sweep values come up only if they were not just shown and
    // the file has several sweeps. The reference below must be bound after this flip, since it
    // stands for the selection of the page about to be shown.
    sweepPage = !sweepPage && raw.isMultiSweep();
    Ary1d<int>& chosen = sweepPage ? sweepSelection : itemSelection;
    if (sweepPage) {
        ui.label->setText(tr("Please select sweep values which you want to graph."));
        Ary1d<QString*> values;
        raw.sweepValues(values);
        for (int i = 0; i < values.size(); ++i)
            ui.listWidget->addItem(raw.sweepName() + "=" + (values.at(i) ? *values.at(i) : QString()));
        sweepCount = values.size();
        ui.formatLabel->hide();
        ui.magPhaseRadio->hide();
        ui.realImageRadio->hide();
    } else {
        ui.label->setText(tr("Please select items which you want to graph."));
        Ary1d<QString*> names, units;
        raw.variables(names, units);
        itemCount = names.size();
        sweepCount = 1;
        // The same vectors as before, wherever this run lists them, over this run's scale (a
        // DC sweep's vectors graphed again over the frequency of an AC run).
        itemSelection.setSize(0);
        // Index 0 is the scale and goes in unconditionally. A selection that stays at this one
        // entry means that no earlier vector was found, and the preselection further down takes
        // over.
        itemSelection.append(0);
        for (int i = 1; i < names.size(); ++i)
            if (names.at(i) && chosenNames.contains(*names.at(i))) itemSelection.append(i);
        for (int i = 0; i < names.size(); ++i) {
            const QString name = *names.at(i);
            // A name without a known type gives a negative number and is listed as it stands.
            const int type = rawDataTypeOfName(name);
            ui.listWidget->addItem(type >= 0 ? QString("%1 [%2]").arg(rawDataTypeLabel(type), name)
                                             : name);
        }
        const bool complex = raw.isComplex() != 0;
        ui.formatLabel->setVisible(complex);
        ui.magPhaseRadio->setVisible(complex);
        ui.realImageRadio->setVisible(complex);
        if (complex) ui.magPhaseRadio->setChecked(true);
    }
    const int entries = ui.listWidget->count();
    for (int i = 0; i < entries; ++i) {
        QListWidgetItem* item = ui.listWidget->item(i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Indices left from a run with more entries are dropped before the list is asked for them:
    // with 3 entries, 0, 2, 5 becomes 0, 2.
    Ary1d<int> kept;
    for (int i = 0; i < chosen.size(); ++i)
        if (chosen.at(i) < entries && chosen.at(i) >= 0) kept.append(chosen.at(i));
    chosen = kept;
    if (chosen.size() > 1) {
        for (int i = 0; i < chosen.size(); ++i)
            ui.listWidget->item(chosen.at(i))->setCheckState(Qt::Checked);
    } else if (entries >= 2) {
        ui.listWidget->item(0)->setCheckState(Qt::Checked);
        // The sweep page has no displacements to look for, so there items 0 and 1 are checked. On
        // the variable page item 1 is the fallback when nothing moves.
        const QList<int> moving = sweepPage ? QList<int>() : largestDisplacements();
        for (int i : moving)
            ui.listWidget->item(i)->setCheckState(Qt::Checked);
        if (moving.isEmpty()) ui.listWidget->item(1)->setCheckState(Qt::Checked);
    }
}

// The few displacements that move most, along the axis that moves most, so that a first graph
// shows the structure moving where the load drives it: neither a component that stays at zero
// nor every node of the model in one tangle of curves.
QList<int> DlgSelectGraphData::largestDisplacements() const {
    Ary1d<QString*> names, units;
    raw.variables(names, units);
    const std::vector<double> largest = raw.largestMagnitudes();
    // Indexed by the type number itself, which works because X, Y and Z are the types 0 to 2; the
    // axis found below is compared with the type for the same reason.
    double axisLargest[3] = {0, 0, 0};
    for (int k = 1; k < names.size() && k < int(largest.size()); ++k) {
        const int type = rawDataTypeOfName(*names.at(k));
        if (type >= RawDataType::X && type <= RawDataType::Z)
            axisLargest[type] = std::max(axisLargest[type], largest[k]);
    }
    const int axis = int(std::max_element(axisLargest, axisLargest + 3) - axisLargest);
    QList<int> moving;
    // With no displacement above zero the list stays empty, and fillList falls back to the first
    // variable after the scale.
    if (!(axisLargest[axis] > 0)) return moving;
    // The nodes that move at least half as far as the one that moves most, at most four of them,
    // the farthest first; shown in file order.
    constexpr int kMostCurves = 4;
    // If the largest magnitudes on the axis are 10, 6 and 4, the threshold is 5 and the first two
    // stay.
    for (int k = 1; k < names.size() && k < int(largest.size()); ++k)
        if (rawDataTypeOfName(*names.at(k)) == axis && largest[k] >= 0.5 * axisLargest[axis])
            moving.append(k);
    // The stable sort keeps file order among equal magnitudes, so the cut favours the earlier one.
    // For example, indices 2, 5, 8, 11, 14 with 6, 10, 9, 8, 7 become 5, 8, 11, 14, 2; the cut
    // drops 2, and the last sort restores ascending order.
    std::stable_sort(moving.begin(), moving.end(),
                     [&](int a, int b) { return largest[a] > largest[b]; });
    if (moving.size() > kMostCurves) moving.resize(kMostCurves);
    std::sort(moving.begin(), moving.end());
    return moving;
}

// Rebuilds the selection of the page on show from the check marks. Walking the list from the top
// leaves the indices ascending, so a checked scale comes first.
void DlgSelectGraphData::collectChecked() {
    Ary1d<int>& chosen = sweepPage ? sweepSelection : itemSelection;
    const int limit = sweepPage ? sweepCount : itemCount;
    chosen.setSize(0);
    for (int i = 0; i < limit && i < ui.listWidget->count(); ++i)
        if (ui.listWidget->item(i)->checkState() == Qt::Checked) chosen.append(i);
    // selection() reads itemSelection, so the names can be taken only after the loop. The next
    // setFiles finds the same vectors by them, even at other positions.
    if (!sweepPage) chosenNames = selection();
}

void DlgSelectGraphData::accept() {
    if (sweepPage) {
        collectChecked();
        if (sweepSelection.size() == 0) {
            QMessageBox::critical(this, tr("Velmora"), tr("Please select at least one sweep value."));
            return;
        }
        // QDialog::accept is not called here, so the dialog stays open and the next accept works
        // on the variables.
        fillList();
        return;
    }
    collectChecked();
    // The scale alone is nothing to graph.
    if (itemSelection.size() == 0 || (itemSelection.size() == 1 && itemSelection.at(0) == 0)) {
        QMessageBox::critical(this, tr("Velmora"),
                              tr("Please select at least one item to graph besides the scale."));
        return;
    }
    headerLines = 3;
    if (raw.isComplex() == 0) {
        const bool written = raw.writeCsv(csvPath, itemSelection, sweepSelection);
        sweepPage = false;
        if (!written) return refuseValues();
        QDialog::accept();
        return;
    }
    // 2 is the magnitude/phase form and 1 the real/imaginary form. This must come before writeCsv,
    // and writePeakBlock tests for the same 1.
    raw.setComplexForm(ui.magPhaseRadio->isChecked() ? 2 : 1);
    const QString tmp = csvPath + "_tmp";
    if (!raw.writeCsv(tmp, itemSelection, sweepSelection)) {
        sweepPage = false;
        return refuseValues();
    }
    // The graph data with the peak block before the column names: written whole or not at all,
    // since the viewer is told on which line the names stand.
    QString failure;
    StdioFile in = openStdioFile(tmp, "r");
    if (!in) {
        failure = tr("the graph data cannot be read back (%1): %2")
                      .arg(tmp, QString::fromLocal8Bit(std::strerror(errno)));
    } else {
        StdioSaveFile out(csvPath);
        char buffer[peakLineSize];
        for (int line = 1; out && std::fgets(buffer, peakLineSize, in.get()); ++line) {
            if (line == 3) headerLines = 3 + writePeakBlock(out.get(), tmp, buffer);
            std::fputs(buffer, out.get());
        }
        if (!out.commit())
            failure =
                tr("the graph data cannot be written (%1): %2").arg(csvPath, out.errorString());
    }
    sweepPage = false;
    if (!failure.isEmpty()) {
        headerLines = 3;
        QMessageBox::critical(this, tr("Velmora"),
                              tr("Failed to write the graph data: %1.").arg(failure));
        QDialog::reject();
        return;
    }
    QDialog::accept();
}

void DlgSelectGraphData::refuseValues() {
    QMessageBox::critical(this, tr("Velmora"),
                          tr("Failed to write the graph data: %1.").arg(raw.writeError()));
    QDialog::reject();
}

int DlgSelectGraphData::writePeakBlock(std::FILE* csv, const QString& tmp, const QString& nameLine) {
    QStringList lines{"\"Peaks:\"", ",\"Peak freq.\",\"Peak mag.\",\"Q value\""};
    Ary1d<QString> parts;
    splitFields(nameLine, parts, ',');
    if (parts.size() > 0) {
        QString& last = parts.at(parts.size() - 1);
        // The line end would otherwise become part of the last column's name and break its peak
        // line in two.
        while (last.endsWith('\n') || last.endsWith('\r'))
            last.chop(1);
    }
    // A resonance is where the magnitude peaks: in the real/imaginary form it is worked out of
    // both columns, and the peak is named after the imaginary part, which is extreme there
    // while the real part crosses zero.
    const bool realImaginary = raw.isComplex() == 1;
    // Column 0 is the scale and each variable fills two columns after it, so five columns give j =
    // 1 and 3. The first column of a pair is the magnitude or the real part.
    for (int j = 1; j < parts.size(); j += 2) {
        const QString part = parts.at(realImaginary && j + 1 < parts.size() ? j + 1 : j);
        const QString dash = part + ",\"-\",\"-\",\"-\"";
        Ary1d<double> x, y;
        Ary1d<int> peaks;
        bool read = readCsvColumn(tmp, j, x, y) == 0;
        if (read && realImaginary) {
            Ary1d<double> scale, imaginary;
            read = j + 1 < parts.size() && readCsvColumn(tmp, j + 1, scale, imaginary) == 0 &&
                   imaginary.size() == y.size();
            // Real 3 and imaginary 4 give magnitude 5. The size check above keeps the index valid
            // in both columns.
            for (int i = 0; read && i < y.size(); ++i)
                y.at(i) = std::hypot(y.at(i), imaginary.at(i));
        }
        // A pair that cannot be read, or for which getPeak returns nonzero, gets a single line of
        // dashes, so its name still appears in the block.
        if (!read || getPeak(x, y, peaks, 0, 1, 0.1, 0, false) != 0) {
            lines << dash;
            continue;
        }
        Ary1d<double> q;
        peakQValues(x, y, peaks, q, false);
        for (int k = 0; k < peaks.size(); ++k) {
            const int p = peaks.at(k);
            QString line = part + QString::asprintf(",%g,%g", x.at(p), y.at(p));
            // A negative Q value means that there is none to show, and a dash is written.
            line += q.at(k) < 0 ? QString(",-") : QString::asprintf(",%g", q.at(k));
            lines << line;
        }
    }
    // The empty line separates the block from the column names. It is part of the returned count,
    // which must match the lines written because headerLines is built from it.
    lines << QString();
    for (const QString& line : lines) {
        std::fputs(line.toLocal8Bit().constData(), csv);
        std::fputc('\n', csv);
    }
    return int(lines.size());
}

void DlgSelectGraphData::OnSelectAll() {
    Ary1d<int> counts;
    raw.pointCounts(counts);
    // The wide type keeps the product below from overflowing int. With one sweep, 50 variables of
    // 200 points make exactly 10000 and pass without a question; 201 points make 10050 and ask.
    const long long points = counts.size() > 0 ? counts.at(0) : 0;
    if (static_cast<long long>(itemCount) * sweepCount * points > 10000 &&
        QMessageBox::warning(this, tr("Warning"),
                             tr("It may take much time to graph all items.\n") +
                                 tr("Do you really select all items?"),
                             QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    for (int i = 0; i < ui.listWidget->count(); ++i)
        ui.listWidget->item(i)->setCheckState(Qt::Checked);
}

void DlgSelectGraphData::OnDeselectAll() {
    for (int i = 0; i < ui.listWidget->count(); ++i)
        ui.listWidget->item(i)->setCheckState(Qt::Unchecked);
}

QString DlgSelectGraphData::graphArguments() const {
    Ary1d<int> counts;
    raw.pointCounts(counts);
    // This count includes the scale, so the curves per sweep are one fewer.
    const int checked = itemSelection.size();
    QString text = QString(" %1 1").arg(headerLines);
    if (raw.isMultiSweep() && raw.kind() == 2) {
        text += " 2";
        for (int s = 0; s < sweepSelection.size(); ++s) {
            const int block = sweepSelection.at(s);
            const int count = block < counts.size() ? counts.at(block) : 0;
            // Every chosen sweep takes its own run of columns, starting with its scale. With 3
            // checked items and two sweeps, t is 0 and then 3, giving the column pairs 0 1, 0 2, 3
            // 4 and 3 5.
            const int t = s * checked;
            for (int g = 1; g < checked; ++g)
                text += QString(" %1 %2 %3").arg(t).arg(t + g).arg(count + 3);
        }
        return text;
    }
    if (raw.kind() == 1 || raw.kind() == 2) return text + " 0";
    // The last number is the column count: one scale plus two columns for each variable and sweep.
    // With 3 checked items and 3 sweeps it is 2 * 2 * 3 + 1 = 13.
    const int sweeps = raw.isMultiSweep() && sweepSelection.size() > 0 ? sweepSelection.size() : 1;
    return text + QString(" 1 %1 %2")
                      .arg(counts.size() > 0 ? counts.at(0) : 0)
                      .arg(2 * (checked - 1) * sweeps + 1);
}
