#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

// A fresh folder under the system's temporary folder that the test runs in (the game's
// working directory), removed afterwards.
class ScopedWorkDir {
 public:
  explicit ScopedWorkDir(const std::string& tag)
  {
    namespace fs = std::filesystem;
    previous_ = fs::current_path();
    path_ = fs::temp_directory_path() /
            ("korvane-models-" + tag + "-" + std::to_string(std::random_device{}()));
    std::error_code ec;
    fs::remove_all(path_, ec);
    fs::create_directories(path_ / "MS_Models");
    fs::current_path(path_);
  }
  ~ScopedWorkDir()
  {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// An open stdio stream over bytes held in memory (closed by the caller).
inline FILE* MemoryFile(const std::string& bytes)
{
  FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  return f;
}
