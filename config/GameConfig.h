#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "config/ConfigCommand.h"

class TiXmlDocument;
class TiXmlElement;

// The one configuration class of both programs: the settings of KRConfig.xml, held as the
// whole parsed XML document so that elements and attributes no accessor reads are written
// back unchanged. The game loads it and only reads; the launcher reads, edits and saves.
//
// Reading never fails: a document without the KRConfig root (the game started without a
// file) or without its Input element answers the built-in default document for the parts
// it lacks. Otherwise a missing attribute reads as false (booleans) or 0 (numbers), and a
// missing element as one whose attributes are all missing.
//
// Texts returned as const char* point into the document (or the built-in default); they
// stay valid until the next Load or until a setter changes that attribute.
class GameConfig {
public:
    // What Load found.
    enum class LoadResult {
        Loaded,           // the file was read and parsed
        NotLoaded,        // (with a path) missing or unparsable: the built-in defaults answer
        DefaultCreated,   // (no path) no usable file: the default document is in place
        DamagedReplaced,  // (no path) the unparsable file was kept as DamagedFileName and
                          // the default document is in place
    };

    static constexpr const char* FileName = "KRConfig.xml";
    static constexpr const char* DamagedFileName = "KRConfig.xml.bad";

    // The built-in default document, the same text in both programs.
    static std::string_view DefaultDocument();

    GameConfig();
    ~GameConfig();
    GameConfig(const GameConfig&) = delete;
    GameConfig& operator=(const GameConfig&) = delete;

    // With a path: load that file and nothing more (the game). Without one: load FileName
    // from the current directory; a missing or unparsable file (or one without the KRConfig
    // root) is replaced by the default document, written at once; an unparsable file is
    // first kept as DamagedFileName (the launcher). Migrates the old command names
    // "special attack(1)"/"special attack(2)"; a migrated document is written at the next
    // Save.
    LoadResult Load(const char* path = nullptr);

    // Writes the document to FileName (atomically) when something changed since loading or
    // the last successful save; does nothing otherwise. False when the write failed: the
    // document stays marked as changed, so the next Save tries again.
    bool Save();

    // The root's version text.
    const char* GetVersion() const;

    int GetWidth() const;
    void SetWidth(int width);
    int GetHeight() const;
    void SetHeight(int height);
    int GetDepth() const;
    void SetDepth(int depth);
    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);

    double GetMusicVolume() const;
    void SetMusicVolume(float volume);
    double GetEffectsVolume() const;
    void SetEffectsVolume(float volume);
    bool IsMusicMuted() const;
    void SetMusicMuted(bool muted);

    bool UseMouse() const;
    void SetUseMouse(bool useMouse);
    bool IsInverted() const;
    void SetInverted(bool inverted);
    bool UseThrottle() const;
    void SetUseThrottle(bool useThrottle);
    // A stored 0 reads as 0.5; a chosen 0 is stored as 0.00001 so it does not.
    double GetSensitivity() const;
    void SetSensitivity(float sensitivity);

    int GetPort() const;
    void SetPort(int port);

    bool GetAutoUpdate() const;
    void SetAutoUpdate(bool automatic);

    // The name of ConfigCommand `command` (0..14); null outside that range.
    const char* CommandName(int command) const;
    // The key name bound to the command, or null when it has none. A document whose Input
    // has no "fire" keymap gains one bound to "." (not counted as a change).
    const char* GetKeyInput(int command);
    // The command's default key name, or null when it has no keymap.
    const char* GetDefaultKey(int command) const;
    // Binds the command to the key with that virtual-key code (its key name; the empty
    // name when the key has none). Nothing when the command has no keymap.
    void SetKeyInput(int command, int virtualKey);

    // The ConfigCommand bound to joystick button `button`; 14 ("fire") when no button
    // element names it. An Input without any button element first gains the four default
    // buttons (a change, written at the next Save).
    int GetJoystickCommand(int button);
    // Nothing when no button element names `button`.
    void SetJoystickCommand(int button, int command);

    // The key name stored in the file for a virtual-key code, or "" when the key has none.
    // The text is a constant of the table.
    static const char* KeyNameFromVirtualKey(int virtualKey);
    // The virtual-key code (0..255) of a key name, or 0 for null and unknown names.
    static int VirtualKeyFromKeyName(const char* name);

    // Direct-connect hosts, indexed from 0 in document order.
    int GetHostCount() const;
    // Null past the end.
    const char* GetHostName(int index) const;
    // 0 past the end.
    int GetHostPort(int index) const;
    // The first host marked most recent, or -1.
    int GetMostRecentHostIndex() const;
    // Marks the host at `index` most recent, clearing the mark on the hosts before it
    // (the first mark counts). An index outside the list clears every mark.
    void SetMostRecentHost(int index);
    // Appends a host; it is the most recent one when the list was empty.
    void AddHost(const char* name, int port);
    // Removes the host at `index` (nothing outside the list); when it was the most recent
    // one, the new first host becomes the most recent.
    void RemoveHost(int index);

    // The launcher's summary of the settings, rebuilt from the current document.
    const std::string& BuildSettingsSummary();

private:
    // The element of that name in the built-in default document (null when it has none).
    const TiXmlElement* DefaultSection(const char* name) const;
    const TiXmlElement* Section(const char* name) const;
    TiXmlElement* SectionForWrite(const char* name);
    TiXmlElement* InputForUpdate();
    bool ReadBool(const char* section, const char* attribute) const;
    int ReadInt(const char* section, const char* attribute) const;
    double ReadReal(const char* section, const char* attribute) const;
    void WriteBool(const char* section, const char* attribute, bool value);
    void WriteInt(const char* section, const char* attribute, int value);
    void WriteReal(const char* section, const char* attribute, float value);
    const TiXmlElement* FindKeymap(int command) const;
    TiXmlElement* FindHost(int index);
    const TiXmlElement* FindHost(int index) const;
    void PutDefaultInPlace();
    void MigrateCommandNames();

    std::unique_ptr<TiXmlDocument> m_document;
    std::unique_ptr<TiXmlDocument> m_default;
    bool m_changed = false;
    std::string m_summary;
};
