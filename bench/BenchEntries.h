#pragma once
// The benches of the bench program: each entry's name, as given on the
// command line, and its main, called with the arguments from its name on.

#include <vector>

namespace bench {

struct TBenchEntry {
    const char* Name;
    int (*Main)(int argc, char** argv);
};

// Every bench, in the order bench/CMakeLists.txt names them.
const std::vector<TBenchEntry>& BenchEntries();

} // namespace bench
