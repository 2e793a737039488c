// Commands that look at and rearrange vectors and plots: display, setscale, transpose, cross,
// destroy, setplot and linearize.
//
// Messages go to the error stream unless said otherwise.
#pragma once

#include "simulator/output/vectors.h"
#include "simulator/shell/word_lists.h"

// One status line of a vector through the pager.
void vector_status_line(const VectorRecord* vector);
// Removes one plot (not the constant plot).
void plot_destroy(PlotRecord* plot);

void com_display(const WordList& words);   // 0, 1000
void com_setscale(const WordList& words);  // 0, 1
void com_transpose(const WordList& words); // 1, 1000
void com_cross(const WordList& words);     // 2, 1000
void com_destroy(const WordList& words);   // 0, 1000
void com_setplot(const WordList& words);   // 0, 1
void com_linearize(const WordList& words); // 0, 1000; needs the transient times of the circuit
