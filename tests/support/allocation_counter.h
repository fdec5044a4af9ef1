#pragma once
// Counts the heap allocations made on this thread while a scope is open. A program that links
// allocation_counter.cpp (the nba::allocation_counter objects) has its global operator new
// replaced by a counting one; it is kept out of the shared test support so that other programs
// allocate as usual.
#include <cstddef>

namespace nba::testing {

class CountAllocations {
public:
    CountAllocations();
    ~CountAllocations();
    CountAllocations(const CountAllocations&) = delete;
    CountAllocations& operator=(const CountAllocations&) = delete;

    // Allocations since the scope opened.
    size_t count() const;

private:
    size_t startCount_;
    bool wasCounting_;
};

}  // namespace nba::testing
