// The libFuzzer wrapper around one entry function, chosen when the wrapper is built
// (-DKORVANE_FUZZ_TARGET="decode-Chat", say).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/fuzz/FuzzTargets.h"

namespace {

FuzzEntry FindEntry() {
    for (const FuzzTarget& t : AllFuzzTargets()) {
        if (std::strcmp(t.name, KORVANE_FUZZ_TARGET) == 0) return t.entry;
    }
    std::fprintf(stderr, "fuzz: no target named %s\n", KORVANE_FUZZ_TARGET);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzEntry entry = FindEntry();
    if (const char* failure = entry(data, size)) {
        std::fprintf(stderr, "fuzz: %s: %s\n", KORVANE_FUZZ_TARGET, failure);
        std::abort();
    }
    return 0;
}
