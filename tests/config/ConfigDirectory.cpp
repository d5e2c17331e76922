#include "ConfigDirectory.h"

#include <fstream>
#include <sstream>

void ConfigDirectory::SetUp()
{
    m_workDir.emplace("config");
    m_directory = m_workDir->Path();
}

void ConfigDirectory::TearDown()
{
    m_workDir.reset();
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
