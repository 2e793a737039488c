// Feeds arbitrary bytes to Korvath's model-file reader, then saves what was read as a model file
// and as a netlist, as the program's open, save and analysis commands do. What it saved must
// open again, and save to the same bytes: anything else is reported as a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QFile>

#include "fuzz_input_file.h"
#include "korvath_fuzz_setup.h"

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

[[noreturn]] void finding(const char* what, const QString& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.toLocal8Bit().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ElemManager* manager = korvath_fuzz_fresh_manager();
    const QString path = QString::fromStdString(fuzz_input_file(data, size, ".net"));
    QString error;
    if (!manager->loadModel(path, error)) return 0;
    manager->buildNetlist();
    manager->writeNetlistFile(QString::fromStdString(fuzz_output_file(".cir")));
    // The program's Save refuses a model whose formulas do not evaluate.
    if (!manager->checkFormulas(error)) return 0;
    const QString first = QString::fromStdString(fuzz_output_file(".net"));
    if (!manager->saveModel(first)) return 0;

    manager = korvath_fuzz_fresh_manager();
    if (!manager->loadModel(first, error)) finding("the saved model does not open", error);
    const QString second = QString::fromStdString(fuzz_output_file("-again.net"));
    if (!manager->saveModel(second)) finding("the reopened model does not save", second);
    if (contents(first) != contents(second))
        finding("a second save changes the file", QString::fromUtf8(contents(first)));
    return 0;
}
