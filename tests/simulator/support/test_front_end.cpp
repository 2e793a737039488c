/*
 * Supplies the slots of a SimFrontEnd as plain functions, which reach the current TestFrontEnd
 * through the file-level pointer active because their arguments carry no such object. The
 * constructor fills the record and passes it to SIMinit; after that begin_plot opens a
 * RecordedPlot, append_data adds rows to it and end_plot marks it ended. The interned names
 * outlive each front end, while the count of appended points restarts with each construction.
 */
#include "simulator/support/test_front_end.h"

#include <algorithm>
#include <stdexcept>

namespace {

TestFrontEnd* active = nullptr;
// Elements of a std::set never move, so the c_str() pointers handed out as Uids stay valid as
// names are added, and equal names give the same pointer.
std::set<std::string> interned;
int appended_points = 0;

Uid intern(const std::string& name) { return interned.insert(name).first->c_str(); }

int new_uid(CircuitRecord* circuit, Uid* out, Uid base, const char* suffix, int kind,
            void** object) {
    // With a base the two parts are joined: base "q1" and suffix "int" give "q1#int".
    std::string name = base ? std::string(base) + "#" + suffix : std::string(suffix);
    *out = intern(name);
    if (kind == uid_node && circuit && object) {
        for (NodeRecord* node = circuit->nodes; node; node = node->next) {
            // Compares pointers, not text, so a node matches only if its name came from intern;
            // the caller's own node is passed over.
            if (node->name == *out && node != *object) {
                // As the real front end: the stored name, 0, and the node that bears it.
                *object = node;
                return err_none;
            }
        }
    }
    return err_none;
}

int delete_uid(CircuitRecord*, Uid, int) { return err_none; }

int pause_test() {
    // A negative limit turns pausing off. The count runs over all plots together, so a limit of 3
    // answers 1 from the third appended point on.
    return active && active->pause_after_points >= 0 &&
           appended_points >= active->pause_after_points;
}

double seconds() { return 0.0; }

void error_report(int severity, const char* message, Uid) {
    if (active) active->reports.push_back({severity, message ? message : ""});
}

int begin_plot(CircuitRecord*, JobHeader*, const char* plot_name, Uid reference_name,
               int reference_type, int reference_vector_type, int count, Uid* names,
               int data_type, int* node_types, void** plot) {
    active->plots.emplace_back();
    RecordedPlot& recorded = active->plots.back();
    recorded.name = plot_name ? plot_name : "";
    recorded.reference_name = reference_name ? reference_name : "";
    recorded.reference_type = reference_type;
    recorded.reference_vector_type = reference_vector_type;
    recorded.data_type = data_type;
    for (int i = 0; i < count; i++) {
        recorded.names.push_back(names[i] ? names[i] : "");
        recorded.node_types.push_back(node_types ? node_types[i] : 0);
    }
    *plot = reinterpret_cast<void*>(active->plots.size());
    return err_none;
}

// A handle is the plot's position counted from one, so the first plot gets 1 and no plot gets a
// null handle. The reference holds only until the next begin_plot, which may move the elements of
// plots.
RecordedPlot& plot_of(void* handle) {
    return active->plots.at(reinterpret_cast<size_t>(handle) - 1);
}

int append_data(void* plot, double reference, ParamValue* data) {
    RecordedPlot& recorded = plot_of(plot);
    recorded.reference.push_back(reference);
    if (data->type & param_complex)
        recorded.complex_points.emplace_back(data->vector.complexes,
                                             data->vector.complexes + data->vector.count);
    else
        recorded.points.emplace_back(data->vector.reals, data->vector.reals + data->vector.count);
    appended_points++;
    return err_none;
}

int end_plot(void* plot) {
    plot_of(plot).ended = true;
    return err_none;
}

int no_op() { return err_none; }

int set_attributes(void*, Uid, int, ParamValue*) { return err_none; }

}  // namespace

std::vector<double> RecordedPlot::column(const std::string& vector) const {
    auto found = std::find(names.begin(), names.end(), vector);
    if (found == names.end()) throw std::out_of_range("no vector " + vector);
    const size_t index = static_cast<size_t>(found - names.begin());
    std::vector<double> values;
    for (const auto& point : points) values.push_back(point.at(index));
    return values;
}

TestFrontEnd::TestFrontEnd() {
    record_ = {new_uid,  delete_uid, pause_test, seconds, error_report, begin_plot,
               append_data, no_op,   no_op,      no_op,   no_op,        end_plot,
               no_op,    no_op,      set_attributes};
    // Read before SIMinit installs this record, so that the destructor can put the earlier one
    // back.
    previous_ = sim_front_end;
    appended_points = 0;
    active = this;
    SIMinit(&record_, &sim);
    // A new front end starts a new session, as a run does: no cause of an earlier failure.
    error_text.clear();
    error_routine = nullptr;
}

TestFrontEnd::~TestFrontEnd() {
    active = nullptr;
    sim_front_end = previous_;
}

Uid TestFrontEnd::uid(const std::string& name) { return intern(name); }

TestFrontEnd* current_test_front_end() { return active; }
