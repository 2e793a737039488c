// Feeds arbitrary bytes to Dravik_GUI's project file reader, writes the project back and reads
// the written file again, as open, save and every step run do.
#include <cstdint>

#include "extractor/core/mprj.h"
#include "fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = QString::fromStdString(fuzz_input_file(data, size, ".mprj"));
    dravik::Mprj project;
    QString message;
    if (!project.read(path, message)) return 0;
    const QString out = QString::fromStdString(fuzz_output_file(".mprj"));
    if (!project.write(out, message, QString())) return 0;
    dravik::Mprj back;
    back.read(out, message);
    return 0;
}
