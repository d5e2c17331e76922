#include "UpdateTestSupport.h"

namespace {

// The text goes in unescaped, so callers pass entities such as "&lt;" themselves and can also
// place broken content on purpose.
std::string Element(const char* name, const std::string& text) {
    return "<" + std::string(name) + ">" + text + "</" + name + ">";
}

}  // namespace

std::string UpdateDocumentText(const std::string& motd, const std::string& error,
                               const std::vector<OfferedFile>& files) {
    std::string text = "<?xml version=\"1.0\" ?>\n<XML><AUTOUPDATE>";
    if (!motd.empty()) text += Element("MOTD", motd);
    if (!error.empty()) text += Element("ERROR", error);
    for (const OfferedFile& file : files) {
        text += "<FILE>";
        // NAME is written even when empty, unlike the optional elements below, so that a test can
        // offer a file without a name.
        text += Element("NAME", file.name);
        text += Element("VERSION", "1.00.31");
        if (!file.desc.empty()) text += Element("DESC", file.desc);
        if (!file.checksum.empty()) text += Element("CHECKSUM", file.checksum);
        if (!file.access.empty()) text += Element("ACCESS", file.access);
        if (!file.size.empty()) text += Element("SIZE", file.size);
        text += "</FILE>";
    }
    return text + "</AUTOUPDATE></XML>\n";
}

std::vector<std::string> TemporaryFiles(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    // Looks at the folder's own entries only and does not enter subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".part-") != std::string::npos || name.find(".tmp") != std::string::npos)
            found.push_back(name);
    }
    return found;
}
