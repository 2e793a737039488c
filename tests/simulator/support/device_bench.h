// A bench for device tests: builds a small circuit of one device (and whatever it needs)
// through the simulator interface, sets it up, loads it at a chosen solution, and compares the
// stamped matrix with a finite-difference Jacobian of the device's own residual
// F(x) = J(x) x - b(x), where J and b are what the load stamps at the iterate x. A consistent
// companion model has dF/dx = J.
//
// Unknowns are addressed by their numbers (index 0 is ground); solution vectors hold
// unknowns() + 1 entries with entry 0 kept at 0.
#pragma once

#include <string>
#include <vector>

#include "simulator/core/records.h"
#include "simulator/support/test_front_end.h"

class DeviceBench {
public:
    DeviceBench();
    ~DeviceBench();
    DeviceBench(const DeviceBench&) = delete;
    DeviceBench& operator=(const DeviceBench&) = delete;

    // The model of that kind and name, made on first use.
    ModelHeader* model(const std::string& device, const std::string& name = "default");
    // A new instance of the named kind, its terminals bound to the named nodes in order ("0" is
    // ground).
    InstanceHeader* add(const std::string& device, const std::string& name,
                        const std::vector<std::string>& nodes,
                        const std::string& model_name = "default");

    // Parameter setters by keyword; they return the device's code.
    int set(InstanceHeader* instance, const std::string& keyword, double value);
    int set(InstanceHeader* instance, const std::string& keyword,
            const std::vector<double>& values);
    int set_text(InstanceHeader* instance, const std::string& keyword, const std::string& text);
    int set_texts(InstanceHeader* instance, const std::string& keyword,
                  const std::vector<const char*>& texts);
    // An instance reference (kind 0x40): the interned name of another instance.
    int set_reference(InstanceHeader* instance, const std::string& keyword,
                      const std::string& name);
    // One element of a vector parameter, with a selector.
    int set_element(InstanceHeader* instance, const std::string& keyword, int index, double value);
    int set_model(ModelHeader* model, const std::string& keyword, double value);

    // Asks by keyword (selector < 0: none); returns the device's code.
    int ask(InstanceHeader* instance, const std::string& keyword, ParamValue* value,
            int selector = -1);
    int ask_model(ModelHeader* model, const std::string& keyword, ParamValue* value);
    // The real answer; a nonzero code fails the test.
    double ask_real(InstanceHeader* instance, const std::string& keyword, int selector = -1);

    // circuit_setup, then circuit_temperature; the first nonzero code.
    int setup();
    // The unknown of a named node, or of an instance's internal name ("v1#branch").
    int unknown(const std::string& name) const;
    int unknowns() const;
    // A zero solution vector of the right size.
    std::vector<double> zero_solution() const;

    // Loads at the iterate `solution` (it becomes rhs_old) in `mode`: the load pass's code.
    int load(const std::vector<double>& solution, int mode);
    // The convergence test of the Newton iteration at the converged `solution` (both the last
    // iterate and the new one): 0, or the code of a device that refuses it.
    int convergence_test(const std::vector<double>& solution, int mode);
    double entry(int row, int col) const; // matrix entry after the last load; 0 when absent
    double rhs(int row) const;
    // AC load at angular frequency omega (rad/s): the pass's code.
    int ac_load(double omega);
    ComplexValue ac_entry(int row, int col) const;
    ComplexValue ac_rhs(int row) const;

    // Solves the DC operating point (Newton with its stepping fall-backs): the code; the
    // solution is then in solution().
    int operating_point();
    double solution(int unknown) const;

    // F(x) = J(x) x - b(x) for the load at x.
    std::vector<double> residual(const std::vector<double>& solution, int mode);
    // Expects every matrix entry J(x)[i][j] to match the central difference of F within
    // tolerance x (1 + |J|); the step is relative to each unknown's size and shrinks, for a law
    // on lengths of micrometres, to where the difference quotient settles.
    void expect_stamps_match_residual(const std::vector<double>& solution, int mode,
                                      double tolerance = 1e-6);

    TestFrontEnd front_end;
    CircuitRecord* circuit = nullptr;

private:
    int device_type(const std::string& device) const;
    NodeRecord* node(const std::string& name);
    static int param_id(const DeviceTable& table, const std::string& keyword, bool model);
    int instance_set(InstanceHeader* instance, const std::string& keyword, ParamValue* value,
                     ParamValue* selector);
};
