#include "ships/ShipData.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/DebugTrace.h"
#include "core/KeyValueFile.h"
#include "platform/fs/FileSystem.h"
#include "platform/math/MathConstants.h"
#include "platform/rand/Random.h"

ShipDataRecord ShipData[kMaxShipClasses];
std::int32_t ShipDataCount = 0;

namespace {

// A class list line longer than this continues as the next line.
constexpr size_t kMaxListLine = 254;
// A list line shorter than this, counted with its line end, ends the list.
constexpr size_t kMinListLine = 4;
// The turn rate of a class whose MaxAngular is missing, zero or negative (0.4 pi).
constexpr float kDefaultMaxAngular = 1.2566371f;

std::uint16_t g_checksum = 0;
bool g_checksumComputed = false;

template <size_t N>
void CopyText(char (&field)[N], const char* text) {
    std::strncpy(field, text, N - 1);
    field[N - 1] = '\0';
}

// x, y and z separated by commas; a component the text does not reach reads as 0.
platform::Vec3 ParseVector(const char* text) {
    float v[3] = {0.0f, 0.0f, 0.0f};
    const char* p = text;
    for (int i = 0; i < 3 && p; ++i) {
        if (std::sscanf(p, "%f", &v[i]) != 1) v[i] = 0.0f;
        p = std::strchr(p, ',');
        if (p) ++p;
    }
    return {v[0], v[1], v[2]};
}

void ReadVector(const KeyValueFile& file, const char* key, platform::Vec3& field) {
    if (const char* text = file.GetString(key)) field = ParseVector(text);
}

int Clamp(int value, int low, int high) {
    return value < low ? low : (value > high ? high : value);
}

std::uint16_t ByteSum(std::uint32_t bits) {
    return static_cast<std::uint16_t>((bits & 0xFF) + ((bits >> 8) & 0xFF) + ((bits >> 16) & 0xFF) +
                                      ((bits >> 24) & 0xFF));
}

std::uint16_t ByteSum(std::int32_t value) {
    return ByteSum(static_cast<std::uint32_t>(value));
}

std::uint16_t ByteSum(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return ByteSum(bits);
}

// The list file's text as a text-mode read hands it over: CR LF becomes LF. False when the
// file cannot be read.
bool ReadListText(const char* path, std::string& text) {
    std::string bytes;
    if (!platform::ReadFile(path, bytes)) return false;
    text.clear();
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        text += bytes[i];
    }
    return true;
}

}  // namespace

bool IsShipClass(int index) {
    return index >= 0 && index < ShipDataCount;
}

void ClearShipData() {
    for (ShipDataRecord& record : ShipData) record = ShipDataRecord{};
    ShipDataCount = 0;
    g_checksum = 0;
    g_checksumComputed = false;
}

void LoadShipList() {
    ClearShipData();
    std::string text;
    if (!ReadListText("shipdata\\shiplist.txt", text)) return;

    size_t pos = 0;
    while (pos < text.size() && ShipDataCount < kMaxShipClasses) {
        // One line as fgets reads it: up to and including its LF, at most 254 characters.
        size_t end = text.find('\n', pos);
        end = end == std::string::npos ? text.size() : end + 1;
        if (end - pos > kMaxListLine) end = pos + kMaxListLine;
        std::string line = text.substr(pos, end - pos);
        pos = end;
        const size_t nul = line.find('\0');
        if (nul != std::string::npos) line.resize(nul);
        if (line.size() < kMinListLine) break;

        const size_t cut = line.find_first_of("\r\n");
        if (cut != std::string::npos) line.resize(cut);
        const std::string path = "shipdata\\" + line;
        if (LoadShipFile(ShipDataCount, path.c_str())) ++ShipDataCount;
    }
    ComputeShipChecksum();
}

bool LoadShipFile(int index, const char* path) {
    if (index < 0 || index >= kMaxShipClasses) return false;
    KeyValueFile file;
    if (!file.Load(path)) return false;
    ShipDataRecord& r = ShipData[index];

    if (const char* text = file.GetString("ShipModelFile")) CopyText(r.ShipModelFile, text);
    const char* skin = file.GetString("Texture");
    CopyText(r.Texture, skin ? skin : "");
    if (const char* text = file.GetString("ShipName")) CopyText(r.ShipName, text);
    r.GunType = file.GetInt("GunType");
    r.GunCycle = file.GetBool("GunCycle");
    // A hull of 0 would ignore every hit.
    r.HealthMax = file.GetInt("HealthMax");
    if (r.HealthMax < 1) r.HealthMax = 1;
    r.shieldMax = file.GetInt("shieldMax");
    r.shieldRegen = file.GetInt("shieldRegen");
    r.playable = file.GetBool("playable");
    // A ship has two engine flames and four gun port slots.
    r.NumEngines = Clamp(file.GetInt("NumEngines"), 0, 2);
    r.NumGunPorts = Clamp(file.GetInt("NumGunPorts"), 1, 4);
    r.BossShip = file.GetInt("BossShip");
    r.ManeuverThrust = file.GetFloat("ManeuverThrust") * platform::kPi;
    r.Mass = file.GetFloat("Mass");
    r.MaxAB = file.GetFloat("MaxAB");
    // Flight and missiles divide by the turn rate: it must be positive.
    r.MaxAngular = file.GetFloat("MaxAngular") * platform::kPi;
    if (!(r.MaxAngular > 0.0f)) r.MaxAngular = kDefaultMaxAngular;
    r.MaxThrust = file.GetFloat("MaxThrust");
    r.MaxVelocity = file.GetFloat("MaxVelocity");
    r.SpaceAngularDrag = file.GetFloat("SpaceAngularDrag");
    r.spacedrag = file.GetFloat("spacedrag");
    r.pilotClass = static_cast<std::int16_t>(file.GetInt("class"));
    if (const char* text = file.GetString("desc")) CopyText(r.desc, text);
    ReadVector(file, "Gunport1Pos", r.Gunport1Pos);
    ReadVector(file, "Gunport2Pos", r.Gunport2Pos);
    ReadVector(file, "Gunport3Pos", r.Gunport3Pos);
    ReadVector(file, "Gunport4Pos", r.Gunport4Pos);
    ReadVector(file, "Engine1Pos", r.Engine1Pos);
    ReadVector(file, "Engine2Pos", r.Engine2Pos);
    ReadVector(file, "CockpitPosition", r.CockpitPosition);
    return true;
}

std::uint16_t ComputeShipChecksum() {
    std::uint16_t sum = static_cast<std::uint16_t>(ShipDataCount);
    for (int i = 0; i < ShipDataCount && i < kMaxShipClasses; ++i) {
        const ShipDataRecord& r = ShipData[i];
        sum += static_cast<std::uint8_t>(r.NumGunPorts);
        sum += static_cast<std::uint8_t>(r.pilotClass);
        sum += static_cast<std::uint8_t>(r.GunType);
        sum += static_cast<std::uint8_t>(r.HealthMax);
        sum += static_cast<std::uint8_t>(r.HealthMax >> 8);
        sum += static_cast<std::uint8_t>(r.BossShip);
        sum += ByteSum(r.shieldMax);
        sum += ByteSum(r.shieldRegen);
        sum += ByteSum(r.ManeuverThrust);
        sum += ByteSum(r.Mass);
        sum += ByteSum(r.MaxThrust);
        sum += ByteSum(r.MaxAB);
        sum += ByteSum(r.MaxVelocity);
        sum += ByteSum(r.spacedrag);
        sum += ByteSum(r.SpaceAngularDrag);
    }
    g_checksum = sum;
    g_checksumComputed = true;
    DebugTrace("Ship Data Count = %d\n", ShipDataCount);
    return sum;
}

std::uint16_t GetShipChecksum() {
    if (!g_checksumComputed) {
        ComputeShipChecksum();
        DebugTrace("ShipChecksum: %d\n", g_checksum);
    }
    return g_checksum;
}

int PickRandomShip() {
    int ordinary = 0;
    for (int i = 0; i < ShipDataCount; ++i)
        if (ShipData[i].BossShip == 0) ++ordinary;
    if (ordinary == 0) return 0;
    int r = platform::Random() % ordinary;
    for (int i = 0; i < ShipDataCount; ++i) {
        if (ShipData[i].BossShip != 0) continue;
        if (r == 0) return i;
        --r;
    }
    return 0;
}

int FindBossShip(int key) {
    for (int i = 0; i < ShipDataCount; ++i)
        if (ShipData[i].BossShip == key) return i;
    return 0;
}

int NextPlayableShip(int current) {
    // At most one look at every class, so a current class outside the table cannot loop.
    int i = current;
    for (int step = 0; step < ShipDataCount; ++step) {
        ++i;
        if (i >= ShipDataCount || i < 0) i = 0;
        if (i == current) break;
        if (ShipData[i].playable) return i;
    }
    return 0;
}
