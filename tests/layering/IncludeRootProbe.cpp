// Compiled by ctest against one target's include root, including the header named on the
// command line (PROBE_HEADER); see tests/layering/CMakeLists.txt.
#include PROBE_HEADER
