// The bench program: daskel_bench.exe NAME [ARGS...] runs the bench NAME,
// which sees NAME as its program name and ARGS as its arguments. Without a
// known name it lists the benches.

#include "bench/BenchEntries.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    for (const bench::TBenchEntry& entry : bench::BenchEntries())
        if (argc > 1 && std::strcmp(argv[1], entry.Name) == 0)
            return entry.Main(argc - 1, argv + 1);
    std::fprintf(stderr, "usage: daskel_bench.exe NAME [ARGS...]; NAME is one of:\n");
    for (const bench::TBenchEntry& entry : bench::BenchEntries())
        std::fprintf(stderr, "  %s\n", entry.Name);
    return 2;
}
