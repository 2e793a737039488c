// Feeds arbitrary bytes to Korvath's SSL outline reader, projected onto each working plane.
#include <cstdint>

#include "design/files/ssl_file.h"
#include "fuzz_input_file.h"
#include "korvath_fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ElemManager* manager = korvath_fuzz_fresh_manager();
    const QString path = QString::fromStdString(fuzz_input_file(data, size, ".ssl"));
    SSLFile reader;
    reader.setManager(manager);
    reader.read(path, size ? data[0] % 3 : 0);
    return 0;
}
