#pragma once
// Counts the C++ heap allocations of this test binary (its replaced operator new), so a test
// can check that steady work, warmed up, makes none.
#include <cstdint>

namespace game::testing {

uint64_t HeapAllocations();

}  // namespace game::testing
