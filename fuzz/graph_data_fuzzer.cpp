// Feeds arbitrary bytes to the reader of Korvath's graph data, as the graph viewer and the
// optimizer read a CSV file.
#include <cstdint>

#include "design/analysis/graph_data.h"
#include "fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = QString::fromStdString(fuzz_input_file(data, size, ".csv"));
    GraphData graph;
    QString message;
    if (readGraphData(path, graph, message)) complexFormOf(graph);
    return 0;
}
