// Feeds arbitrary bytes to tarnsim's raw-file reader (the "load" command) as a raw file, text
// or binary.
#include <cstdint>

#include "fuzz_input_file.h"
#include "simulator/output/raw_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    raw_read(fuzz_input_file(data, size, ".raw"));
    return 0;
}
