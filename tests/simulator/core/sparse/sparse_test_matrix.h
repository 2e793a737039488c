// A matrix of the package that frees itself, for the sparse tests.
#pragma once

#include "simulator/core/sparse/sparse.h"

#include <memory>

struct MatrixDeleter {
    void operator()(SparseMatrix* m) const { sparse_destroy(m); }
};
using MatrixPtr = std::unique_ptr<SparseMatrix, MatrixDeleter>;
