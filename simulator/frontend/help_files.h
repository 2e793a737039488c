// The help files that the browser of "help" reads: the text file "tarnsim.txt" with one topic per
// command, one per command group and the "main" topic, and its index "tarnsim.idx" (68-byte
// records: the subject padded with zeros to 64 bytes, then the topic's byte position as a 32-bit
// little-endian number). They are made from the command table when the program is built, so the
// help always tells the commands the program has.
#pragma once

#include <string>

// Writes "tarnsim.txt" and "tarnsim.idx" into `directory` (which must exist). On failure the
// message (with the path) goes to `*error` and the result is false.
bool help_files_write(const std::string& directory, std::string* error);
