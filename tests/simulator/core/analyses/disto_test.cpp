// The distortion analysis on a resistor loaded by a test-only polynomial conductance
// i = g1 v + g2 v^2 + g3 v^3, driven by a current source: harmonics and intermodulation products
// against the closed forms of the Volterra series, the sweep and its plots, refused inputs, and
// the derivative records and kernels the devices build on.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>

#include "analysis_circuit.h"
#include "job_values.h"
#include "simulator/core/analyses/disto.h"
#include "simulator/core/sparse/sparse.h"

namespace {

// Adds a two-terminal polynomial device to the simulator and compares the distortion analysis with
// results worked out by hand. DistoCircuit installs the device, builds the circuit and creates the
// job; during a run poly_setup fetches the matrix elements, poly_load finds the operating point,
// and poly_distortion first stores Taylor coefficients and then injects one current per product,
// computed from the responses kept in the job. The later tests need no circuit: they check the
// derivative records and the kernels directly with numbers.
struct PolyInstance : InstanceHeader {
    // Written directly by the tests, because the device offers no parameters to set by keyword.
    double g1 = 0.0, g2 = 0.0, g3 = 0.0;
    double c_xx = 0.0, c_xxx = 0.0; // Taylor coefficients at the operating point
    // The four matrix elements of the conductance, named by row and column node. They are null
    // until poly_setup fills them, so no load may run before it.
    double* aa = nullptr;
    double* ak = nullptr;
    double* ka = nullptr;
    double* kk = nullptr;
};
// Adds nothing to the header, since the coefficients belong to the instance, but gives the table a
// concrete type for model_size and model_new.
struct PolyModel : ModelHeader {};

// The device table stores pointers to its counts, so these need variables that outlive it.
int two_terminals = 2;
int no_params = 0;

// Visits every instance of every model and reports success whatever the visitor does. A return
// inside a visitor ends the work for that one instance only.
template <class Visit> int each(ModelHeader* models, Visit visit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next)
            visit(*static_cast<PolyInstance*>(header));
    return err_none;
}

double difference(const std::vector<double>& x, const PolyInstance& p) {
    return x[p.terminal[0]] - x[p.terminal[1]];
}

// Adds to the elements instead of assigning, because other devices, such as the resistor between
// the same nodes, share them. The signs make each row sum to zero: only the voltage difference
// drives a current.
void stamp(PolyInstance& p, double g) {
    *p.aa += g;
    *p.ak -= g;
    *p.ka -= g;
    *p.kk += g;
}

int poly_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord*, int*) {
    return each(models, [&](PolyInstance& p) {
        const int a = p.terminal[0], k = p.terminal[1];
        // The addresses are looked up once here and reused by every later load, for DC and for AC
        // alike.
        p.aa = sparse_element_address(matrix, a, a);
        p.ak = sparse_element_address(matrix, a, k);
        p.ka = sparse_element_address(matrix, k, a);
        p.kk = sparse_element_address(matrix, k, k);
    });
}

int poly_load(ModelHeader* models, CircuitRecord* circuit) {
    return each(models, [&](PolyInstance& p) {
        const double v = difference(circuit->rhs_old, p);
        // The curve is replaced by its tangent at the last solution: slope g goes into the matrix
        // and the remainder i - g v to the right-hand side. With g1 = 1e-3, g2 = 2e-4, g3 = 5e-5
        // and v = 1, i is 1.25e-3, g is 1.55e-3 and the remainder is -3e-4; solving at v = 1 again
        // gives 1.55e-3 - 3e-4 = i, so a converged solution lies on the curve.
        const double i = p.g1 * v + p.g2 * v * v + p.g3 * v * v * v;
        const double g = p.g1 + 2.0 * p.g2 * v + 3.0 * p.g3 * v * v;
        stamp(p, g);
        circuit->rhs[p.terminal[0]] -= i - g * v;
        circuit->rhs[p.terminal[1]] += i - g * v;
    });
}

int poly_ac_load(ModelHeader* models, CircuitRecord*) {
    // The slope is g1 only at v = 0. DistoCircuit keeps the operating point there with a DC source
    // of 0; any other bias would need the g2 and g3 terms of poly_load here too.
    return each(models, [&](PolyInstance& p) { stamp(p, p.g1); });
}

using Complex = std::complex<double>;

// The complex voltage across the device at one product frequency, taken from a solution the
// analysis has stored in the job.
Complex response(const DistoResponse& h, const PolyInstance& p) {
    return {difference(h.real, p), difference(h.imag, p)};
}

// The device's distortion current leaves node a and enters node k.
void inject(CircuitRecord* circuit, const PolyInstance& p, double re, double im) {
    circuit->rhs[p.terminal[0]] -= re;
    circuit->irhs[p.terminal[0]] -= im;
    circuit->rhs[p.terminal[1]] += re;
    circuit->irhs[p.terminal[1]] += im;
}

// Called with disto_setup before any product, since the other modes use the coefficients stored
// there. Each mode computes the current its product drives, using the responses of lower order,
// which must already be solved. The cast holds only while a distortion job is the current job.
int poly_distortion(int mode, ModelHeader* models, CircuitRecord* circuit) {
    auto* job = static_cast<DistoJob*>(circuit->cur_job);
    return each(models, [&](PolyInstance& p) {
        if (mode == disto_setup) {
            const double v = difference(circuit->rhs_old, p);
            // These are derivatives divided by factorials, f''/2 and f'''/6, not the plain
            // derivatives: f'' = 2 g2 + 6 g3 v gives g2 + 3 g3 v.
            p.c_xx = p.g2 + 3.0 * p.g3 * v;
            p.c_xxx = p.g3;
            return;
        }
        const Complex x1 = response(job->h1, p);
        // The response at f2 is read only from disto_sum onwards, so this relies on the harmonic
        // modes having smaller values than the modes with two tones.
        const Complex x2 = mode >= disto_sum ? response(job->h2, p) : Complex{};
        // The conjugate stands for the tone at -f2, which turns a product at a sum frequency into
        // one at a difference frequency.
        const Complex x2c = std::conj(x2);
        double re = 0.0, im = 0.0;
        switch (mode) {
        case disto_second_harmonic:
            // The kernels serve functions of up to three variables. This device depends on one
            // voltage, so all coefficients and phasors of the other two are 0 and c_xx x1^2
            // remains.
            re = disto_square_real(p.c_xx, 0, 0, 0, 0, 0, x1.real(), x1.imag(), 0, 0, 0, 0);
            im = disto_square_imag(p.c_xx, 0, 0, 0, 0, 0, x1.real(), x1.imag(), 0, 0, 0, 0);
            break;
        // Two effects reach 3 f1: the cubic term acting on x1 alone, and the quadratic term mixing
        // x1 with the second-harmonic response x11. The second harmonic must therefore be solved
        // first.
        case disto_third_harmonic: {
            const Complex x11 = response(job->h11, p);
            re = disto_third_real(p.c_xx, 0, 0, 0, 0, 0, p.c_xxx, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                  x1.real(), x1.imag(), 0, 0, 0, 0, x11.real(), x11.imag(), 0, 0, 0,
                                  0);
            im = disto_third_imag(p.c_xx, 0, 0, 0, 0, 0, p.c_xxx, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                  x1.real(), x1.imag(), 0, 0, 0, 0, x11.real(), x11.imag(), 0, 0, 0,
                                  0);
            break;
        }
        case disto_sum:
        case disto_difference: {
            // Sum and difference use the same pair kernel; only the sign of f2 changes, through
            // the conjugate.
            const Complex y = mode == disto_sum ? x2 : x2c;
            re = disto_pair_real(p.c_xx, 0, 0, 0, 0, 0, x1.real(), x1.imag(), 0, 0, 0, 0, y.real(),
                                 y.imag(), 0, 0, 0, 0);
            im = disto_pair_imag(p.c_xx, 0, 0, 0, 0, 0, x1.real(), x1.imag(), 0, 0, 0, 0, y.real(),
                                 y.imag(), 0, 0, 0, 0);
            break;
        }
        case disto_im_third: {
            // Both x11 at 2 f1 and x12 at f1 - f2 are needed: x11 mixed with -f2, and x12 mixed
            // with f1, land on 2 f1 - f2 just as the cubic term does.
            const Complex x11 = response(job->h11, p), x12 = response(job->h1m2, p);
            re = disto_third1_real(p.c_xx, p.c_xxx, x1.real(), x1.imag(), x2c.real(), x2c.imag(),
                                   x11.real(), x11.imag(), x12.real(), x12.imag());
            im = disto_third1_imag(p.c_xx, p.c_xxx, x1.real(), x1.imag(), x2c.real(), x2c.imag(),
                                   x11.real(), x11.imag(), x12.real(), x12.imag());
            break;
        }
        default:
            // Leaves before inject(), so a mode not handled above adds no current.
            return;
        }
        inject(circuit, p, re, im);
    });
}

DeviceTable make_poly_table() {
    // The empty braces leave every hook that is not assigned below null.
    DeviceTable table{};
    table.name = "TestPoly";
    table.description = "";
    table.terminal_count = &two_terminals;
    table.instance_param_count = &no_params;
    table.model_param_count = &no_params;
    table.setup = poly_setup;
    table.load = poly_load;
    table.ac_load = poly_ac_load;
    table.distortion = poly_distortion;
    table.destroy = model_list_free;
    table.instance_size = &record_size<PolyInstance>;
    table.model_size = &record_size<PolyModel>;
    // Instances are made as full PolyInstance objects, which is what makes the downcasts in each()
    // and DistoCircuit valid.
    table.instance_new = record_new<PolyInstance, InstanceHeader>;
    table.model_new = record_new<PolyModel, ModelHeader>;
    return table;
}

DeviceTable poly_table = make_poly_table();

// Puts the device in the device array (in the diode's place) for the life of the object.
class InstalledPoly {
public:
    static constexpr int type = 9;
    // The former entry is kept and put back in the destructor, so other tests in the same program
    // find the array unchanged.
    InstalledPoly() : saved_(device_array[type]) { device_array[type] = &poly_table; }
    ~InstalledPoly() { device_array[type] = saved_; }
    InstalledPoly(const InstalledPoly&) = delete;
    InstalledPoly& operator=(const InstalledPoly&) = delete;

private:
    DeviceTable* saved_;
};

// A conductance, handed to the resistor as 1 / 1e-3 = 1000 ohms. With g1 = 1e-3 the total at "out"
// is 2e-3, the G of the closed forms.
constexpr double g_resistor = 1e-3;

// i1 (distof1 a1, distof2 a2 when given) into out; r1 and the polynomial from out to ground.
struct DistoCircuit {
    // Has to stand before c: members are destroyed in reverse order, so the circuit goes while its
    // device table is still installed.
    InstalledPoly installed;
    AnalysisCircuit c;
    PolyInstance* poly = nullptr;

    DistoCircuit(double g1, double g2, double g3, double a1, double a2 = 0.0) {
        InstanceHeader* source = c.add("Isource", "i1", {"out", "0"});
        c.set(source, "dc", 0.0);
        c.set(source, "distof1", std::vector<double>{a1, 0.0});
        // Without an a2 the source has no f2 input at all, a case that RefusedInputs depends on.
        if (a2 != 0.0) c.set(source, "distof2", std::vector<double>{a2, 0.0});
        c.set(c.add("Resistor", "r1", {"out", "0"}), "resistance", 1.0 / g_resistor);
        poly = static_cast<PolyInstance*>(c.add("TestPoly", "n1", {"out", "0"}));
        poly->g1 = g1;
        poly->g2 = g2;
        poly->g3 = g3;
    }
    // Here type is the keyword of the sweep kind, "dec" or "lin", and it decides how numsteps is
    // counted. The ratio f2overf1 is left to the caller: unset, the job computes harmonics; set,
    // it computes intermodulation products.
    JobHeader* job(const char* type, int steps, double start, double stop) {
        JobHeader* job = c.job("DISTO", "Distortion Analysis");
        EXPECT_EQ(set_flag(c, job, type), 0);
        EXPECT_EQ(c.set(job, "numsteps", steps), 0);
        EXPECT_EQ(c.set(job, "start", start), 0);
        EXPECT_EQ(c.set(job, "stop", stop), 0);
        return job;
    }
};

// The circuit has no capacitance or inductance, so one real number must hold at every frequency
// and the imaginary part must vanish. The tolerance is relative to the expected value.
void expect_column(const RecordedPlot& plot, double expected) {
    for (const ComplexValue& v : complex_column(plot, "out")) {
        EXPECT_NEAR(v.real, expected, 1e-9 * std::fabs(expected));
        EXPECT_NEAR(v.imag, 0.0, 1e-9 * std::fabs(expected));
    }
}

TEST(DistoAnalysis, HarmonicsOfAPolynomialConductance) {
    const double g1 = 1e-3, g2 = 2e-4, g3 = 5e-5, a1 = 2e-3;
    DistoCircuit d(g1, g2, g3, a1);
    d.job("dec", 10, 1e3, 1e5);
    ASSERT_EQ(d.c.run(), 0);
    ASSERT_EQ(d.c.front_end.plots.size(), 2u);

    // Half-amplitude phasors: x1 = a1 / 2 / G; each order solves G v = -(its current).
    const double g = g_resistor + g1;
    // In numbers: g = 2e-3 and x1 = 0.5, so v2 = -2e-4 * 0.25 / 2e-3 = -0.025. In v3 the two terms
    // are -5e-6 and 6.25e-6, which partly cancel and leave -1.25e-6 / 2e-3 * 0.5e0 * 2 / 1 =
    // -6.25e-4 in size and sign.
    const double x1 = 0.5 * a1 / g;
    const double v2 = -g2 * x1 * x1 / g;
    const double v3 = -(2.0 * g2 * x1 * v2 + g3 * x1 * x1 * x1) / g;
    const RecordedPlot& second = d.c.front_end.plots[0];
    EXPECT_EQ(second.name, "DISTORTION - 2nd harmonic");
    EXPECT_EQ(second.reference_name, "frequency");
    EXPECT_EQ(second.data_type, param_complex);
    EXPECT_EQ(second.node_types.at(0), node_voltage);
    EXPECT_TRUE(second.ended);
    // Two decades with ten steps each, plus the starting frequency, make 21 points.
    ASSERT_EQ(second.reference.size(), 21u);
    for (size_t i = 0; i < second.reference.size(); i++)
        EXPECT_NEAR(second.reference[i], 1e3 * std::pow(10.0, i / 10.0), 1e-6 * 1e3);
    // The plot holds full amplitudes, twice the half-amplitude phasors: -0.05 here and -1.25e-3
    // for the third harmonic.
    expect_column(second, 2.0 * v2);
    const RecordedPlot& third = d.c.front_end.plots[1];
    EXPECT_EQ(third.name, "DISTORTION - 3rd harmonic");
    ASSERT_EQ(third.reference.size(), 21u);
    expect_column(third, 2.0 * v3);
    // The true amplitudes of a cosine of amplitude a: g2 a^2 / 2 and g3 a^3 / 4 (g2 = 0 there).
    EXPECT_NEAR(2.0 * v2, -g2 * (2 * x1) * (2 * x1) / 2.0 / g, 1e-15);
}

TEST(DistoAnalysis, IntermodulationProducts) {
    const double g1 = 1e-3, a1 = 2e-3, a2 = 1e-3;
    const double g = g_resistor + g1;
    const double x1 = 0.5 * a1 / g, x2 = 0.5 * a2 / g;
    {
        // The quadratic term alone drives the sum and the difference. It also reaches 2 f1 - f2
        // through the second-order responses, so that plot is checked against a formula only in
        // the next block, where g2 is 0.
        const double g2 = 3e-4;
        DistoCircuit d(g1, g2, 0.0, a1, a2);
        JobHeader* job = d.job("lin", 2, 1e3, 4e3);
        ASSERT_EQ(d.c.set(job, "f2overf1", 0.9), 0);
        ASSERT_EQ(d.c.run(), 0);
        ASSERT_EQ(d.c.front_end.plots.size(), 3u);
        EXPECT_EQ(d.c.front_end.plots[0].name, "DISTORTION - IM: f1+f2");
        EXPECT_EQ(d.c.front_end.plots[1].name, "DISTORTION - IM: f1-f2");
        EXPECT_EQ(d.c.front_end.plots[2].name, "DISTORTION - IM: 2f1-f2");
        // 1 kHz to 4 kHz in steps of 3 kHz / 3.
        EXPECT_EQ(d.c.front_end.plots[0].reference, (std::vector<double>{1e3, 2e3, 3e3, 4e3}));
        // The two orders of the tones give a factor of 2 and full amplitude another 2. With x1 =
        // 0.5 and x2 = 0.25 this is -4 * 3e-4 * 0.125 / 2e-3 = -0.075, the same for both plots
        // because the responses are real.
        expect_column(d.c.front_end.plots[0], -4.0 * g2 * x1 * x2 / g);
        expect_column(d.c.front_end.plots[1], -4.0 * g2 * x1 * x2 / g);
        // The second tone stays at 0.9 times the start frequency, 900 Hz, while f1 sweeps; a ratio
        // applied to the last f1 would leave 3600 Hz here.
        EXPECT_NEAR(static_cast<DistoJob*>(job)->omega2, 2 * M_PI * 900.0, 1e-9);
    }
    {
        const double g3 = 4e-5;
        DistoCircuit d(g1, 0.0, g3, a1, a2);
        JobHeader* job = d.job("dec", 1, 1e3, 1e4);
        ASSERT_EQ(d.c.set(job, "f2overf1", 0.9), 0);
        ASSERT_EQ(d.c.run(), 0);
        // 3/4 g3 a1^2 a2 / G for the amplitudes a = 2x.
        expect_column(d.c.front_end.plots.at(2), -6.0 * g3 * x1 * x1 * x2 / g);
    }
}

TEST(DistoAnalysis, RefusedInputs) {
    {
        // No a2 is passed, so the ratio set below asks for a second tone that no source provides.
        // The run must stop before any plot is opened.
        DistoCircuit d(1e-3, 1e-4, 0.0, 1e-3);
        JobHeader* job = d.job("dec", 10, 1e3, 1e4);
        ASSERT_EQ(d.c.set(job, "f2overf1", 0.9), 0);
        EXPECT_EQ(d.c.run(), err_no_f2_source);
        EXPECT_EQ(error_text, "No source with f2 distortion input");
        EXPECT_TRUE(d.c.front_end.plots.empty());
    }
    AnalysisCircuit c;
    JobHeader* job = c.job("DISTO", "Distortion Analysis");
    for (const char* keyword : {"start", "stop"}) {
        // Cleared in each round, so the message checked below comes from this call and not from
        // the previous keyword.
        error_text.clear();
        EXPECT_EQ(c.set(job, keyword, -5.0), err_param_value);
        EXPECT_EQ(error_text, "Frequency of 0 is invalid");
        // The refused value must not be stored: the parameter still reads 1.0.
        EXPECT_EQ(job_ask(c, job, keyword).real, 1.0);
    }
    ASSERT_EQ(c.set(job, "f2overf1", 0.5), 0);
    EXPECT_EQ(job_ask(c, job, "f2overf1").real, 0.5);
    // Naming the keyword is what selects the sweep kind; the 0 passed with it does not switch it
    // off, and it reads back as 1.
    ASSERT_EQ(set_flag(c, job, "oct", 0), 0);
    EXPECT_EQ(job_ask(c, job, "oct").integer, 1);
    ParamValue value{};
    EXPECT_EQ(c.front_end.sim->job_set_param(c.circuit, job, 99, &value), err_bad_param);
}

// Seeds an independent variable: derivative 1 with respect to itself and 0 for everything else.
// The value of which selects p for 0, q for 1 and r otherwise.
DerivRecord variable(double value, int which) {
    DerivRecord r{};
    r.value = value;
    (which == 0 ? r.dp : which == 1 ? r.dq : r.dr) = 1.0;
    return r;
}

// f = p^2 q / r built from the products and the quotient.
TEST(DerivRecords, ProductsAndQuotientsOfThreeVariables) {
    const double p = 1.5, q = -0.7, r = 2.5;
    const DerivRecord dp = variable(p, 0), dq = variable(q, 1), dr = variable(r, 2);
    DerivRecord f;
    deriv_mult(&f, &dp, &dp);
    deriv_mult(&f, &f, &dq); // the result may be an operand
    DerivRecord separate;
    DerivRecord square;
    deriv_mult(&square, &dp, &dp);
    deriv_mult(&separate, &square, &dq);
    // Compares every byte, so writing the result over an operand must not change even the last bit
    // of any derivative.
    EXPECT_EQ(std::memcmp(&f, &separate, sizeof f), 0);
    deriv_div(&f, &f, &dr);
    EXPECT_NEAR(f.value, p * p * q / r, 1e-15);
    EXPECT_NEAR(f.dp, 2 * p * q / r, 1e-15);
    EXPECT_NEAR(f.dr, -p * p * q / (r * r), 1e-15);
    EXPECT_NEAR(f.dpq, 2 * p / r, 1e-15);
    EXPECT_NEAR(f.drr, 2 * p * p * q / (r * r * r), 1e-15);
    EXPECT_NEAR(f.dpqr, -2 * p / (r * r), 1e-15);
    EXPECT_NEAR(f.dppr, -2 * q / (r * r), 1e-15);
    EXPECT_NEAR(f.drrr, -6 * p * p * q / std::pow(r, 4), 1e-15);
    // The function is quadratic in p and linear in q, so these third derivatives vanish. They
    // would show a product term put into the wrong entry.
    EXPECT_NEAR(f.dppp, 0.0, 1e-15);
    EXPECT_NEAR(f.dpqq, 0.0, 1e-15);

    DerivRecord sum;
    deriv_add(&sum, &dp, &dq);
    deriv_scale(&sum, &sum, 3.0);
    EXPECT_DOUBLE_EQ(sum.value, 3 * (p + q));
    EXPECT_DOUBLE_EQ(sum.dq, 3.0);
    DerivRecord copy;
    // The source comes first and the target second, the reverse of the other operations, which
    // take the result first.
    deriv_copy(&f, &copy);
    EXPECT_EQ(std::memcmp(&f, &copy, sizeof f), 0);
}

TEST(DerivRecords, FunctionsOfOneVariable) {
    const double x = 0.3;
    struct Case {
        const char* name;
        std::function<void(DerivRecord*, const DerivRecord*)> op;
        // The expected value and its plain first to third derivatives, not divided by factorials:
        // the cube has 6 as its third. Since the input has dq = 1, the chain rule leaves them
        // unchanged in u.
        double f, f1, f2, f3;
    };
    const double t = std::tan(x);
    const double w = 1 + x * x;
    const Case cases[] = {
        {"exp", deriv_exp, std::exp(x), std::exp(x), std::exp(x), std::exp(x)},
        {"cos", deriv_cos, std::cos(x), -std::sin(x), -std::cos(x), std::sin(x)},
        {"tan", deriv_tan, t, 1 + t * t, 2 * t * (1 + t * t), 2 * (1 + t * t) * (1 + 3 * t * t)},
        {"atan", deriv_atan, std::atan(x), 1 / w, -2 * x / (w * w), (6 * x * x - 2) / (w * w * w)},
        {"sqrt", deriv_sqrt, std::sqrt(x), 0.5 / std::sqrt(x), -0.25 * std::pow(x, -1.5),
         0.375 * std::pow(x, -2.5)},
        {"cube", deriv_cube, x * x * x, 3 * x * x, 6 * x, 6},
        {"inverse", deriv_inverse, 1 / x, -1 / (x * x), 2 / (x * x * x), -6 / std::pow(x, 4)},
        {"pow 2.5", [](DerivRecord* r, const DerivRecord* a) { deriv_pow(r, a, 2.5); },
         std::pow(x, 2.5), 2.5 * std::pow(x, 1.5), 3.75 * std::pow(x, 0.5),
         1.875 * std::pow(x, -0.5)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Through q, so that the other variables' entries must stay 0.
        const DerivRecord a = variable(x, 1);
        DerivRecord u;
        test.op(&u, &a);
        // The small absolute part keeps the tolerance above zero when the expected value is close
        // to 0.
        EXPECT_NEAR(u.value, test.f, 1e-12 * std::fabs(test.f) + 1e-15);
        EXPECT_NEAR(u.dq, test.f1, 1e-12 * std::fabs(test.f1) + 1e-15);
        EXPECT_NEAR(u.dqq, test.f2, 1e-12 * std::fabs(test.f2) + 1e-15);
        EXPECT_NEAR(u.dqqq, test.f3, 1e-12 * std::fabs(test.f3) + 1e-15);
        EXPECT_EQ(u.dp, 0.0);
        EXPECT_EQ(u.dpqr, 0.0);
    }
    // The slope of the square root is infinite at 0. The record must come back as all zeros, so
    // that no infinity spreads into later products.
    DerivRecord zero = variable(0.0, 0), root;
    deriv_sqrt(&root, &zero);
    DerivRecord empty{};
    EXPECT_EQ(std::memcmp(&root, &empty, sizeof root), 0);
}

TEST(DistoKernels, SquareThirdAndMixed) {
    // (1 + j)^2 = 2j, so the real part is 0 and the imaginary part 2.
    EXPECT_EQ(disto_square_real(1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0), 0.0);
    EXPECT_EQ(disto_square_imag(1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0), 2.0);
    // k (XYW + XZV + YZU) with X = Y = Z = j and U = V = W = 1: 3k j^2.
    EXPECT_EQ(disto_triple_real(2, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0), -6.0);
    // Two variables in the pair kernel: c_xy (X1 Y2 + X2 Y1) / 2.
    EXPECT_EQ(disto_pair_real(0, 0, 0, 4, 0, 0, 1, 0, 2, 0, 0, 0, 3, 0, 5, 0, 0, 0), 22.0);

    // With one variable the mixed kernel is the one-variable kernel.
    DistoPass pass{};
    // Only the coefficients and phasors of the first variable are set; the rest stay 0 from the
    // braces, which reduces the mixed kernel to the case it is compared with.
    pass.c_xx = 0.7;
    pass.c_xxx = -1.3;
    pass.x1_real = 0.4, pass.x1_imag = -0.2;
    pass.x2_real = 1.1, pass.x2_imag = 0.5;
    pass.x11_real = -0.3, pass.x11_imag = 0.9;
    pass.x12_real = 0.6, pass.x12_imag = 0.1;
    EXPECT_NEAR(disto_third_mixed_real(&pass),
                disto_third1_real(0.7, -1.3, 0.4, -0.2, 1.1, 0.5, -0.3, 0.9, 0.6, 0.1), 1e-15);
    EXPECT_NEAR(disto_third_mixed_imag(&pass),
                disto_third1_imag(0.7, -1.3, 0.4, -0.2, 1.1, 0.5, -0.3, 0.9, 0.6, 0.1), 1e-15);
    // X1 = 1, X11 = 0: the third kernel is c_xxx.
    EXPECT_EQ(disto_third_real(0, 0, 0, 0, 0, 0, 2.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0,
                               0, 0, 0, 0, 0, 0),
              2.5);
}

} // namespace
