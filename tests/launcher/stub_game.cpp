// Stands in for the game in the launcher's tests: records how it was started, one item per
// line, into "stub_game_record.txt" in its working directory: the working directory, then
// the argument count, then each argument.
#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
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
