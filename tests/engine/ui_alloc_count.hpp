// Counts the allocations made while a Counting is alive (this test program replaces the plain
// forms of operator new to do so).
#pragma once

namespace alloc_count {

extern bool counting;
extern int allocations;

struct Counting {
    Counting() {
        alloc_count::allocations = 0;
        alloc_count::counting = true;
    }
    ~Counting() { alloc_count::counting = false; }
    int allocations() const { return alloc_count::allocations; }
};

}  // namespace alloc_count
