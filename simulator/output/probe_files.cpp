#include "simulator/output/probe_files.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "simulator/input/probes.h"
#include "simulator/output/output_interface.h"
#include "simulator/output/output_services.h"
#include "simulator/output/vectors.h"
#include "simulator/util/whole_file_save.h"

std::string (*probe_run_prefix)(CircuitRecord* circuit) = nullptr;

namespace {

const char* const kind_words[] = {"voltage", "time", "freq", "list", "current"};
const char* const kind_units[] = {"voltage", "second", "frequency", "unit", "ampare"};

bool kind_known(int kind) {
    return kind >= probe_voltage && kind <= probe_current;
}

size_t length_of(const VectorRecord* v) {
    if (!v) return 0;
    return v->is_real() ? v->real_data.size() : v->complex_data.size();
}

// Element k, or 0 past the end: every point keeps the count the header gives, also when the
// plots of the sweep points differ in length.
ComplexValue element(const VectorRecord* v, size_t k) {
    if (k >= length_of(v)) return {0.0, 0.0};
    return v->is_real() ? ComplexValue{v->real_data[k], 0.0} : v->complex_data[k];
}

bool element_is_complex(const VectorRecord* v) {
    return v && !v->is_real();
}

std::string output_name(const ProbeItem& item) {
    if (item.item_kind == probe_item_expression) return item.expression;
    if (!item.vectors.empty() && item.vectors.front()) return item.vectors.front()->name;
    return item.name;
}

const char* output_unit(const ProbeItem& item) {
    if (item.item_kind == probe_item_voltage) return "voltage";
    if (item.item_kind == probe_item_current) return "ampare";
    return "unit";
}

int modif_variants(const CircuitRecord* circuit) {
    const ModifRecord* modif = circuit->modif;
    if (!modif) return 0;
    if (modif->loop > 0) return modif->loop;
    size_t longest = 0;
    for (const ModifEntry& entry : modif->entries)
        longest = std::max(longest, entry.values.size());
    return static_cast<int>(longest);
}

int sweep_count(const CircuitRecord* circuit) {
    int count = 0;
    for (const SweepEntry* entry = circuit->st_head; entry; entry = entry->next)
        count++;
    return count;
}

class ProbeFile {
public:
    ProbeFile(std::FILE* stream, bool binary, bool complex, int precision)
        : stream_(stream), binary_(binary), complex_(complex), precision_(precision) {}

    void x_value(int index, double x) {
        if (!binary_) {
            std::fprintf(stream_, "%3d\t\t%1.4e\n", index, x);
            return;
        }
        raw(x);
        if (complex_) raw(0.0);
    }

    void value(const VectorRecord* v, size_t k) {
        const ComplexValue z = element(v, k);
        if (binary_) {
            raw(z.real);
            if (complex_) raw(element_is_complex(v) ? z.imag : 0.0);
        } else if (!complex_) {
            std::fprintf(stream_, "\t%.*e\n", precision_, z.real);
        } else if (element_is_complex(v)) {
            std::fprintf(stream_, "\t%.*e,%.*e\n", precision_, z.real, precision_, z.imag);
        } else {
            std::fprintf(stream_, "\t%.*e,0.0\n", precision_, z.real);
        }
    }

    void blank_line() {
        if (!binary_) std::fputs("\n", stream_);
    }

private:
    void raw(double x) { std::fwrite(&x, sizeof x, 1, stream_); }

    std::FILE* stream_;
    bool binary_;
    bool complex_;
    int precision_;
};

// One probe's file; false when it could not be opened.
bool probe_file_write(CircuitRecord* circuit, const ProbeRecord& probe, bool binary,
                      int precision) {
    const bool by_scale = probe.kind == probe.analysis;
    const std::vector<double>& values = probe.values;
    const size_t scale_points = length_of(probe.scale);
    const int variants = modif_variants(circuit);
    const size_t columns = !values.empty() ? values.size()
                           : variants > 0  ? static_cast<size_t>(variants)
                                           : 1;
    const size_t outputs = probe.items.size();
    const size_t points = by_scale ? scale_points : values.size();
    const size_t variables = 1 + outputs * (by_scale ? columns : scale_points);

    std::string prefix = probe_run_prefix ? probe_run_prefix(circuit) : std::string();
    if (prefix.empty()) prefix = "tarnsim";
    const char* second = by_scale && sweep_count(circuit) > 1 && circuit->st_current
                             ? circuit->st_current->name.c_str()
                             : nullptr;
    const std::string name = probe_file_name(
        prefix, by_scale ? kind_words[probe.kind] : probe.sweep_name.c_str(), second);
    WholeFileSave save;
    std::FILE* stream = save.open(name, false, binary);
    if (!stream) {
        std::fputs("error: failed to open a file for .probe ", stderr);
        std::fprintf(stderr, " \"%s\"\n", name.c_str());
        return false;
    }

    const bool complex = probe.analysis == probe_analysis_ac && probe_group_is_complex(probe);
    probe_header_write(stream, !complex, static_cast<int>(variables), static_cast<int>(points));
    switch (probe.kind) {
    case probe_frequency:
        std::fprintf(stream, "\t\t%3d\tfrequency\tfrequency\n", 0);
        break;
    case probe_time:
        std::fprintf(stream, "\t\t%3d\ttime\t%s\n", 0, "second");
        break;
    case probe_voltage:
        std::fprintf(stream, "\t\t%3d\tvoltage\tvoltage\n", 0);
        break;
    case probe_current:
        std::fprintf(stream, "\t\t%3d\tcurrent\tP_CURRENT\n", 0);
        break;
    default:
        std::fprintf(stream, "\t\t%3d\tlist\tP_UNIT\n", 0);
        break;
    }

    int index = 1;
    const char* x_unit = kind_units[probe.kind];
    for (const ProbeItem& item : probe.items) {
        const std::string output = output_name(item);
        if (!by_scale) {
            const std::string scale_name = probe.scale ? probe.scale->name : "";
            for (size_t j = 0; j < scale_points; j++)
                std::fprintf(stream, "\t\t%3d\t%s_%s_%s\t%s\n", index++, output.c_str(),
                             scale_name.c_str(),
                             number_to_name(element(probe.scale, j).real).c_str(), x_unit);
        } else if (!values.empty()) {
            for (double v : values)
                std::fprintf(stream, "\t\t%3d\t%s_%s_%s\t%s\n", index++, output.c_str(),
                             probe.sweep_name.c_str(), number_to_name(v).c_str(), x_unit);
        } else if (variants > 0) {
            for (int k = 0; k < variants; k++)
                std::fprintf(stream, "\t\t%3d\t%s_modif_%d\t%s\n", index++, output.c_str(), k,
                             output_unit(item));
        } else {
            std::fprintf(stream, "\t\t%3d\t%s\t%s\n", index++, output.c_str(), output_unit(item));
        }
    }
    std::fputs(binary ? "Binary:\n" : "Values:\n", stream);

    ProbeFile file(stream, binary, complex, precision);
    for (size_t i = 0; i < points; i++) {
        if (!by_scale) {
            file.x_value(static_cast<int>(i), values[i]);
            for (const ProbeItem& item : probe.items) {
                const VectorRecord* v = i < item.vectors.size() ? item.vectors[i] : nullptr;
                for (size_t j = 0; j < scale_points; j++)
                    file.value(v, j);
                file.blank_line();
            }
            continue;
        }
        file.x_value(static_cast<int>(i), element(probe.scale, i).real);
        for (const ProbeItem& item : probe.items)
            for (size_t c = 0; c < columns; c++)
                file.value(c < item.vectors.size() ? item.vectors[c] : nullptr, i);
    }
    if (!save.commit()) {
        std::fprintf(stderr, "%s\n", whole_file_failure(name).c_str());
        return false;
    }
    return true;
}

} // namespace

std::string number_to_name(double value) {
    struct Scale {
        double divisor;
        const char* suffix;
    };
    static const Scale large[] = {{1e3, "K"}, {1e6, "MEG"}, {1e9, "G"}, {1e12, "T"}};
    static const Scale small[] = {{1e-3, "M"}, {1e-6, "U"}, {1e-9, "N"}, {1e-12, "P"}};
    const double magnitude = std::fabs(value);
    double shown = magnitude;
    const char* suffix = "";
    if (magnitude >= 100.0) {
        for (const Scale& s : large)
            if (magnitude / s.divisor < 1000.0) {
                shown = magnitude / s.divisor;
                suffix = s.suffix;
                break;
            }
    } else if (magnitude < 0.01) {
        for (const Scale& s : small)
            if (magnitude / s.divisor > 0.001) {
                shown = magnitude / s.divisor;
                suffix = s.suffix;
                break;
            }
    }
    char text[64];
    std::snprintf(text, sizeof text, "%s%7.5f%s", value < 0.0 ? "#" : "", shown, suffix);
    return text;
}

std::string probe_file_name(const std::string& prefix, const char* first, const char* second) {
    std::string name = "./" + prefix + "_probe";
    if (first && *first) name += std::string("_") + first;
    if (second && *second) name += std::string("_") + second;
    return name + ".raw";
}

void probe_header_write(std::FILE* stream, bool real, int variables, int points) {
    std::fprintf(stream, "Title: %s\n", last_plot_info.title.c_str());
    std::fprintf(stream, "Date: %s\n", last_plot_info.date.c_str());
    std::fprintf(stream, "Plotname: %s\n", last_plot_info.name.c_str());
    std::fprintf(stream, "Command: version %s\n", last_plot_info.version.c_str());
    std::fprintf(stream, "Flags: %s\n", real ? "real" : "complex");
    std::fprintf(stream, "No. Variables: %d\n", variables);
    std::fprintf(stream, "No. Points: %d\n", points);
    std::fputs("Variables:\n", stream);
}

bool probe_group_is_complex(const ProbeRecord& probe) {
    for (const ProbeItem& item : probe.items) {
        if (item.item_kind == probe_item_expression || item.item_kind == probe_item_let)
            return true;
        if ((item.item_kind == probe_item_voltage || item.item_kind == probe_item_current) &&
            !item.vectors.empty() && element_is_complex(item.vectors.front()))
            return true;
    }
    return false;
}

void probe_files_write(CircuitRecord* circuit, int binary) {
    if (!circuit || !circuit->probe_head) return;
    int precision = out_integer("rawfileprec").value_or(15);
    if (precision < 0) precision = 15;
    for (const ProbeRecord* probe = circuit->probe_head; probe; probe = probe->next) {
        if (!probe_follows_sweep(*probe, circuit)) continue;
        // A probe whose analysis did not run has collected nothing to write.
        if (!probe->scale || !kind_known(probe->kind)) continue;
        if (!probe_file_write(circuit, *probe, binary != 0, precision)) break;
    }
    // Emptied also after a failed write, so the next sweep entry does not add to these results.
    probe_reset(circuit);
}
