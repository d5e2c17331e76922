// Stands in for the game in the launcher's tests. Asked for its version ("-version") it
// prints "version=" and KORVANE_STUB_VERSION (1.00.30 when unset) and records nothing.
// Otherwise it records how it was started, one item per line, into "stub_game_record.txt"
// in its working directory: the working directory, then the argument count, then each
// argument.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "-version") == 0) {
        const char* version = std::getenv("KORVANE_STUB_VERSION");
        std::printf("version=%s", version ? version : "1.00.30");
        return 0;
    }
    const std::filesystem::path directory = std::filesystem::current_path();
    {
        std::ofstream record(directory / "stub_game_record.tmp", std::ios::trunc);
        record << directory.string() << '\n' << (argc - 1) << '\n';
        for (int i = 1; i < argc; ++i) record << argv[i] << '\n';
    }
    // Whole or not at all: the test polls for the file.
    std::filesystem::rename(directory / "stub_game_record.tmp", directory / "stub_game_record.txt");
    std::puts("stub game started");
    return 0;
}
