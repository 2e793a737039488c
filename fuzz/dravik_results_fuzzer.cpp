// Feeds arbitrary bytes to Dravik_GUI's readers of the engine's result files: EIGEN, CONT, DISP
// and CAP, as the steps read them back.
#include <cstdint>

#include "extractor/core/cap_table.h"
#include "extractor/core/mprj.h"
#include "fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = QString::fromStdString(fuzz_input_file(data, size, ".res"));
    QString messages;
    dravik::Mprj project;
    project.setEigenFile(path);
    project.setDispFile(path);
    project.setCapFile(path);
    project.modes().readEigenFile(path, messages);
    project.modes().readContFile(path, messages);
    int nodes = 0;
    project.checkDispFile(messages, nodes);
    project.checkCapFile(messages);
    dravik::CapTable table;
    dravik::readCapTable(path, messages, &table, true);
    dravik::readCapTable(path, messages, &table, false);
    return 0;
}
