/*
 * Null-tolerant lookups in the parsed update document, and the check on file names. A null from
 * AutoUpdate can go straight into ChildText or HasChild, which treat it as having no children.
 */
#include "launcher/UpdateDocument.h"

#include <tinyxml.h>

namespace UpdateDocument {

const TiXmlElement* AutoUpdate(const TiXmlNode& document) {
    const TiXmlElement* root = document.FirstChildElement("XML");
    return root ? root->FirstChildElement("AUTOUPDATE") : nullptr;
}

std::string ChildText(const TiXmlElement* parent, const char* name) {
    const TiXmlElement* child = parent ? parent->FirstChildElement(name) : nullptr;
    // GetText() also answers null for an element that does not start with text, and std::string
    // must not be built from null.
    const char* text = child ? child->GetText() : nullptr;
    return text ? std::string(text) : std::string();
}

bool HasChild(const TiXmlElement* parent, const char* name) {
    return parent && parent->FirstChildElement(name);
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name == ".." || name.front() == '-')
        return false;
    for (const char c : name) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and be
        // refused as control characters; UTF-8 names pass.
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

}  // namespace UpdateDocument
