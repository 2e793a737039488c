// The set-up of every Korvath fuzz target.
#include "korvath_fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    korvath_fuzz_install();
    return 0;
}
