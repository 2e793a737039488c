// Prints the bytes of the MOSFET instance record the levels 1, 2, 3 and 6 share as a deck reads
// it, of the record its setup adds and of both, and of a deck card record: what every instance
// and every line of a large deck costs before its text.
#include <cstdio>

#include "simulator/devices/semiconductor/mos_common.h"
#include "simulator/input/card.h"

int main() {
    const std::size_t read = sizeof(mos::MosInstance), solve = sizeof(mos::MosSolveRecord);
    std::printf("mos instance read %zu\nmos solve record %zu\nmos instance %zu\ncard %zu\n", read,
                solve, read + solve, sizeof(CardRecord));
    return 0;
}
