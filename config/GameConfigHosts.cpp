// The direct-connect host list of GameConfig: the host children of Network.

#include "config/GameConfig.h"

#include <cstring>

#include <tinyxml.h>

#include "config/ConfigNumber.h"

namespace {

// A template so that one walk serves const and mutable elements. Index 0 is the first host child;
// running past the last one ends the loop with null.
template <typename Element>
Element* HostAt(Element* network, int index) {
    if (!network || index < 0) return nullptr;
    Element* host = network->FirstChildElement("host");
    for (int i = 0; host && i < index; ++i) host = host->NextSiblingElement("host");
    return host;
}

}  // namespace

const TiXmlElement* GameConfig::FindHost(int index) const {
    return HostAt(Section("Network"), index);
}

// Looks through the read path first, so an index outside the list does not create or replace
// anything. When the host came from the default document, SectionForWrite installs that same
// default, and the index still names the same host.
TiXmlElement* GameConfig::FindHost(int index) {
    if (!HostAt(Section("Network"), index)) return nullptr;
    return HostAt(SectionForWrite("Network"), index);
}

int GameConfig::GetHostCount() const {
    const TiXmlElement* network = Section("Network");
    int count = 0;
    for (const TiXmlElement* host = network ? network->FirstChildElement("host") : nullptr; host;
         host = host->NextSiblingElement("host"))
        ++count;
    return count;
}

// An empty text means a host without a name; null is kept for an index past the end.
const char* GameConfig::GetHostName(int index) const {
    const TiXmlElement* host = FindHost(index);
    if (!host) return nullptr;
    const char* name = host->Attribute("name");
    return name ? name : "";
}

int GameConfig::GetHostPort(int index) const {
    const TiXmlElement* host = FindHost(index);
    return host ? ParseConfigInt(host->Attribute("port")) : 0;
}

int GameConfig::GetMostRecentHostIndex() const {
    const TiXmlElement* network = Section("Network");
    int index = 0;
    for (const TiXmlElement* host = network ? network->FirstChildElement("host") : nullptr; host;
         host = host->NextSiblingElement("host"), ++index) {
        const char* mark = host->Attribute("mostrecent");
        if (mark && std::strcmp(mark, "true") == 0) return index;
    }
    return -1;
}

// With marks false, true, true, choosing index 0 sets the first and stops; GetMostRecentHostIndex
// then returns 0 despite the later marks.
void GameConfig::SetMostRecentHost(int index) {
    // Only the first mark counts, so the hosts after the chosen one keep theirs.
    TiXmlElement* network = SectionForWrite("Network");
    int i = 0;
    for (TiXmlElement* host = network->FirstChildElement("host"); host;
         host = host->NextSiblingElement("host"), ++i) {
        if (i == index) {
            host->SetAttribute("mostrecent", "true");
            break;
        }
        host->SetAttribute("mostrecent", "false");
    }
    m_changed = true;
}

void GameConfig::AddHost(const char* name, int port) {
    // Counted before the insertion, which would make the list non-empty.
    const bool first = GetHostCount() == 0;
    TiXmlElement host("host");
    host.SetAttribute("name", name ? name : "");
    host.SetAttribute("port", FormatConfigInt(port).c_str());
    host.SetAttribute("mostrecent", first ? "true" : "false");
    host.SetAttribute("fromserver", "");
    SectionForWrite("Network")->InsertEndChild(host);
    m_changed = true;
}

void GameConfig::RemoveHost(int index) {
    // Taken before the removal, because the indexes shift: with host 2 most recent, removing host
    // 0 leaves the mark on the same host, now at index 1.
    const int mostRecent = GetMostRecentHostIndex();
    TiXmlElement* host = FindHost(index);
    if (!host) return;
    // RemoveChild deletes the element, so host must not be used after this.
    host->Parent()->RemoveChild(host);
    m_changed = true;
    if (index == mostRecent) SetMostRecentHost(0);
}
