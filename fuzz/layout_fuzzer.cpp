// Feeds arbitrary bytes to Korvath's layout reader as an XML or a TLC layout (by
// LAYOUT_SUFFIX), converts what was read into a model and writes the layout back, as the
// program's import and export commands do.
#include <cstdint>

#include "design/files/layout_session.h"
#include "fuzz_input_file.h"
#include "korvath_fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    korvath_fuzz_fresh_manager();
    const QString path = QString::fromStdString(fuzz_input_file(data, size, LAYOUT_SUFFIX));
    LayoutSession session;
    QString message;
    if (!session.read(path, message)) return 0;
    session.save(QString::fromStdString(fuzz_output_file(LAYOUT_SUFFIX)), message);
    session.convert(korvath_fuzz_documents().byId(0));
    session.discard();
    return 0;
}
