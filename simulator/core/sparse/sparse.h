// The sparse matrix of a circuit's nodal equations, real or complex.
//
// Rows and columns are addressed by the circuit's unknown numbers (external numbers; 0 is
// ground, whose row and column all land in one trash element). The matrix grows as new numbers
// appear; elements are never removed and never move, so the address that
// sparse_element_address hands out stays valid for the life of the matrix. The address points at
// the element's real part; its imaginary part follows immediately.
//
// Vectors passed to the solves have ext_size + 1 entries; index 0 is never touched.
#pragma once

struct SparseMatrix;

SparseMatrix* sparse_create(int size, int complex, int* error);
void sparse_destroy(SparseMatrix* matrix);
double* sparse_element_address(SparseMatrix* matrix, int row, int col);
// The element's address when it exists (never creating it); none for row or column 0.
double* sparse_element_find(SparseMatrix* matrix, int row, int col);
void sparse_clear(SparseMatrix* matrix);
int sparse_size(SparseMatrix* matrix);
int sparse_error(SparseMatrix* matrix);
void sparse_where_singular(SparseMatrix* matrix, int* row, int* col);
void sparse_set_real(SparseMatrix* matrix);
void sparse_set_complex(SparseMatrix* matrix);

// Chooses a pivot order (Markowitz, with the thresholds) and factors; 0, 102 or 8.
int sparse_order_and_factor(SparseMatrix* matrix, double rel_threshold, double abs_threshold);
// Factors with the order found before (ordering first when none is valid); 0 or 102.
int sparse_factor(SparseMatrix* matrix);
// Marks the loaded real matrix factored with the factors its last factorisation made, for solves
// with those while its values differ (a correction of the residual of the values at hand): true,
// or false, leaving it as it was, when there are none to keep (no order yet, or one to be found
// again, or factors of the complex mode).
bool sparse_keep_factors(SparseMatrix* matrix);
// The multiply-adds of a refactorisation with the current factors, of a solve with them (both 0
// without factors) and of a product with the matrix: what a caller weighs before keeping them.
void sparse_work(SparseMatrix* matrix, double* refactor, double* solve, double* product);

// In-place use (solution == rhs) is the normal case. The imaginary vectors are read only in
// complex mode. A number that no element uses has no equation and its solution is 0.
void sparse_solve(SparseMatrix* matrix, double* rhs, double* solution, double* irhs,
                  double* isolution);
void sparse_solve_transposed(SparseMatrix* matrix, double* rhs, double* solution, double* irhs,
                             double* isolution);

void sparse_mna_preorder(SparseMatrix* matrix);
// Determinant as mantissa * 10^exponent (the imaginary part only in complex mode).
void sparse_determinant(SparseMatrix* matrix, int* exponent, double* real, double* imag);
// Determinant as a complex mantissa * 2^exponent; returns sparse_error.
int sparse_complex_det_product(SparseMatrix* matrix, double mantissa[2], int* exponent);
// result = matrix * vector for an unfactored matrix.
void sparse_multiply(SparseMatrix* matrix, double* result, double* iresult, const double* vector,
                     const double* ivector);
void sparse_load_gmin(SparseMatrix* matrix, double conductance);
int sparse_add_column(SparseMatrix* matrix, int target, int source);
int sparse_zero_column(SparseMatrix* matrix, int col);

int binary_exponent(double x);
double scale_by_power_of_two(int n, double x);
