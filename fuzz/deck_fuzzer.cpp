// Feeds arbitrary bytes to the deck reader as a deck file: reading, include handling, control
// blocks, the model pass and the card pass. Every load is thrown away again, so each input starts
// from an empty circuit list.
#include <cstdint>
#include <cstdio>

#include "simulator/core/sim_interface.h"
#include "simulator/input/deck_reader.h"
#include "simulator/input/include_files.h"
#include "simulator/input/name_tables.h"

namespace {

std::FILE* discard = nullptr;

std::FILE* discard_stream() {
    return discard;
}

int no_pause() {
    return 0;
}
double no_time() {
    return 0.0;
}
void no_report(int, const char*, Uid) {}

SimFrontEnd front_end{};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    discard = std::fopen("/dev/null", "w");
    front_end.new_uid = uid_new;
    front_end.delete_uid = uid_delete;
    front_end.pause_test = no_pause;
    front_end.seconds = no_time;
    front_end.error_report = no_report;
    SIMinit(&front_end, nullptr);
    deck_error_stream = discard_stream;
    deck_front_end.output_stream = discard_stream;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // fmemopen refuses an empty buffer.
    std::FILE* stream =
        size ? fmemopen(const_cast<std::uint8_t*>(data), size, "r") : std::fopen("/dev/null", "r");
    if (!stream) return 0;
    read_deck(false, stream, "fuzz.cir");
    circuit_list_clear();
    return 0;
}
