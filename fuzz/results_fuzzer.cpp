// Feeds arbitrary bytes to Korvath's raw-file reader of analysis results and writes the graph
// CSV of every variable and sweep block in each display form, as the graph data dialog does.
#include <cstdint>

#include "design/analysis/raw_file.h"
#include "fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = QString::fromStdString(fuzz_input_file(data, size, ".raw"));
    const QString csv = QString::fromStdString(fuzz_output_file(".csv"));
    RawFile raw;
    if (!raw.readHeader(path)) return 0;
    Ary1d<QString*> names, units, values;
    raw.variables(names, units);
    raw.sweepValues(values);
    Ary1d<int> items, sweeps;
    for (int i = 0; i < names.size(); ++i)
        items.append(i);
    for (int i = 0; i < values.size(); ++i)
        sweeps.append(i);
    for (int form = 0; form < 3; ++form) {
        if (raw.isComplex() != 0) raw.setComplexForm(form == 0 ? 1 : form);
        raw.writeCsv(csv, items, sweeps);
    }
    return 0;
}
