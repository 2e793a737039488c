// A deck text run through the built tarnsim as the design program runs it, with its error log
// and its raw file read back.
#pragma once

#include <filesystem>
#include <string>

#include "simulator/e2e/raw_file_check.h"
#include "simulator/e2e/tarnsim_process.h"

struct DeckRun {
    TarnsimResult result;
    std::string log; // the error log
    RawFile raw;     // what the run wrote, the points before a stop included
};

// Writes `deck` as deck.cir into `folder` and runs tarnsim -u -b -r out.raw -e err.log deck.cir.
inline DeckRun run_deck_text(const WorkFolder& folder, const std::string& deck) {
    folder.write("deck.cir", deck);
    DeckRun run;
    run.result = tarnsim_run(folder, {"-u", "-b", "-r", "out.raw", "-e", "err.log", "deck.cir"});
    run.log = file_text(folder.file("err.log"));
    if (std::filesystem::exists(folder.file("out.raw")))
        run.raw = raw_file_read(folder.file("out.raw"));
    return run;
}

// The same in a folder of its own.
inline DeckRun run_deck_text(const std::string& deck) {
    const WorkFolder folder;
    return run_deck_text(folder, deck);
}
