/*
 * Passes the command line to tarnsim_main and returns its result.
 */
#include "simulator/frontend/startup.h"

int main(int argc, char** argv) {
    return tarnsim_main(argc, argv);
}
