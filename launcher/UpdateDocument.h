#pragma once

#include <string>
#include <string_view>

class TiXmlElement;
class TiXmlNode;

// Reading the update document ("au.xml"): XML/AUTOUPDATE holds MOTD, ERROR and FILE
// elements whose data lie in element text.
namespace UpdateDocument {

// The element XML/AUTOUPDATE of the document, or null.
const TiXmlElement* AutoUpdate(const TiXmlNode& document);

// The text of the child element `name` of `parent`; empty when it is missing or empty.
std::string ChildText(const TiXmlElement* parent, const char* name);

// True when the child element `name` exists.
bool HasChild(const TiXmlElement* parent, const char* name);

// True for a plain file name of the game folder: not empty, at most 255 bytes, no '/',
// '\' or ':', not "." or "..", no control character, and not beginning with '-' (it is
// started by its path and handed on in argument lists).
bool IsPlainFileName(std::string_view name);

}  // namespace UpdateDocument
