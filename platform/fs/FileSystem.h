#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// Paths as the game writes them: '\' separators and names whose case need not match the
// files on disk. ResolvePath turns '\' into '/' and, for every element missing as written,
// takes the entry of that folder whose name matches without regard to case. Elements after
// the first one that matches nothing stay as written, so the path of a file about to be
// created lands in the existing folder ("ms_models/x.txt" beside "MS_MODELS").
std::string ResolvePath(std::string_view path);

// fopen on the resolved path; null on failure.
FILE* OpenFile(std::string_view path, const char* mode);

// Reads the whole file (binary) into out; false (out emptied) when it cannot be read.
bool ReadFile(std::string_view path, std::string& out);

// Replaces the file with bytes so that a crash leaves either the old or the new contents:
// writes a temporary file in the same folder, flushes it to disk, then renames it over.
bool WriteFileAtomic(std::string_view path, std::string_view bytes);

// True when the path names an existing file (not a folder).
bool FileExists(std::string_view path);

// True when the path names an existing folder.
bool DirectoryExists(std::string_view path);

// Creates the folder (one level) unless it exists; true when it exists afterwards.
bool MakeDirectory(std::string_view path);

}  // namespace platform
