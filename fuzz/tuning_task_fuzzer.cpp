// Feeds arbitrary bytes to the optimizer's reader of a tuning task: the input, split at its NUL
// bytes, becomes the exchange files of a work folder in their order (parameters, method, solver,
// options, netlist, target), which are read as the optimizer reads them.
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

#include <QDir>

#include "design/analysis/optimizer/tuning_task.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = "fuzz-task-" + std::to_string(::getpid());
    static const bool made = QDir().mkpath(QString::fromStdString(folder));
    if (!made) return 0;
    const char* names[] = {"data.opt", "data.mtd", "data.path", "dfooption.txt", "data.net",
                           "data.csv"};
    std::size_t at = 0;
    for (const char* name : names) {
        const std::string path = folder + "/" + name;
        std::remove(path.c_str());
        if (at > size) continue; // a missing file is one way the task can be incomplete
        std::size_t end = at;
        while (end < size && data[end] != 0)
            ++end;
        if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
            if (end > at) std::fwrite(data + at, 1, end - at, file);
            std::fclose(file);
        }
        at = end + 1;
    }
    TuningTask task;
    QString message;
    readTuningTask(QString::fromStdString(folder), task, message);
    return 0;
}
