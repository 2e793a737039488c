// Feeds arbitrary bytes to Korvath's model-file reader, then saves what was read as a model file
// and as a netlist, as the program's open, save and analysis commands do.
#include <cstdint>

#include "fuzz_input_file.h"
#include "korvath_fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ElemManager* manager = korvath_fuzz_fresh_manager();
    const QString path = QString::fromStdString(fuzz_input_file(data, size, ".net"));
    QString error;
    if (!manager->loadModel(path, error)) return 0;
    manager->saveModel(QString::fromStdString(fuzz_output_file(".net")));
    manager->buildNetlist();
    manager->writeNetlistFile(QString::fromStdString(fuzz_output_file(".cir")));
    return 0;
}
