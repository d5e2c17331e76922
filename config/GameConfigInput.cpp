// Key bindings, joystick buttons and the key-name tables of GameConfig.

#include "config/GameConfig.h"

#include <cstring>

#include <tinyxml.h>

#include "config/ConfigNumber.h"

namespace {

// One pair of the key table, searched by code in one direction and by name in the other.
struct KeyName {
    int code;
    const char* name;
};

// The Windows virtual-key codes that have a name in KRConfig.xml. Digits and letters are
// their own character; every code not listed is unmappable.
constexpr KeyName KeyNames[] = {
    {8, "back"},   {9, "tab"},    {13, "return"}, {16, "shift"},    {17, "ctrl"},   {19, "pause"},
    {20, "caps"},  {32, "space"}, {33, "prior"},  {34, "next"},     {35, "end"},    {36, "home"},
    {37, "left"},  {38, "up"},    {39, "right"},  {40, "down"},     {45, "insert"}, {46, "delete"},
    {47, "help"},  {48, "0"},     {49, "1"},      {50, "2"},        {51, "3"},      {52, "4"},
    {53, "5"},     {54, "6"},     {55, "7"},      {56, "8"},        {57, "9"},      {65, "A"},
    {66, "B"},     {67, "C"},     {68, "D"},      {69, "E"},        {70, "F"},      {71, "G"},
    {72, "H"},     {73, "I"},     {74, "J"},      {75, "K"},        {76, "L"},      {77, "M"},
    {78, "N"},     {79, "O"},     {80, "P"},      {81, "Q"},        {82, "R"},      {83, "S"},
    {84, "T"},     {85, "U"},     {86, "V"},      {87, "W"},        {88, "X"},      {89, "Y"},
    {90, "Z"},     {96, "num0"},  {97, "num1"},   {98, "num2"},     {99, "num3"},   {100, "num4"},
    {101, "num5"}, {102, "num6"}, {103, "num7"},  {104, "num8"},    {105, "num9"},  {106, "mult"},
    {107, "add"},  {108, "sep"},  {109, "sub"},   {110, "decimal"}, {111, "div"},   {112, "f1"},
    {113, "f2"},   {114, "f3"},   {115, "f4"},    {116, "f5"},      {117, "f6"},    {118, "f7"},
    {119, "f8"},   {120, "f9"},   {121, "f10"},   {122, "f11"},     {123, "f12"},   {188, ","},
    {190, "."},
};

// Guards the index into ConfigCommandNames; FindKeymapIn does not check it, so its callers do so
// first.
bool IsCommand(int command) {
    return command >= 0 && command < ConfigCommandCount;
}

// Returns the first keymap whose command text equals the command's name exactly; a keymap without
// that attribute is passed over. The command must be in range.
template <typename Element>
Element* FindKeymapIn(Element* input, int command) {
    if (!input) return nullptr;
    const char* name = ConfigCommandNames[command];
    for (Element* keymap = input->FirstChildElement("keymap"); keymap;
         keymap = keymap->NextSiblingElement("keymap")) {
        const char* text = keymap->Attribute("command");
        if (text && std::strcmp(text, name) == 0) return keymap;
    }
    return nullptr;
}

// Compares numbers, not text, so "01" matches button 1. A missing buttonindex parses as 0 and
// matches button 0.
template <typename Element>
Element* FindButtonIn(Element* input, int button) {
    if (!input) return nullptr;
    for (Element* element = input->FirstChildElement("button"); element;
         element = element->NextSiblingElement("button")) {
        if (ParseConfigInt(element->Attribute("buttonindex")) == button) return element;
    }
    return nullptr;
}

}  // namespace

const char* GameConfig::CommandName(int command) const {
    return IsCommand(command) ? ConfigCommandNames[command] : nullptr;
}

const TiXmlElement* GameConfig::FindKeymap(int command) const {
    return FindKeymapIn(Section("Input"), command);
}

const char* GameConfig::GetKeyInput(int command) {
    if (!IsCommand(command)) return nullptr;
    // A keymap that is found but has no input attribute gives null here, even for CommandFire; the
    // default binding is added only when there is no such keymap.
    if (const TiXmlElement* keymap = FindKeymap(command)) return keymap->Attribute("input");
    if (command != CommandFire) return nullptr;
    // Lasers always have a binding: a file without one gains the default, which the
    // launcher writes only together with a real change.
    TiXmlElement* input = InputForUpdate();
    if (!input) return nullptr;
    TiXmlElement keymap("keymap");
    keymap.SetAttribute("input", ".");
    keymap.SetAttribute("default", ".");
    keymap.SetAttribute("command", ConfigCommandNames[CommandFire]);
    // The text is read from the copy in the document, since the local keymap is destroyed on
    // return.
    return input->InsertEndChild(keymap)->ToElement()->Attribute("input");
}

const char* GameConfig::GetDefaultKey(int command) const {
    if (!IsCommand(command)) return nullptr;
    const TiXmlElement* keymap = FindKeymap(command);
    return keymap ? keymap->Attribute("default") : nullptr;
}

// The check through FindKeymap comes before SectionForWrite, so a command without a keymap leaves
// the document as it was. Code 190 is stored as ".", and a code outside the table as an empty
// name.
void GameConfig::SetKeyInput(int command, int virtualKey) {
    if (!IsCommand(command) || !FindKeymap(command)) return;
    TiXmlElement* keymap = FindKeymapIn(SectionForWrite("Input"), command);
    if (!keymap) return;
    keymap->SetAttribute("input", KeyNameFromVirtualKey(virtualKey));
    m_changed = true;
}

int GameConfig::GetJoystickCommand(int button) {
    TiXmlElement* input = InputForUpdate();
    // Only an Input with no button at all is filled. If it has a single one, the other buttons are
    // not added and answer CommandFire.
    if (input && !input->FirstChildElement("button")) {
        const TiXmlElement* defaults = DefaultSection("Input");
        for (const TiXmlElement* element = defaults->FirstChildElement("button"); element;
             element = element->NextSiblingElement("button"))
            input->InsertEndChild(*element);
        m_changed = true;
    }
    // Searched after the filling, so the new elements count: button 1 then gives 3, and button 7,
    // which has no element, gives CommandFire. A document without Input is answered from the
    // default Input and stays unchanged.
    const TiXmlElement* element = FindButtonIn(Section("Input"), button);
    return element ? ParseConfigInt(element->Attribute("commandindex")) : CommandFire;
}

// Does not add the default buttons itself: on an Input without any, it does nothing until
// GetJoystickCommand has filled them in.
void GameConfig::SetJoystickCommand(int button, int command) {
    if (!FindButtonIn(Section("Input"), button)) return;
    TiXmlElement* element = FindButtonIn(SectionForWrite("Input"), button);
    if (!element) return;
    element->SetAttribute("commandindex", FormatConfigInt(command).c_str());
    m_changed = true;
}

// Never null, so SetKeyInput can store the result directly.
const char* GameConfig::KeyNameFromVirtualKey(int virtualKey) {
    for (const KeyName& key : KeyNames) {
        if (key.code == virtualKey) return key.name;
    }
    return "";
}

int GameConfig::VirtualKeyFromKeyName(const char* name) {
    if (!name || !name[0]) return 0;
    // One-character names skip the table, as digits and capital letters are their own codes: "A"
    // is 65. The period and comma need their own cases, because the character code of "." is 46,
    // which the table gives to "delete".
    if (!name[1]) {
        if (name[0] == '.') return 190;
        if (name[0] == ',') return 188;
        // The cast keeps the result from being negative where char is signed.
        return static_cast<unsigned char>(name[0]);
    }
    for (const KeyName& key : KeyNames) {
        if (std::strcmp(key.name, name) == 0) return key.code;
    }
    return 0;
}
