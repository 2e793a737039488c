// Feeds arbitrary bytes to the extraction engine's readers (EIGEN, DISP, CAP and the fit of the
// capacitances) and projects a test load that reads on the modes that read.
#include <cstdint>

#include "extractor/engine/engine.h"
#include "fuzz_input_file.h"

using namespace dravik::engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = QString::fromStdString(fuzz_input_file(data, size, ".res"));
    QString messages;
    EigenData eigen;
    DispData disp;
    CapData cap;
    CapFit fit;
    const bool modes = readEigenShapes(path, eigen, messages);
    const bool load = readDisp(path, disp, messages);
    readCap(path, cap, messages);
    readCapFit(path, fit, messages);
    if (modes && load) {
        std::vector<Contribution> result;
        double residual = 0;
        contributions(eigen, disp, result, residual, messages);
    }
    return 0;
}
