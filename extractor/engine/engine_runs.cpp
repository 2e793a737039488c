/*
 * Runs the steps of an extraction on the files a project names: mode contributions, the
 * capacitance fit and the macromodel. Each step reads its inputs, computes, writes one output file
 * and returns 0, or 1 with a message. The steps are linked through files, not memory: the
 * macromodel reads back the coefficient file that the fit writes, so for an electromechanical
 * model the fit has to come first.
 */
#include "extractor/engine/engine.h"

#include "extractor/core/mprj.h"
#include "extractor/core/structure_file.h"

#include <QFileInfo>

namespace dravik::engine {

int runContributions(const Mprj& mprj, QString& report, QString& messages) {
    EigenData eigen;
    DispData disp;
    // The short circuit stops at the first file that fails, so its message is not followed by one
    // about the other.
    if (!readEigenShapes(mprj.eigenFile(), eigen, messages) ||
        !readDisp(mprj.dispFile(), disp, messages))
        return 1;
    std::vector<Contribution> result;
    double residual = 0;
    if (!contributions(eigen, disp, result, residual, messages) ||
        !writeCont(mprj.contFile(), result, messages))
        return 1;
    // Reported once the file is written. The residual is a fraction: 0.03 is shown as 3 %.
    report += QString("contributions of %1 modes over %2 nodes; the modes leave %3 % of the "
                      "test-load displacement unexplained\n")
                  .arg(result.size())
                  .arg(disp.nodes.size())
                  .arg(100 * residual, 0, 'g', 3);
    return 0;
}

int runCapacitanceFit(const Mprj& mprj, QString& report, QString& messages) {
    CapData data;
    if (!readCap(mprj.capFile(), data, messages)) return 1;
    // The project lists its orders by selected mode, while the fit needs them by CAP column. With
    // modes 1, 3, 5 selected at orders 4, 2, 3 and CAP columns 3, 1, 5, the fit gets 2, 4, 3.
    QList<int> selected, orders, given;
    mprj.modes().selectedNumbers(selected);
    mprj.capEqOrders(given);
    for (int number : data.modes) {
        const int position = int(selected.indexOf(number));
        if (position < 0) {
            messages += QString("mode %1 of the CAP file is not selected.").arg(number);
            return 1;
        }
        if (position >= given.size()) {
            messages += QString("the project gives no polynomial order for mode %1.").arg(number);
            return 1;
        }
        orders << given[position];
    }
    // The loop above finds CAP modes that are not selected; this one finds the reverse, a selected
    // mode the fit would silently lack.
    for (int number : selected)
        if (!data.modes.contains(number)) {
            messages += QString("selected mode %1 has no column in the CAP file.").arg(number);
            return 1;
        }
    CapFit fit;
    if (!fitCapacitance(data, orders, fit, messages)) return 1;
    // Added before the range check, so the deviations stay in the report even if that check fails.
    for (const CapFit::Pair& pair : fit.pairs)
        report += QString("C(%1-%2): %3 terms, rms deviation %4 F, largest %5 F\n")
                      .arg(pair.first, pair.second)
                      .arg(fit.termCount())
                      .arg(pair.rms, 0, 'g', 3)
                      .arg(pair.maxError, 0, 'g', 3);
    // A fit with no faithful range about the rest position is no model of the structure.
    std::vector<MacromodelSpec::Range> ranges;
    int failed = 0;
    if (!faithfulRanges(data, fit, ranges, report, messages, &failed)) {
        // The failed index counts the fit's modes, which were copied from the data's, so it also
        // indexes the orders built above. The ranges themselves are not written out; the
        // macromodel step works them out again.
        messages += orderThatHolds(data, orders, failed);
        return 1;
    }
    return writeCapFit(mprj.ccoefFile(), fit, messages) ? 0 : 1;
}

int runMacromodel(const Mprj& mprj, const QString& projectPath, QString& report,
                  QString& messages) {
    EigenData eigen;
    if (!readEigenShapes(mprj.eigenFile(), eigen, messages)) return 1;
    MacromodelSpec spec;
    spec.name = mprj.name();
    spec.format = mprj.modelFormat();
    spec.drSetType = mprj.drSetType();
    spec.unit = mprj.unit();
    QList<int> positions;
    mprj.modes().selectedIndices(positions);
    std::vector<const ModeShape*> shapes;
    // Filled in step with the spec's modes, so one index means the same mode in both. Pins and
    // contacts below take their entries in this order.
    for (int position : positions) {
        const int number = mprj.modes().number(position);
        const ModeShape* shape = eigen.mode(number);
        if (!shape) {
            messages += QString("selected mode %1 is not in the EIGEN file.").arg(number);
            return 1;
        }
        shapes.push_back(shape);
        spec.modes.push_back(
            {number, shape->omega, shape->modalMass, mprj.modes().dampingRatio(position)});
    }
    for (int i = 0; i < mprj.nodes().count(); ++i) {
        // A terminal without a mode-shape row ends the run, unlike an electrode below, which
        // merely loses its contact stop.
        const int index = eigen.nodeIndex(mprj.nodes().id(i));
        if (index < 0) {
            messages += QString("node %1 is not in the EIGEN file.").arg(mprj.nodes().id(i));
            return 1;
        }
        MechanicalPin pin{mprj.nodes().name(i), {}};
        for (const ModeShape* shape : shapes)
            pin.shape.push_back(shape->rows[size_t(index)]);
        spec.pins.push_back(pin);
    }
    CapFit fit;
    QString unguarded;
    if (mprj.modelType() == ELECTROMECHANICAL) {
        CapData grid;
        if (!readCapFit(mprj.ccoefFile(), fit, messages) ||
            !readCap(mprj.capFile(), grid, messages))
            return 1;
        // The spec refers to the local fit, so it must not be used beyond this function.
        spec.fit = &fit;
        // The coefficients are checked against the CAP file as it is now, which may have changed
        // since they were fitted.
        if (!faithfulRanges(grid, fit, spec.ranges, report, messages)) return 1;
        StructureSummary structure;
        QString unread;
        const bool known = readStructure(mprj.anaFile(), mprj.unit(), structure, &unread);
        // Its electrodes would be left without their contact stops.
        if (!unread.isEmpty()) {
            messages += unread;
            return 1;
        }
        // An unknown structure that gave no message is accepted: the model is built without stops,
        // and the report says so.
        if (known) {
            for (const StructureSummary::Electrode& electrode : structure.electrodes) {
                const int index = eigen.nodeIndex(electrode.node);
                if (index < 0) {
                    unguarded += QString(" %1").arg(electrode.node);
                    continue;
                }
                MacromodelSpec::Contact contact{electrode.conductor, {}, electrode.gap};
                for (const ModeShape* shape : shapes) {
                    const Vector3& row = shape->rows[size_t(index)];
                    // The projection of the mode's displacement at the node on the electrode's
                    // axis, per unit of modal coordinate. A row (0, 0, 0.5) with the axis (0, 0,
                    // -1) gives -0.5.
                    contact.closing.push_back(row[0] * electrode.axis[0] +
                                              row[1] * electrode.axis[1] +
                                              row[2] * electrode.axis[2]);
                }
                spec.contacts.push_back(contact);
            }
        }
    }
    QString text;
    // The text is completed in memory first, so a spec that cannot be turned into a model does not
    // touch the model file.
    if (!macromodelText(spec, QFileInfo(projectPath).fileName(), text, messages) ||
        !writeWhole(mprj.modelFile(), text, messages))
        return 1;
    report += QString("macromodel %1: %2 modes, %3 mechanical terminals, %4 conductor pairs\n")
                  .arg(spec.name)
                  .arg(spec.modes.size())
                  .arg(spec.pins.size())
                  .arg(spec.fit ? fit.pairs.size() : 0);
    if (spec.fit && spec.contacts.empty())
        report += "no electrode gap of the structure is known: a solution that closes a gap is "
                  "not stopped\n";
    if (!unguarded.isEmpty())
        report += "electrodes on nodes without mode shapes get no contact stop:" + unguarded + "\n";
    return 0;
}

} // namespace dravik::engine
