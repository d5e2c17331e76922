/*
 * Keeps the settings as one XML tree and reads or edits them in place, so there is no second copy
 * of a value to keep in step. Load fills m_document; the typed getters find their element through
 * Section, which can fall back to m_default, while the setters go through SectionForWrite, which
 * creates a missing element first. Setters raise m_changed, and Save writes the tree only while
 * that flag is up. The constructor parses m_default before a lookup can fall back on it.
 */
#include "config/GameConfig.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <tinyxml.h>

#include "config/ConfigNumber.h"
#include "platform/fs/FileSystem.h"

namespace {

const char* const RootName = "KRConfig";
const char* const InputName = "Input";

// Parse adds nodes to what the document already holds, so the tree is cleared first; otherwise the
// old root would still be found ahead of the new one. A failed parse can leave a partial tree,
// which is cleared too, so that the getters see no root and answer the defaults. Empty text counts
// as a failure.
bool ParseDocument(TiXmlDocument& document, const std::string& bytes) {
    document.Clear();
    document.Parse(bytes.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (document.Error()) {
        document.Clear();
        return false;
    }
    return true;
}

const char* BoolText(bool value) {
    return value ? "true" : "false";
}

// A volume as a whole percentage, truncated. The stored value has six decimals, so a
// product within a millionth of a whole number is that number (0.29 is 29, not 28).
int Percent(double volume) {
    double percent = volume * 100.0;
    const double nearest = std::round(percent);
    if (std::fabs(percent - nearest) < 1e-6) percent = nearest;
    // Truncation applies to what is not almost whole: 0.555 gives about 55.5, half away from 56,
    // and ends as 55.
    percent = std::trunc(percent);
    // The range is checked before the cast because converting an out-of-range double to int is
    // undefined. The negated comparison also catches NaN, which ends at the lower bound.
    if (!(percent > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (!(percent < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(percent);
}

}  // namespace

// m_document starts empty, so until Load runs the getters already answer from m_default.
GameConfig::GameConfig()
    : m_document(std::make_unique<TiXmlDocument>()), m_default(std::make_unique<TiXmlDocument>()) {
    m_default->Parse(DefaultDocument().data(), nullptr, TIXML_DEFAULT_ENCODING);
}

// Defined here because unique_ptr needs the complete TiXmlDocument to delete it, and the header
// only declares that class.
GameConfig::~GameConfig() = default;

GameConfig::LoadResult GameConfig::Load(const char* path) {
    LoadResult result;
    std::string bytes;
    if (path) {
        const bool loaded = platform::ReadFile(path, bytes) && ParseDocument(*m_document, bytes);
        // When the read itself failed, ParseDocument never ran and the tree of an earlier Load
        // could still be there.
        if (!loaded) m_document->Clear();
        result = loaded ? LoadResult::Loaded : LoadResult::NotLoaded;
        m_changed = false;
    } else {
        const bool read = platform::ReadFile(FileName, bytes);
        // Here the root is required as well: a well-formed file without KRConfig counts as
        // damaged. With a path the same file is Loaded, and the getters answer the defaults.
        if (read && ParseDocument(*m_document, bytes) && m_document->FirstChildElement(RootName)) {
            result = LoadResult::Loaded;
            m_changed = false;
        } else {
            // The file on disk is replaced at once only when nothing is lost by it: it was
            // missing, or its bytes are kept beside it. Otherwise the default answers in
            // memory and the file is replaced at the first save of a change.
            bool replace;
            if (read) {
                result = LoadResult::DamagedReplaced;
                replace = platform::WriteFileAtomic(DamagedFileName, bytes);
            } else {
                result = LoadResult::DefaultCreated;
                // A file that exists but could not be read has no kept copy, so it is not
                // overwritten now; m_changed stays false and the Save below does nothing.
                replace = !platform::FileExists(FileName);
            }
            PutDefaultInPlace();
            m_changed = replace;
            // A failed write is not reported by Load, but m_changed stays true, so the next Save
            // tries again.
            Save();
        }
    }
    // Runs last because the branches above assign m_changed; run earlier, the mark it sets for a
    // migrated document would be lost.
    MigrateCommandNames();
    return result;
}

// The target is FileName even when Load was given another path.
bool GameConfig::Save() {
    if (!m_changed) return true;
    TiXmlPrinter printer;
    m_document->Accept(&printer);
    if (!platform::WriteFileAtomic(FileName, printer.Str())) return false;
    m_changed = false;
    return true;
}

// Leaves m_changed to the caller. Clear deletes the old nodes, so element pointers and attribute
// texts taken from m_document before this call are no longer valid.
void GameConfig::PutDefaultInPlace() {
    m_document->Clear();
    m_document->Parse(DefaultDocument().data(), nullptr, TIXML_DEFAULT_ENCODING);
}

// Key lookups compare the command text with ConfigCommandNames, so a keymap under an old name
// would not be found. Only the command attribute is rewritten; the key the player chose stays in
// its input attribute.
void GameConfig::MigrateCommandNames() {
    TiXmlElement* root = m_document->FirstChildElement(RootName);
    TiXmlElement* input = root ? root->FirstChildElement(InputName) : nullptr;
    if (!input) return;
    for (TiXmlElement* keymap = input->FirstChildElement("keymap"); keymap;
         keymap = keymap->NextSiblingElement("keymap")) {
        const char* command = keymap->Attribute("command");
        if (!command) continue;
        if (std::strcmp(command, "special attack(1)") == 0) {
            keymap->SetAttribute("command", ConfigCommandNames[CommandFireSpecial]);
            m_changed = true;
        } else if (std::strcmp(command, "special attack(2)") == 0) {
            keymap->SetAttribute("command", ConfigCommandNames[CommandFireSpecialAlt]);
            m_changed = true;
        }
    }
}

// Relies on the built-in text parsing with its root in place, since the root is not checked for
// null.
const TiXmlElement* GameConfig::DefaultSection(const char* name) const {
    return m_default->FirstChildElement(RootName)->FirstChildElement(name);
}

// The fallback covers the whole document or Input, nothing else. With no root, the music volume
// reads 0.5 from the default; with a root but no Audio element the result is null and the volume
// reads 0.
const TiXmlElement* GameConfig::Section(const char* name) const {
    const TiXmlElement* root = m_document->FirstChildElement(RootName);
    if (!root) return DefaultSection(name);
    const TiXmlElement* section = root->FirstChildElement(name);
    if (!section && std::strcmp(name, InputName) == 0) return DefaultSection(InputName);
    return section;
}

// Never returns null for the sections used here. On an empty document the first setter brings in
// the whole default, so the settings not being set keep the values the getters gave before.
TiXmlElement* GameConfig::SectionForWrite(const char* name) {
    // Writes go to what the getters read: a document without the root becomes the
    // default document, a missing Input the default Input, and any other missing element
    // a new empty one.
    TiXmlElement* root = m_document->FirstChildElement(RootName);
    if (!root) {
        PutDefaultInPlace();
        root = m_document->FirstChildElement(RootName);
    }
    TiXmlElement* section = root->FirstChildElement(name);
    if (section) return section;
    if (std::strcmp(name, InputName) == 0)
        return root->InsertEndChild(*DefaultSection(InputName))->ToElement();
    // InsertEndChild stores a copy and returns it, so the result is the node inside the document
    // and not the temporary.
    return root->InsertEndChild(TiXmlElement(name))->ToElement();
}

// For getters that may add to an existing Input: unlike SectionForWrite it returns null when there
// is none, so a read never installs the default.
TiXmlElement* GameConfig::InputForUpdate() {
    TiXmlElement* root = m_document->FirstChildElement(RootName);
    return root ? root->FirstChildElement(InputName) : nullptr;
}

// The match is exact: "True" or "1" reads as false, as does a missing element or attribute.
bool GameConfig::ReadBool(const char* section, const char* attribute) const {
    const TiXmlElement* element = Section(section);
    const char* text = element ? element->Attribute(attribute) : nullptr;
    return text && std::strcmp(text, "true") == 0;
}

int GameConfig::ReadInt(const char* section, const char* attribute) const {
    const TiXmlElement* element = Section(section);
    return element ? ParseConfigInt(element->Attribute(attribute)) : 0;
}

double GameConfig::ReadReal(const char* section, const char* attribute) const {
    const TiXmlElement* element = Section(section);
    return element ? ParseConfigReal(element->Attribute(attribute)) : 0.0;
}

// The document is marked as changed even when the new value equals the old one, so the next Save
// writes the file.
void GameConfig::WriteBool(const char* section, const char* attribute, bool value) {
    SectionForWrite(section)->SetAttribute(attribute, BoolText(value));
    m_changed = true;
}

void GameConfig::WriteInt(const char* section, const char* attribute, int value) {
    SectionForWrite(section)->SetAttribute(attribute, FormatConfigInt(value).c_str());
    m_changed = true;
}

// Six decimals hide the error of widening a float: 0.29f is about 0.28999999 as a double, is
// stored as "0.290000" and reads back as 0.29.
void GameConfig::WriteReal(const char* section, const char* attribute, float value) {
    SectionForWrite(section)->SetAttribute(attribute, FormatConfigReal(value).c_str());
    m_changed = true;
}

// Never null: without a root the default's "1.0" answers, and a root without the attribute gives
// an empty text.
const char* GameConfig::GetVersion() const {
    const TiXmlElement* root = m_document->FirstChildElement(RootName);
    if (!root) root = m_default->FirstChildElement(RootName);
    const char* version = root->Attribute("version");
    return version ? version : "";
}

int GameConfig::GetWidth() const {
    return ReadInt("Graphics", "width");
}
void GameConfig::SetWidth(int width) {
    WriteInt("Graphics", "width", width);
}
int GameConfig::GetHeight() const {
    return ReadInt("Graphics", "height");
}
void GameConfig::SetHeight(int height) {
    WriteInt("Graphics", "height", height);
}
int GameConfig::GetDepth() const {
    return ReadInt("Graphics", "depth");
}
void GameConfig::SetDepth(int depth) {
    WriteInt("Graphics", "depth", depth);
}
bool GameConfig::IsFullscreen() const {
    return ReadBool("Graphics", "fullscreen");
}
void GameConfig::SetFullscreen(bool fullscreen) {
    WriteBool("Graphics", "fullscreen", fullscreen);
}

double GameConfig::GetMusicVolume() const {
    return ReadReal("Audio", "music");
}
void GameConfig::SetMusicVolume(float volume) {
    WriteReal("Audio", "music", volume);
}
double GameConfig::GetEffectsVolume() const {
    return ReadReal("Audio", "effects");
}
void GameConfig::SetEffectsVolume(float volume) {
    WriteReal("Audio", "effects", volume);
}
bool GameConfig::IsMusicMuted() const {
    return ReadBool("Audio", "musicmute");
}
void GameConfig::SetMusicMuted(bool muted) {
    WriteBool("Audio", "musicmute", muted);
}

bool GameConfig::UseMouse() const {
    return ReadBool(InputName, "usemouse");
}
void GameConfig::SetUseMouse(bool useMouse) {
    WriteBool(InputName, "usemouse", useMouse);
}
bool GameConfig::IsInverted() const {
    return ReadBool(InputName, "inverted");
}
void GameConfig::SetInverted(bool inverted) {
    WriteBool(InputName, "inverted", inverted);
}
bool GameConfig::UseThrottle() const {
    return ReadBool(InputName, "usethrottle");
}
void GameConfig::SetUseThrottle(bool useThrottle) {
    WriteBool(InputName, "usethrottle", useThrottle);
}

// A missing or unreadable value arrives here as 0 too, so it also gives 0.5.
double GameConfig::GetSensitivity() const {
    const double sensitivity = ReadReal(InputName, "sensitivity");
    return sensitivity == 0.0 ? 0.5 : sensitivity;
}

void GameConfig::SetSensitivity(float sensitivity) {
    // "%f" prints 0.00001 as "0.000010", which is still not zero when read back.
    WriteReal(InputName, "sensitivity", sensitivity == 0.0f ? 0.00001f : sensitivity);
}

int GameConfig::GetPort() const {
    return ReadInt("Network", "port");
}
void GameConfig::SetPort(int port) {
    WriteInt("Network", "port", port);
}

bool GameConfig::GetAutoUpdate() const {
    return ReadBool("Updates", "automatic");
}
void GameConfig::SetAutoUpdate(bool automatic) {
    WriteBool("Updates", "automatic", automatic);
}

// The result refers to m_summary, so the next call replaces the text the caller is holding.
const std::string& GameConfig::BuildSettingsSummary() {
    const char* mode = IsFullscreen() ? "Full screen" : "Windowed";
    const int width = GetWidth();
    const int height = GetHeight();
    std::string text;
    // A 0 in either dimension means no chosen size: the default document, with 0 by 0, gives
    // "default at 32 bits Full screen."
    if (width != 0 && height != 0)
        text = "Graphics:\t\t" + FormatConfigInt(width) + " x " + FormatConfigInt(height) + " at " +
               FormatConfigInt(GetDepth()) + " bits " + mode + ".\r\n\r\n";
    else
        text = "Graphics:\t\tdefault at " + FormatConfigInt(GetDepth()) + " bits " + mode +
               ".\r\n\r\n";

    text += "Input:\t\t";
    text += IsInverted() ? "Inverted " : "";
    text += UseMouse() ? "Mouse " : "Joystick ";
    text += "flight controls. ";
    text += UseThrottle() ? "Joystick Throttle Enabled." : "";
    text += "\r\n\r\n";

    text += "Audio:\t\tMusic " + FormatConfigInt(Percent(GetMusicVolume())) + "% " +
            (IsMusicMuted() ? "(Muted)" : "") + ", Effects " +
            FormatConfigInt(Percent(GetEffectsVolume())) + "%.\r\n\r\n";

    text += "Multiplayer:\t(select to view)\r\n\r\n";

    text += "Updates:\t\tAuto-update is ";
    text += GetAutoUpdate() ? "on" : "off";
    text += ".";

    m_summary = std::move(text);
    return m_summary;
}
