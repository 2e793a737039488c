// The macromodel as a subcircuit of tarnsim's own devices.
//
// Mode k with modal mass m, angular frequency w and stiffness k = m w^2 has two internal nodes:
// "mq<n>" holds Q = q / unit (q the modal coordinate in m) and "mw<n>" holds W = Q' / w. Their
// equations, scaled by 1 / k so that every value stays near 1:
//   (1/w) W' + 2 xi W + Q = f / (unit k)      f the modal force in N
//   (1/w) Q' = W
// Each translation of a mechanical pin is tied to the modes through a zero-volt sense source and
// a chain of voltage-controlled sources, pin$$c = sum of phi_k,c unit Q_k; the current through
// the sense source is the force the pin takes, and it drives each mode with phi_k,c. The
// capacitance C(Q) of each conductor pair carries the charge C v through a node "mc<p>" whose
// voltage is C v / C0 and a capacitor C0, and pulls each mode with 1/2 v^2 dC/dq.
#include "extractor/engine/engine.h"

#include "extractor/core/deck_names.h"
#include "extractor/core/mprj.h"

#include <QDateTime>
#include <QSet>

#include <cfloat>
#include <cmath>
#include <functional>

namespace dravik::engine {

namespace {

const char* const components[3] = {"x", "y", "z"};

// A shape component smaller than this part of the mode's largest one is taken as zero.
constexpr double negligibleShape = 1e-9;

QString modeNode(const char* kind, int number) {
    return QString("m%1%2").arg(kind).arg(number);
}

// The polynomial in the node voltages Q_k, coefficient[t] for the exponents of term t, in
// Horner form with products only (the deck's "^" and "/" are avoided); `number` writes each
// coefficient.
QString hornerText(const CapFit& fit, const std::vector<double>& coefficients,
                   const QStringList& variables, const std::function<QString(double)>& number) {
    const int modes = int(fit.orders.size());
    std::function<QString(int, int)> nested = [&](int mode, int offset) -> QString {
        if (mode == modes) return number(coefficients[size_t(offset)]);
        int stride = 1;
        for (int m = mode + 1; m < modes; ++m)
            stride *= fit.orders[m] + 1;
        QString text = nested(mode + 1, offset + fit.orders[mode] * stride);
        for (int e = fit.orders[mode] - 1; e >= 0; --e)
            text = "(" + nested(mode + 1, offset + e * stride) + "+" + variables[mode] + "*" +
                   text + ")";
        return text;
    };
    return nested(0, 0);
}

// The coefficients of the pair's polynomial in Q_k = q_k / unit, times `factor`.
std::vector<double> inNodeVoltages(const CapFit& fit, const std::vector<double>& coefficients,
                                   double unit, double factor) {
    std::vector<double> result(coefficients.size());
    for (int t = 0; t < fit.termCount(); ++t) {
        const std::vector<int> e = fit.exponents(t);
        double value = coefficients[size_t(t)] * factor;
        for (size_t k = 0; k < e.size(); ++k)
            value *= std::pow(unit / fit.scales[k], e[k]);
        result[size_t(t)] = value;
    }
    return result;
}

// The derivative's coefficients along mode `mode`, in the same term layout.
std::vector<double> derivativeTerms(const CapFit& fit, const std::vector<double>& coefficients,
                                    int mode) {
    std::vector<double> result(coefficients.size(), 0.0);
    int stride = 1;
    for (int m = mode + 1; m < int(fit.orders.size()); ++m)
        stride *= fit.orders[m] + 1;
    for (int t = 0; t < fit.termCount(); ++t) {
        const int e = fit.exponents(t)[size_t(mode)];
        if (e > 0) result[size_t(t - stride)] = coefficients[size_t(t)] * e;
    }
    return result;
}

// The numbers of the subcircuit, each checked as it is written: tarnsim reads finite numbers
// only, and one below the normal range of a double (1e-310) does not come back as it was meant.
// The first failure is kept, naming what the number is.
class DeckNumbers {
public:
    // A number that may be 0.
    QString operator()(double value, const std::function<QString()>& what) {
        if (!std::isfinite(value) || (value != 0 && std::fabs(value) < DBL_MIN))
            fail(value, what,
                 "is beyond the numbers a deck can hold (finite, and 0 or at least %1 "
                 "in size).");
        return exact(value);
    }
    // A number that must be above 0 (a stiffness, a capacitance, 1/omega).
    QString positive(double value, const std::function<QString()>& what) {
        if (!(value >= DBL_MIN) || !std::isfinite(value))
            fail(value, what,
                 "is not a positive number a deck can hold (finite, and at least %1).");
        return exact(value);
    }
    const QString& fault() const { return fault_; }

private:
    void fail(double value, const std::function<QString()>& what, const char* rule) {
        if (fault_.isEmpty())
            fault_ = what() + " = " + QString::number(value, 'g', 6) + " " +
                     QString(rule).arg(DBL_MIN, 0, 'g', 3);
    }
    QString fault_;
};

} // namespace

bool macromodelText(const MacromodelSpec& spec, const QString& source, QString& text,
                    QString& messages) {
    const bool electrical = spec.fit != nullptr;
    QStringList conductors;
    if (electrical)
        for (const CapFit::Pair& pair : spec.fit->pairs)
            for (const QString& name : {pair.first, pair.second})
                if (!conductors.contains(name)) conductors << name;
    QStringList pins;
    for (const MechanicalPin& pin : spec.pins)
        pins << pin.name;
    pins << conductors;
    QSet<QString> seen;
    for (const QString& pin : pins) {
        const QString folded = pin.toLower();
        if (!isTerminalName(pin) || seen.contains(folded)) {
            messages +=
                QString("the terminal name \"%1\" cannot be used in the macromodel: names "
                        "must be unique, without blanks, commas, parentheses or \"$$\", "
                        "and not 0, anchor or mq1, mw1, md1, mc1, mp1, mr1, mg1 and the like.")
                    .arg(pin);
            return false;
        }
        seen.insert(folded);
    }
    if (!isDeckName(spec.name)) {
        messages += QString("the project name \"%1\" cannot name a subcircuit: it must begin with "
                            "a letter and hold only letters, digits and \"_\", at most %2 "
                            "characters.")
                        .arg(spec.name)
                        .arg(maxDeckNameLength);
        return false;
    }
    if (spec.modes.empty()) {
        messages += "no mode is selected.";
        return false;
    }
    QList<int> numbers;
    for (const ModalDof& mode : spec.modes) {
        if (!(mode.omega > 0) || !(mode.modalMass > 0) || !std::isfinite(mode.omega) ||
            !std::isfinite(mode.modalMass) || !std::isfinite(mode.dampingRatio) ||
            mode.dampingRatio < 0) {
            messages += QString("mode %1 needs a finite positive angular frequency and modal "
                                "mass and a damping ratio of 0 or more.")
                            .arg(mode.number);
            return false;
        }
        if (numbers.contains(mode.number)) {
            messages += QString("mode %1 is selected twice.").arg(mode.number);
            return false;
        }
        numbers << mode.number;
    }
    for (const MechanicalPin& pin : spec.pins)
        for (const Vector3& row : pin.shape)
            for (double value : row)
                if (!std::isfinite(value)) {
                    messages +=
                        QString("the mode shape at %1 is not a finite number.").arg(pin.name);
                    return false;
                }
    const double s = spec.unit;
    const bool parameters = spec.format == VELMORA || spec.drSetType == XLINE;

    DeckNumbers deck;
    // What a number of a mode is, named with the mode's values from the EIGEN file.
    auto ofMode = [](const ModalDof& mode, const QString& what) {
        return [&mode, what] {
            return QString("mode %1 (%2 rad/s, modal mass %3 kg): %4")
                .arg(mode.number)
                .arg(mode.omega, 0, 'g', 6)
                .arg(mode.modalMass, 0, 'g', 6)
                .arg(what);
        };
    };
    QString body;
    auto line = [&](const QString& card) { body += card + "\n"; };
    for (const ModalDof& mode : spec.modes) {
        const double k = mode.modalMass * mode.omega * mode.omega;
        const QString q = modeNode("q", mode.number), w = modeNode("w", mode.number),
                      d = modeNode("d", mode.number);
        const int n = mode.number;
        // One by one, so that the first fault named is the first of these.
        const QString omega = deck.positive(mode.omega, ofMode(mode, "the angular frequency"));
        const QString mass = deck.positive(mode.modalMass, ofMode(mode, "the modal mass"));
        const QString stiffness = deck.positive(k, ofMode(mode, "the stiffness m omega^2"));
        // The ratio is written as it is, and the mode's equation carries it doubled.
        deck(mode.dampingRatio, ofMode(mode, "the damping ratio"));
        deck(2 * mode.dampingRatio, ofMode(mode, "twice the damping ratio"));
        line(QString("* mode %1: %2 rad/s, modal mass %3 kg, stiffness %4 N/m")
                 .arg(n)
                 .arg(omega, mass, stiffness));
        const QString inverse = deck.positive(1 / mode.omega, ofMode(mode, "1 / omega"));
        line(QString("CQ%1 %2 0 %3").arg(n).arg(q, inverse));
        line(QString("GQ%1 0 %2 %3 0 1").arg(n).arg(q, w));
        line(QString("CW%1 %2 0 %3").arg(n).arg(w, inverse));
        line(QString("GK%1 %2 0 %3 0 1").arg(n).arg(w, q));
        if (parameters) {
            line(QString("ED%1 %2 0 %3 0 2").arg(n).arg(d, w));
            line(QString("GD%1 %2 0 %3 0 {xi#%1}").arg(n).arg(w, d));
        } else {
            line(QString("VXI%1 %2 0 DC %3").arg(n).arg(d, exact(mode.dampingRatio)));
            line(QString("BD%1 %2 0 I=2*V(%3)*V(%2)").arg(n).arg(w, d));
        }
    }
    for (size_t p = 0; p < spec.pins.size(); ++p) {
        const MechanicalPin& pin = spec.pins[p];
        for (int c = 0; c < 3; ++c) {
            const QString sense = QString("VP%1%2").arg(p + 1).arg(components[c]);
            const QString chain = QString("mp%1%2_").arg(p + 1).arg(components[c]);
            QString from = pin.name + "$$" + components[c];
            line(QString("* %1 moves along %2 with the modes").arg(pin.name, components[c]));
            QStringList links;
            for (size_t m = 0; m < spec.modes.size(); ++m) {
                double largest = 0;
                for (const MechanicalPin& other : spec.pins)
                    for (double v : other.shape[m])
                        largest = std::max(largest, std::fabs(v));
                const double phi = pin.shape[m][size_t(c)];
                if (std::fabs(phi) > negligibleShape * largest) links << QString::number(m);
            }
            const QString first = links.isEmpty() ? "0" : chain + "0";
            line(QString("%1 %2 %3 0").arg(sense, from, first));
            for (int i = 0; i < links.size(); ++i) {
                const size_t m = size_t(links[i].toInt());
                const ModalDof& mode = spec.modes[m];
                const double phi = pin.shape[m][size_t(c)];
                const double k = mode.modalMass * mode.omega * mode.omega;
                const QString to = i + 1 < links.size() ? chain + QString::number(i + 1) : "0";
                const QString along =
                    QString("the shape at %1 along %2").arg(pin.name, components[c]);
                line(QString("EP%1%2_%3 %4 %5 %6 0 %7")
                         .arg(p + 1)
                         .arg(components[c])
                         .arg(mode.number)
                         .arg(chain + QString::number(i), to, modeNode("q", mode.number),
                              deck(phi * s, ofMode(mode, along + " times the length unit"))));
                line(QString("FP%1%2_%3 0 %4 %5 %6")
                         .arg(p + 1)
                         .arg(components[c])
                         .arg(mode.number)
                         .arg(modeNode("w", mode.number), sense,
                              deck(phi / (s * k),
                                   ofMode(mode, along + " over the length unit and the "
                                                        "stiffness"))));
            }
        }
    }
    if (electrical) {
        const CapFit& fit = *spec.fit;
        QStringList variables;
        std::vector<int> dofOfMode;
        for (int number : fit.modes) {
            int found = -1;
            for (size_t m = 0; m < spec.modes.size(); ++m)
                if (spec.modes[m].number == number) found = int(m);
            if (found < 0) {
                messages +=
                    QString("mode %1 of the capacitance coefficients is not selected.").arg(number);
                return false;
            }
            dofOfMode.push_back(found);
            variables << QString("V(%1)").arg(modeNode("q", number));
        }
        for (size_t p = 0; p < fit.pairs.size(); ++p) {
            const CapFit::Pair& pair = fit.pairs[p];
            const double reference =
                std::fabs(pair.coefficients[0]) > 0 ? std::fabs(pair.coefficients[0]) : 1e-15;
            const QString voltage = QString("V(%1,%2)").arg(pair.first, pair.second);
            const QString charge = QString("mc%1").arg(p + 1);
            const QString capacitance = QString("C(%1-%2)").arg(pair.first, pair.second);
            line(QString("* capacitance between %1 and %2").arg(pair.first, pair.second));
            const std::vector<double> normalised =
                inNodeVoltages(fit, pair.coefficients, s, 1 / reference);
            auto coefficient = [&](double value) {
                return deck(value, [&] {
                    return capacitance + ": a coefficient of its polynomial in q / unit, over its "
                                         "constant term";
                });
            };
            line(QString("BC%1 %2 0 V=%3*%4")
                     .arg(p + 1)
                     .arg(charge, hornerText(fit, normalised, variables, coefficient), voltage));
            line(QString("VC%1 %2 %2s 0").arg(p + 1).arg(charge));
            line(QString("CC%1 %2s 0 %3")
                     .arg(p + 1)
                     .arg(charge, deck.positive(reference, [&] {
                         return capacitance + ": its constant term";
                     })));
            line(QString("FC%1 %2 %3 VC%1 1").arg(p + 1).arg(pair.first, pair.second));
            for (int m = 0; m < fit.modes.size(); ++m) {
                const ModalDof& mode = spec.modes[size_t(dofOfMode[size_t(m)])];
                const double k = mode.modalMass * mode.omega * mode.omega;
                // The modal force 1/2 v^2 dC/dq on the scaled equation: dC/dQ / (2 unit^2 k).
                const std::vector<double> slope = derivativeTerms(
                    fit, inNodeVoltages(fit, pair.coefficients, s, 1 / (2 * s * s * k)), m);
                if (std::all_of(slope.begin(), slope.end(), [](double v) { return v == 0; }))
                    continue;
                auto force = [&](double value) {
                    return deck(value, ofMode(mode, "a coefficient of the pull of " + capacitance +
                                                        " over the stiffness"));
                };
                line(QString("BF%1_%2 0 %3 I=%4*%5*%5")
                         .arg(p + 1)
                         .arg(mode.number)
                         .arg(modeNode("w", mode.number), hornerText(fit, slope, variables, force),
                              voltage));
            }
        }
    }

    for (const MacromodelSpec::Range& range : spec.ranges) {
        auto bound = [&](double value) {
            return deck(value, [&] {
                return QString("the grid of the capacitances: an end of its range in q%1")
                    .arg(range.number);
            });
        };
        line(QString("* the capacitances hold for q%1 from %2 to %3 m, where their fit follows "
                     "its grid")
                 .arg(range.number)
                 .arg(bound(range.low), bound(range.high)));
        line(QString("B%1_q%2 %3 0 V=%4*V(%5) min=%6 max=%7")
                 .arg(spec.name)
                 .arg(range.number)
                 .arg(modeNode("r", range.number), exact(s), modeNode("q", range.number),
                      bound(range.low), bound(range.high)));
    }
    for (size_t e = 0; e < spec.contacts.size(); ++e) {
        const MacromodelSpec::Contact& contact = spec.contacts[e];
        QStringList terms;
        for (size_t m = 0; m < spec.modes.size(); ++m)
            if (contact.closing[m] != 0)
                terms << QString("(%1)*V(%2)")
                             .arg(deck(contact.closing[m] * s / contact.gap,
                                       ofMode(spec.modes[m], "the closing of an electrode of " +
                                                                 contact.conductor +
                                                                 " per length unit over its gap")),
                                  modeNode("q", spec.modes[m].number));
        if (terms.isEmpty()) continue;
        line(QString("* an electrode of %1 touches its counter plate where this reaches 1 (gap "
                     "%2 m)")
                 .arg(contact.conductor, exact(contact.gap)));
        line(QString("B%1_gap%2 %3 0 V=%4 contact=1")
                 .arg(spec.name)
                 .arg(e + 1)
                 .arg(QString("mg%1").arg(e + 1), terms.join('+')));
    }

    if (!deck.fault().isEmpty()) {
        messages += deck.fault();
        return false;
    }
    QString head = ".SUBCKT " + spec.name + " " + pins.join(' ');
    if (parameters)
        for (const ModalDof& mode : spec.modes)
            head += QString(" xi#%1=%2").arg(mode.number).arg(exact(mode.dampingRatio));
    QString subcircuit = head + "\n" + body + ".ENDS " + spec.name + "\n";

    text = "* macromodel " + spec.name + " extracted from " + source + "\n* " +
           QDateTime::currentDateTime().toString() + "\n";
    if (spec.format != VELMORA) {
        text += subcircuit;
        return true;
    }
    QStringList mechanical;
    for (const MechanicalPin& pin : spec.pins)
        mechanical << pin.name;
    text += "$$MMACRO\nNAME," + spec.name + "\n";
    text += "ENODE" + QString(conductors.isEmpty() ? "" : ",") + conductors.join(',') + "\n";
    text += "MNODE" + QString(mechanical.isEmpty() ? "" : ",") + mechanical.join(',') + "\n";
    for (const ModalDof& mode : spec.modes)
        text += QString("MODE,%1,%2,%3,%4\n")
                    .arg(mode.number)
                    .arg(exact(mode.modalMass), exact(mode.omega), exact(mode.dampingRatio));
    text += subcircuit;
    return true;
}

} // namespace dravik::engine
