#pragma once
// Counts the heap allocations made through operator new in this program, so that a benchmark can
// show that a path allocates nothing once warm.

namespace bench {

// Allocations through any plain form of operator new since the program started.
long heapAllocations();

}  // namespace bench
