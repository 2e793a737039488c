// Prints the bytes of the MOSFET instance record the levels 1, 2, 3 and 6 share, and of a deck
// card record: what every instance and every line of a large deck costs before its text.
#include <cstdio>

#include "simulator/devices/semiconductor/mos_common.h"
#include "simulator/input/card.h"

int main() {
    std::printf("mos instance %zu\ncard %zu\n", sizeof(mos::MosInstance), sizeof(CardRecord));
    return 0;
}
