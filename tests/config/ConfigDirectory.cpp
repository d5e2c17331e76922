#include "ConfigDirectory.h"

#include <fstream>
#include <random>
#include <sstream>

void ConfigDirectory::SetUp()
{
    m_previous = std::filesystem::current_path();
    std::random_device random;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    m_directory = std::filesystem::temp_directory_path() /
                  ("korvane-config-" + name + "-" + std::to_string(random()));
    std::filesystem::create_directories(m_directory);
    std::filesystem::current_path(m_directory);
}

void ConfigDirectory::TearDown()
{
    std::filesystem::current_path(m_previous);
    std::error_code error;
    std::filesystem::permissions(m_directory, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(m_directory, error);
}

void ConfigDirectory::WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string ConfigDirectory::ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ConfigDirectory::Exists(const std::string& path)
{
    return std::filesystem::exists(path);
}
