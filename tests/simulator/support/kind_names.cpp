/*
 * Searches the capitals from Z down to B for one that no entry of device_array uses in its card
 * letter or element prefix, and fails the running test when none is free.
 */
#include "simulator/support/kind_names.h"

#include <gtest/gtest.h>

#include <cctype>

#include "simulator/core/sim_interface.h"

namespace {

bool takes(const char* name, char letter) {
    // A null name takes no letter; "_q" and "_Q" both take 'Q'.
    return name && name[0] == '_' &&
           std::toupper(static_cast<unsigned char>(name[1])) == static_cast<unsigned char>(letter);
}

} // namespace

char unregistered_mems_letter() {
    for (char letter = 'Z'; letter > 'A'; letter--) {
        bool taken = false;
        for (int type = 0; type < device_type_count && !taken; type++)
            taken = takes(device_array[type]->card.letter, letter) ||
                    takes(device_array[type]->element_prefix, letter);
        if (!taken) return letter;
    }
    ADD_FAILURE() << "every MEMS card letter is taken";
    return 'Z';
}
