#pragma once
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// Where the assembled game folder lives (the build's data folder).
inline std::string DataPath(const std::string& relative) {
    return std::string(KORVANE_DATA_DIR) + "/" + relative;
}

// Every file below root at any depth (folders reached through links included), as paths
// relative to root with '/' separators, in no particular order.
inline std::vector<std::string> FilesUnder(const std::string& root) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator
             it(root, fs::directory_options::follow_directory_symlink, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (!it->is_directory(kind) && !kind)
            files.push_back(it->path().lexically_relative(root).generic_string());
    }
    return files;
}
