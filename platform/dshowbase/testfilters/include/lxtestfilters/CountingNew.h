#pragma once
// A program linked with lxtestfilters_counting replaces operator new to count every allocation
// of the process (the loaded filter modules included), so it can see that a path allocates
// nothing.
#include <cstdint>

std::uint64_t AllocationCount();
