/*
 * Holds the program-wide pointer to the installed model-file format, which stays its installer's.
 */
#include "design/model/model_file_format.h"

namespace {

const ModelFileFormat* g_format = nullptr;

} // namespace

void setModelFileFormat(const ModelFileFormat* format) {
    g_format = format;
}

const ModelFileFormat* modelFileFormat() {
    return g_format;
}
