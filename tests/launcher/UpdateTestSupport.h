#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "StandInServer.h"
#include "launcher/CUpdateDlg.h"

// One FILE of an update document; empty texts are left out.
struct OfferedFile {
    std::string name;
    std::string size;
    std::string access;
    std::string checksum;
    std::string desc;
};

// An update document ("au.xml") with an optional MOTD and ERROR and the offered files.
std::string UpdateDocumentText(const std::string& motd, const std::string& error,
                               const std::vector<OfferedFile>& files);

// The names in the folder that look like temporary download files.
std::vector<std::string> TemporaryFiles(const std::filesystem::path& folder);
