// Storage for the many short texts of a large deck: each is cut from a shared block, so a line
// costs its bytes and its terminating NUL and no allocation of its own. A block counts the texts
// cut from it and goes back to the heap when the last of them is released.
//
// Single-threaded.
#pragma once

#include <cstddef>

// `size` + 1 bytes (room for a terminating NUL), uninitialised.
char* text_pool_allocate(std::size_t size);
// A text from text_pool_allocate, or null.
void text_pool_release(char* text);
