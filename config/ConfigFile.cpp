/*
 * Passes the configuration's file check, read and write straight to the platform layer, adding no
 * handling of its own.
 */
#include "config/ConfigFile.h"

#include "platform/fs/FileSystem.h"

bool ConfigFileExists(const char* path)
{
    return platform::FileExists(path);
}

bool ReadConfigFile(const char* path, std::string& bytes)
{
    return platform::ReadFile(path, bytes);
}

bool WriteConfigFile(const char* path, std::string_view bytes)
{
    return platform::WriteFileAtomic(path, bytes);
}
