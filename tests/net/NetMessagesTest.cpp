/*
 * Checks the encoder and decoder of each network message against byte layouts written out by hand.
 * Samples() builds one filled record per message type and pairs its encoded bytes with a golden
 * array made by Layout, plus a decoder that re-encodes what it accepts. The tests walk that list:
 * golden bytes must match and round-trip, cut packets are refused, longer ones yield just their
 * message, and the Poke table changes single fields to probe their limits. A seeded random run
 * then feeds damaged packets to all decoders. A type added to the message table needs a sample
 * too, since the two counts are compared.
 */
#include "net/NetMessages.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::Vec3;

// One field of a layout: its offset, width in bytes and value (floats as their bits).
struct Field {
    std::size_t offset;
    // Bytes taken from the low end of value; the samples use 1, 2 and 4. A width too small for the
    // value drops its high bytes without an error.
    int width;
    std::uint64_t value;
};

std::uint64_t F(float v) {
    return std::bit_cast<std::uint32_t>(v);
}
// Sign-extends to 64 bits, so Layout can cut a negative number to the width it needs. I(-1234)
// ends in FB2E, and a 2-byte field gets 2E FB.
std::uint64_t I(std::int64_t v) {
    return static_cast<std::uint64_t>(v);
}

// The bytes a message must have, written from its layout: every byte not named is zero.
Bytes Layout(std::size_t size, const std::vector<Field>& fields,
             const std::vector<std::pair<std::size_t, std::string>>& texts = {}) {
    Bytes b(size, 0);
    for (const Field& f : fields) {
        // Low byte first: 100 in two bytes gives 64 00. at() throws for an offset past the stated
        // size, so a wrong layout fails here instead of writing outside the array.
        for (int i = 0; i < f.width; ++i) b.at(f.offset + i) = (f.value >> (8 * i)) & 0xFF;
    }
    // Copies the characters without a terminator; the NUL comes from the zero fill behind them.
    // The whole text has to fit, as only its start goes through at().
    for (const auto& [at, text] : texts) std::memcpy(&b.at(at), text.data(), text.size());
    return b;
}

std::vector<Field> VecAt(std::size_t at, Vec3 v) {
    return {{at, 4, F(v.x)}, {at + 4, 4, F(v.y)}, {at + 8, 4, F(v.z)}};
}

void Append(std::vector<Field>& to, const std::vector<Field>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

ShipPlacement SamplePlacement() {
    return {{1.5f, -2.25f, 3.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}};
}

// Nine different values that floats hold exactly, so a vector or axis written to the wrong place
// changes the bytes.
ShipMotion SampleMotion() {
    return {{10.0f, 11.0f, 12.0f}, {-1.0f, -2.0f, -3.0f}, {0.125f, 0.25f, 0.5f}};
}

// Position, forward and up take 36 bytes in a row. At offset 12, as in the ship update, they fill
// bytes 12 to 47 and the motion can start at 48.
std::vector<Field> PlacementAt(std::size_t at, const ShipPlacement& p) {
    std::vector<Field> f = VecAt(at, p.position);
    Append(f, VecAt(at + 12, p.forward));
    Append(f, VecAt(at + 24, p.up));
    return f;
}

// Has the same 36-byte shape as a placement. The range test relies on it: byte 80 of a ship update
// is 48 + 24 + 8, the z of the angular velocity.
std::vector<Field> MotionAt(std::size_t at, const ShipMotion& m) {
    std::vector<Field> f = VecAt(at, m.velocity);
    Append(f, VecAt(at + 12, m.force));
    Append(f, VecAt(at + 24, m.angularVelocity));
    return f;
}

// Copies size bytes and not the whole buffer, so comparing two results compares their lengths too.
Bytes ToBytes(const NetBytes& n) {
    return Bytes(n.data(), n.data() + n.size);
}

// One message type under test: a sample as its sender builds it, the bytes its layout
// gives, and a decoder that re-encodes what it accepts.
struct Sample {
    const char* name;
    NetMessageType type;
    Bytes encoded;
    // Never passes through the encoder, so a mistake made alike in Encode and Decode, which would
    // survive a round trip, still shows.
    Bytes golden;
    // Decodes bytes; on success answers the re-encoded message in *again.
    std::function<bool(const Bytes&, Bytes* again)> decode;
};

// Hides the record type, so samples of different messages fit in one vector. The limits are copied
// into the lambda because it outlives this call.
template <class M>
std::function<bool(const Bytes&, Bytes*)> DecoderOf(NetDecodeLimits limits = {}) {
    return [limits](const Bytes& b, Bytes* again) {
        // A fresh record per call keeps the values of one packet out of the next result.
        M m;
        if (!Decode(b.data(), b.size(), limits, m)) return false;
        if (again) *again = ToBytes(Encode(m));
        return true;
    };
}

// Encodes at once, so the Sample does not need the record m afterwards. Its decoder gets the
// default limits, under which the range test expects ship type 31 to pass and 32 to fail.
template <class M>
Sample Make(const char* name, NetMessageType type, const M& m, Bytes golden) {
    return {name, type, ToBytes(Encode(m)), std::move(golden), DecoderOf<M>()};
}

// Fields that a sample leaves alone must come out as zero, because Layout zeroes what it does not
// name; bytes 36 to 67 of the entry request are checked that way. The offsets here are used again
// by the range test.
std::vector<Sample> Samples() {
    std::vector<Sample> out;
    const ShipPlacement p = SamplePlacement();
    const ShipMotion mo = SampleMotion();
    {
        MsgRequestEntry m;
        std::strcpy(m.name, "Viper");
        m.protocolVersion = 100;
        m.shipChecksum = -1234;
        m.shipType = 5;
        m.teamWish = 1;
        out.push_back(
            Make("RequestEntry", NetMessageType::RequestEntry, m,
                 Layout(76, {{0, 4, 1}, {68, 2, 100}, {70, 2, I(-1234)}, {72, 2, 5}, {74, 2, 1}},
                        {{4, "Viper"}})));
    }
    {
        MsgGameSetup m;
        std::strcpy(m.name, "Viper");
        m.answer = 3;
        m.shipType = 2;
        m.team = -1;
        m.difficulty = 1;
        m.placement = p;
        std::strcpy(m.gameName, "Test Game");
        m.teamGame = true;
        m.battlefield = 14;
        // The block starts at 156 with its count. Entries begin at 160 and take 16 bytes each, a
        // one-byte value and then a position 4 bytes in, so entry 1 is at 176 with its position at
        // 180. Room for 32 entries is kept however few are counted, which puts the scores at 160 +
        // 512 = 672.
        m.pickups.count = 2;
        m.pickups.entries[0] = {4, {1.0f, 2.0f, 3.0f}};
        m.pickups.entries[1] = {9, {-4.0f, 5.0f, -6.0f}};
        m.scores[0] = 7;
        // The last of 32 four-byte scores, at 672 + 31 * 4 = 796. It checks the end of the array,
        // right before the team scores at 800.
        m.scores[31] = -2;
        m.teamScores[0] = 11;
        m.teamScores[1] = 13;
        std::vector<Field> f = {{0, 4, 127},  {36, 2, 3},  {38, 2, 2},   {40, 2, I(-1)},
                                {42, 2, 1},   {148, 1, 1}, {152, 4, 14}, {156, 1, 2},
                                {160, 1, 4},  {176, 1, 9}, {672, 4, 7},  {672 + 124, 4, I(-2)},
                                {800, 4, 11}, {804, 4, 13}};
        Append(f, PlacementAt(48, p));
        Append(f, VecAt(164, {1.0f, 2.0f, 3.0f}));
        Append(f, VecAt(180, {-4.0f, 5.0f, -6.0f}));
        out.push_back(Make("GameSetup", NetMessageType::GameSetup, m,
                           Layout(808, f, {{4, "Viper"}, {84, "Test Game"}})));
    }
    {
        MsgPlayerInfo m;
        std::strcpy(m.name, "Host");
        m.slot = 0;
        m.shipType = 4;
        m.team = 1;
        m.standaloneServer = true;
        m.placement = p;
        // The flag at 42 takes one byte and the placement follows at 44, with byte 43 left zero.
        // Game setup holds the same block at 48, so the two layouts cannot share offsets.
        std::vector<Field> f = {{0, 4, 4}, {36, 2, 0}, {38, 2, 4}, {40, 2, 1}, {42, 1, 1}};
        Append(f, PlacementAt(44, p));
        out.push_back(
            Make("PlayerInfo", NetMessageType::PlayerInfo, m, Layout(80, f, {{4, "Host"}})));
    }
    {
        MsgShipUpdate m;
        m.ship = 39;
        m.placement = p;
        m.motion = mo;
        m.shields = 150;
        // A negative hull is legal on the wire and goes out as FB FF.
        m.hull = -5;
        m.status = 0x12345678;
        std::vector<Field> f = {
            {0, 4, 2}, {4, 4, 39}, {84, 2, 150}, {86, 2, I(-5)}, {88, 4, 0x12345678}};
        Append(f, PlacementAt(12, p));
        Append(f, MotionAt(48, mo));
        out.push_back(Make("ShipUpdate", NetMessageType::ShipUpdate, m, Layout(92, f)));
    }
    {
        MsgPlayerLeft m;
        m.slot = 31;
        out.push_back(
            Make("PlayerLeft", NetMessageType::PlayerLeft, m, Layout(8, {{0, 4, 3}, {4, 4, 31}})));
    }
    {
        MsgLaserFire m;
        m.ship = 7;
        m.shot = {{1.0f, 2.0f, 3.0f}, {100.0f, 0.0f, -50.0f}, 1.75f, 12, 6, 3};
        std::vector<Field> f = {{0, 4, 5},   {4, 4, 7},  {32, 4, F(1.75f)},
                                {36, 4, 12}, {40, 1, 6}, {41, 1, 3}};
        Append(f, VecAt(8, {1.0f, 2.0f, 3.0f}));
        Append(f, VecAt(20, {100.0f, 0.0f, -50.0f}));
        out.push_back(Make("LaserFire", NetMessageType::LaserFire, m, Layout(44, f)));
    }
    {
        MsgChat m;
        m.senderSlot = 2;
        // n counts the terminator: h, i and NUL follow at bytes 12 to 14, while bytes 10 and 11
        // stay zero.
        std::strcpy(m.text, "hi");
        // "hi" has n = 3 and makes 15 bytes.
        out.push_back(Make("Chat", NetMessageType::Chat, m,
                           Layout(15, {{0, 4, 6}, {4, 4, 2}, {8, 2, 3}}, {{12, "hi"}})));
    }
    {
        MsgMissileFireRequest m;
        m.ship = 3;
        // A negative target means none. -1 goes out as FF FF, and the range test expects -7 to be
        // taken as well.
        m.target = -1;
        m.kind = 6;
        out.push_back(Make("MissileFireRequest", NetMessageType::MissileFireRequest, m,
                           Layout(12, {{0, 4, 8}, {4, 4, 3}, {8, 2, I(-1)}, {10, 2, 6}})));
    }
    {
        MsgMissileState m;
        // The owner travels twice: in four bytes at 4, and again in two bytes at 12 as part of the
        // missile record.
        m.owner = 5;
        m.missile.slot = 31;
        m.missile.kind = 10;
        m.missile.event = 1;
        m.missile.owner = 5;
        m.missile.target = 12;
        m.missile.position = {1.0f, 2.0f, 3.0f};
        m.missile.forward = {0.0f, 0.0f, 1.0f};
        m.missile.up = {0.0f, 1.0f, 0.0f};
        m.missile.velocity = {4.0f, 5.0f, 6.0f};
        std::vector<Field> f = {{0, 4, 9},  {4, 4, 5},  {8, 2, 31}, {10, 1, 10},
                                {11, 1, 1}, {12, 2, 5}, {14, 2, 12}};
        Append(f, VecAt(16, m.missile.position));
        Append(f, VecAt(28, m.missile.forward));
        Append(f, VecAt(40, m.missile.up));
        Append(f, VecAt(52, m.missile.velocity));
        out.push_back(Make("MissileState", NetMessageType::MissileState, m, Layout(64, f)));
    }
    {
        MsgRespawn m;
        m.ship = 33;
        m.shipType = 7;
        m.placement = p;
        std::vector<Field> f = {{0, 4, 10}, {4, 4, 33}, {8, 2, 7}};
        Append(f, PlacementAt(12, p));
        out.push_back(Make("Respawn", NetMessageType::Respawn, m, Layout(48, f)));
    }
    {
        MsgDamageEffect m{4, 5, 30, 9};
        out.push_back(Make("DamageEffect", NetMessageType::DamageEffect, m,
                           Layout(12, {{0, 4, 13}, {4, 2, 4}, {6, 2, 5}, {8, 2, 30}, {10, 2, 9}})));
    }
    {
        MsgKillReport m{8, -1};
        out.push_back(Make("KillReport", NetMessageType::KillReport, m,
                           Layout(8, {{0, 4, 14}, {4, 2, 8}, {6, 2, I(-1)}})));
    }
    {
        MsgScores m;
        std::vector<Field> f = {{0, 4, 15}};
        // Scores run from -10 to 83 with a different value in each place, so a shifted index or a
        // lost sign shows. Place 31 lands at 4 + 124 = 128, right before the team scores at 132.
        for (int i = 0; i < 32; ++i) {
            m.scores[i] = i * 3 - 10;
            f.push_back({4 + 4 * static_cast<std::size_t>(i), 4, I(i * 3 - 10)});
        }
        m.teamScores[0] = 100;
        m.teamScores[1] = 200;
        f.push_back({132, 4, 100});
        f.push_back({136, 4, 200});
        out.push_back(Make("Scores", NetMessageType::Scores, m, Layout(140, f)));
    }
    {
        MsgPickupList m;
        // One entry is counted, yet Encode fills the full 8 + 32 * 16 = 520 bytes. The decoder
        // needs less, which the test of short packets allows for.
        m.pickups.count = 1;
        m.pickups.entries[0] = {3, {7.0f, 8.0f, 9.0f}};
        std::vector<Field> f = {{0, 4, 16}, {4, 1, 1}, {8, 1, 3}};
        Append(f, VecAt(12, {7.0f, 8.0f, 9.0f}));
        out.push_back(Make("PickupList", NetMessageType::PickupList, m, Layout(520, f)));
    }
    {
        MsgPickupEvent m;
        m.pickup = 31;
        m.entry = {2, {1.0f, -1.0f, 0.5f}};
        // Goes out in a single byte as 255, unlike the two-byte -1 of the missile and special
        // messages.
        m.ship = -1;
        std::vector<Field> f = {{0, 4, 17}, {4, 1, 31}, {8, 1, 2}, {24, 1, 255}};
        Append(f, VecAt(12, {1.0f, -1.0f, 0.5f}));
        out.push_back(Make("PickupEvent", NetMessageType::PickupEvent, m, Layout(28, f)));
    }
    {
        MsgLeaving m{0, 1};
        out.push_back(Make("Leaving", NetMessageType::Leaving, m,
                           Layout(8, {{0, 4, 18}, {4, 2, 0}, {6, 2, 1}})));
    }
    {
        MsgFireSpecialRequest m;
        m.ship = 6;
        m.target = 20;
        m.placement = p;
        m.motion = mo;
        std::vector<Field> f = {{0, 4, 19}, {4, 2, 6}, {6, 2, 20}};
        Append(f, PlacementAt(8, p));
        Append(f, MotionAt(44, mo));
        out.push_back(
            Make("FireSpecialRequest", NetMessageType::FireSpecialRequest, m, Layout(80, f)));
    }
    {
        MsgSpecialEffect m;
        m.ship = 1;
        m.specialType = 4;
        m.point = {9.0f, 8.0f, 7.0f};
        m.target = -1;
        std::vector<Field> f = {{0, 4, 20}, {4, 2, 1}, {6, 1, 4}, {20, 2, I(-1)}};
        Append(f, VecAt(8, m.point));
        out.push_back(Make("SpecialEffect", NetMessageType::SpecialEffect, m, Layout(24, f)));
    }
    {
        MsgMineEvent m;
        m.mine = 25;
        m.event = kMineLaunched;
        m.owner = 12;
        m.ownerTeam = 1;
        m.record = {{1.0f, 2.0f, 3.0f}, {0.5f, 0.0f, -0.5f}, -77};
        std::vector<Field> f = {{0, 4, 21}, {4, 2, 25}, {6, 1, 1},
                                {8, 2, 12}, {10, 2, 1}, {36, 2, I(-77)}};
        Append(f, VecAt(12, m.record.position));
        Append(f, VecAt(24, m.record.velocity));
        out.push_back(Make("MineEvent", NetMessageType::MineEvent, m, Layout(40, f)));
    }
    {
        MsgGravWellHit m{11, {0.0f, 30.0f, -2.0f}};
        std::vector<Field> f = {{0, 4, 22}, {4, 2, 11}};
        Append(f, VecAt(8, m.kick));
        out.push_back(Make("GravWellHit", NetMessageType::GravWellHit, m, Layout(20, f)));
    }
    {
        MsgNameChange m;
        m.slot = 9;
        std::strcpy(m.name, "Nova");
        // The name starts at 6, directly after the slot, and its 32 bytes end at 37; two zero
        // bytes bring the message to 40.
        out.push_back(Make("NameChange", NetMessageType::NameChange, m,
                           Layout(40, {{0, 4, 23}, {4, 2, 9}}, {{6, "Nova"}})));
    }
    {
        MsgShipChange m{30, 3};
        out.push_back(Make("ShipChange", NetMessageType::ShipChange, m,
                           Layout(8, {{0, 4, 24}, {4, 2, 30}, {6, 2, 3}})));
    }
    return out;
}

// Vector equality covers length as well as content, so a message with one byte too many also
// fails.
TEST(NetMessagesTest, EveryMessageHasItsLayoutBytes) {
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.encoded, s.golden);
    }
}

TEST(NetMessagesTest, EveryMessageRoundTrips) {
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.name);
        Bytes again;
        // An ASSERT, because again holds nothing to compare after a refusal.
        ASSERT_TRUE(s.decode(s.golden, &again));
        EXPECT_EQ(again, s.golden);
        std::int32_t type = 0;
        ASSERT_TRUE(ReadNetMessageType(s.golden.data(), s.golden.size(), type));
        EXPECT_EQ(type, static_cast<std::int32_t>(s.type));
    }
}

TEST(NetMessagesTest, TableSizesMatchTheEncoders) {
    const auto samples = Samples();
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.name);
        const NetMessageInfo* info = FindNetMessageInfo(static_cast<std::int32_t>(s.type));
        ASSERT_NE(info, nullptr);
        // These two vary in length on arrival, so the table holds less than the sample's size:
        // below 15 for the chat line and below 520 for the pickup list.
        if (s.type == NetMessageType::Chat || s.type == NetMessageType::PickupList) {
            EXPECT_LT(info->size, s.golden.size());
        } else {
            EXPECT_EQ(info->size, s.golden.size());
        }
    }
    EXPECT_EQ(NetMessageTable().size(), samples.size());
    // Numbers in the gaps and at the edges of the types in use, such as 7 between 6 and 8, 25
    // after 24, and 126 and 128 around 127.
    for (int type : {0, 7, 11, 12, 25, 126, 128, 200, -1}) {
        EXPECT_EQ(FindNetMessageInfo(type), nullptr) << type;
    }
}

TEST(NetMessagesTest, ChannelsReliabilityAndDirections) {
    struct Row {
        NetMessageType type;
        int channel;
        bool reliableFromHost;
        bool reliableFromClient;
        // This flag and the next say which side may send the type at all. The session tests use
        // the same two flags to predict which messages get through.
        bool fromClient;
        bool fromHost;
    };
    using T = NetMessageType;
    // States the routing rules a second time, so a change to the message table has to be repeated
    // here. PlayerLeft is the one row whose reliability depends on the sender: reliable from the
    // host, not from a client.
    const Row rows[] = {
        {T::RequestEntry, 0, true, true, true, false},
        {T::ShipUpdate, 2, false, false, true, true},
        {T::PlayerLeft, 0, true, false, true, true},
        {T::PlayerInfo, 0, true, true, false, true},
        {T::LaserFire, 1, false, false, true, true},
        {T::Chat, 5, true, true, true, true},
        {T::MissileFireRequest, 1, false, false, true, false},
        {T::MissileState, 1, false, false, false, true},
        {T::Respawn, 0, true, true, false, true},
        {T::DamageEffect, 3, true, true, false, true},
        {T::KillReport, 3, true, true, true, false},
        {T::Scores, 4, true, true, false, true},
        {T::PickupList, -1, false, false, false, true},
        {T::PickupEvent, 6, true, true, false, true},
        {T::Leaving, 0, true, true, true, true},
        {T::FireSpecialRequest, 1, false, false, true, false},
        {T::SpecialEffect, 1, true, true, false, true},
        {T::MineEvent, 1, true, true, false, true},
        {T::GravWellHit, 8, true, true, false, true},
        {T::NameChange, 8, true, true, true, true},
        {T::ShipChange, 8, true, true, true, true},
        {T::GameSetup, 0, true, true, false, true},
    };
    for (const Row& r : rows) {
        const NetMessageInfo* info = FindNetMessageInfo(static_cast<std::int32_t>(r.type));
        ASSERT_NE(info, nullptr);
        SCOPED_TRACE(info->name);
        EXPECT_EQ(info->channel, r.channel);
        EXPECT_EQ(info->reliableFromHost, r.reliableFromHost);
        EXPECT_EQ(info->reliableFromClient, r.reliableFromClient);
        EXPECT_EQ(info->fromClient, r.fromClient);
        EXPECT_EQ(info->fromHost, r.fromHost);
    }
    // The MissileState row above says unreliable, but the event decides for the single message: 1
    // to 3 are reliable, 0 and 4 are not.
    NetMissileRecord missile;
    for (std::uint8_t event : {0, 1, 2, 3, 4}) {
        missile.event = event;
        EXPECT_EQ(MissileStateIsReliable(missile), event >= 1 && event <= 3) << int(event);
    }
}

TEST(NetMessagesTest, ShortPacketsAreIgnoredAndChangeNothing) {
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.name);
        for (std::size_t n = 0; n < s.golden.size(); ++n) {
            // A pickup list holds only its counted entries; the chat text only its n bytes.
            if (s.type == NetMessageType::PickupList && n >= 8 + 16) continue;
            const Bytes prefix(s.golden.begin(), s.golden.begin() + n);
            EXPECT_FALSE(s.decode(prefix, nullptr)) << n << " bytes";
        }
        EXPECT_FALSE(s.decode({}, nullptr));
    }
    // The output record keeps its values after a rejected message.
    MsgShipUpdate kept;
    // The packet below holds ship 0, so a decoder that stored fields before finishing its checks
    // would overwrite the 17.
    kept.ship = 17;
    const Bytes shortUpdate(91, 0);
    EXPECT_FALSE(Decode(shortUpdate.data(), shortUpdate.size(), {}, kept));
    EXPECT_EQ(kept.ship, 17);
    // 92 is the right size for a ship update, so the null pointer itself has to be refused.
    EXPECT_FALSE(Decode(nullptr, 92, {}, kept));
}

TEST(NetMessagesTest, LongerPacketsDecodeTheirMessageOnly) {
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.name);
        Bytes longer = s.golden;
        // The filler is not zero, so a field read from beyond the message would show in the
        // re-encoded bytes.
        longer.resize(longer.size() + 16, 0xEE);
        Bytes again;
        ASSERT_TRUE(s.decode(longer, &again));
        EXPECT_EQ(again, s.golden);
    }
}

// One hostile change to a sample: bytes written at an offset, and whether the decoder
// must still accept it.
struct Poke {
    const char* what;
    const char* sample;
    std::size_t offset;
    Bytes bytes;
    bool accepted;
};

// Keeps the low 16 bits, low byte first: -7 becomes F9 FF and 32 becomes 20 00.
Bytes LE16(int v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
}
// The 64-bit parameter takes negative numbers as well as float patterns above 0x7FFFFFFF, such as
// 0xFF800000 for minus infinity, and keeps their low 32 bits.
Bytes LE32(std::int64_t v) {
    Bytes b(4);
    for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
    return b;
}
Bytes Float(float v) {
    return LE32(std::bit_cast<std::uint32_t>(v));
}

TEST(NetMessagesTest, FieldsOutsideTheirRangesAreRejected) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Bytes noNul(32, 'A');
    // Some limits are tested from both sides: ship 39 passes and 40 fails, ship type 31 passes and
    // 32 fails. In the chat sample, n = 4 asks for one byte more than the three present, and a
    // change at byte 14 removes the terminator. Targets of -7 pass as none, whereas ship -1 in a
    // ship update is refused.
    const Poke pokes[] = {
        {"wrong type", "ShipUpdate", 0, LE32(3), false},
        {"ship 40", "ShipUpdate", 4, LE32(40), false},
        {"ship -1", "ShipUpdate", 4, LE32(-1), false},
        {"ship 39", "ShipUpdate", 4, LE32(39), true},
        {"NaN position", "ShipUpdate", 12, Float(nan), false},
        {"infinite up vector", "ShipUpdate", 44, Float(-inf), false},
        {"NaN angular velocity", "ShipUpdate", 80, Float(nan), false},
        {"any status bits", "ShipUpdate", 88, LE32(-1), true},
        {"name without NUL", "RequestEntry", 4, noNul, false},
        {"ship type 32 of 32 classes", "RequestEntry", 72, LE16(32), false},
        {"ship type 31", "RequestEntry", 72, LE16(31), true},
        {"answer slot 32", "GameSetup", 36, LE16(32), false},
        {"difficulty 3", "GameSetup", 42, LE16(3), false},
        {"battlefield 15", "GameSetup", 152, LE32(15), false},
        {"team 2", "GameSetup", 40, LE16(2), false},
        {"pickup count 33", "GameSetup", 156, {33}, false},
        {"pickup count 32", "GameSetup", 156, {32}, true},
        {"NaN pickup position", "GameSetup", 164, Float(nan), false},
        {"game name without NUL", "GameSetup", 84, Bytes(64, 'G'), false},
        {"slot 32", "PlayerInfo", 36, LE16(32), false},
        {"slot -1", "PlayerInfo", 36, LE16(-1), false},
        {"ship type -1", "PlayerInfo", 38, LE16(-1), false},
        {"slot 32 left", "PlayerLeft", 4, LE32(32), false},
        {"texture cell 8", "LaserFire", 40, {8}, false},
        {"infinite life", "LaserFire", 32, Float(inf), false},
        {"chat n 0", "Chat", 8, LE16(0), false},
        {"chat n past the payload", "Chat", 8, LE16(4), false},
        {"chat text without NUL", "Chat", 14, {'!'}, false},
        {"chat sender 32", "Chat", 4, LE32(32), false},
        {"chat from the system", "Chat", 4, LE32(-5), true},
        {"missile target 40", "MissileFireRequest", 8, LE16(40), false},
        {"missile target -7 is none", "MissileFireRequest", 8, LE16(-7), true},
        {"missile slot 32", "MissileState", 8, LE16(32), false},
        {"missile owner 40", "MissileState", 12, LE16(40), false},
        {"missile NaN velocity", "MissileState", 60, Float(nan), false},
        {"respawn ship type 32", "Respawn", 8, LE16(32), false},
        {"damage to ship 40", "DamageEffect", 4, LE16(40), false},
        {"attacker 40", "DamageEffect", 10, LE16(40), false},
        {"kill of ship -1", "KillReport", 4, LE16(-1), false},
        {"killer 40", "KillReport", 6, LE16(40), false},
        {"pickup list count 33", "PickupList", 4, {33}, false},
        {"pickup index 32", "PickupEvent", 4, {32}, false},
        {"pickup taker 120 is none", "PickupEvent", 24, {120}, true},
        {"pickup taker 40", "PickupEvent", 24, {40}, false},
        {"leaving slot 32", "Leaving", 4, LE16(32), false},
        {"special target 40", "FireSpecialRequest", 6, LE16(40), false},
        {"special NaN force", "FireSpecialRequest", 56, Float(nan), false},
        {"special point infinite", "SpecialEffect", 12, Float(inf), false},
        {"mine 26", "MineEvent", 4, LE16(26), false},
        {"mine -1", "MineEvent", 4, LE16(-1), false},
        {"mine event 3", "MineEvent", 6, {3}, false},
        {"mine owner 40 at launch", "MineEvent", 8, LE16(40), false},
        {"kick NaN", "GravWellHit", 16, Float(nan), false},
        {"name change slot 32", "NameChange", 4, LE16(32), false},
        {"new name without NUL", "NameChange", 6, noNul, false},
        {"ship change type 32", "ShipChange", 6, LE16(32), false},
    };
    const auto samples = Samples();
    for (const Poke& p : pokes) {
        SCOPED_TRACE(p.what);
        const Sample* s = nullptr;
        for (const Sample& c : samples) {
            // Wrapping one side in std::string compares the characters; two plain pointers would
            // compare addresses.
            if (std::string(c.name) == p.sample) s = &c;
        }
        ASSERT_NE(s, nullptr);
        Bytes b = s->golden;
        // Overwrites in place, so the length stays the same. Offset plus row length must lie
        // inside the sample: the longest row writes 64 bytes at 84 of an 808-byte game setup.
        std::copy(p.bytes.begin(), p.bytes.end(), b.begin() + p.offset);
        EXPECT_EQ(s->decode(b, nullptr), p.accepted);
    }
}

TEST(NetMessagesTest, ShipTypesAreTestedAgainstTheClassCount) {
    MsgShipChange m{3, 5};
    const NetBytes b = Encode(m);
    MsgShipChange out;
    // Types count from 0, so 5 is the highest of six classes and one too many for five. The limit
    // belongs to the receiver: the same bytes can be valid for one and refused by another.
    EXPECT_TRUE(Decode(b.data(), b.size, NetDecodeLimits{6}, out));
    EXPECT_FALSE(Decode(b.data(), b.size, NetDecodeLimits{5}, out));
}

TEST(NetMessagesTest, NamesAreCutTo31CharactersAndKeepPrintablesOnly) {
    MsgNameChange m;
    m.slot = 1;
    const std::string forty(40, 'x');
    std::memcpy(m.name, forty.data(), sizeof m.name);  // no terminator in the record
    const NetBytes b = Encode(m);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()) + 6), std::string(31, 'x'));
    // Bytes 6 to 36 hold the 31 characters, and byte 37 is the terminator that closes the 32-byte
    // field.
    EXPECT_EQ(b.bytes[6 + 31], 0);

    Bytes hostile = ToBytes(b);
    const char raw[] = "Ev\x1b[2Jil\tNa\x7fme";
    // Clears the old x characters first, since raw covers just 15 of the 32 bytes.
    std::memset(&hostile[6], 0, 32);
    std::memcpy(&hostile[6], raw, sizeof raw);
    MsgNameChange out;
    ASSERT_TRUE(Decode(hostile.data(), hostile.size(), {}, out));
    // Escape, tab and delete are dropped one by one, while the printable [2J behind the escape
    // stays.
    EXPECT_STREQ(out.name, "Ev[2JilName");
}

TEST(NetMessagesTest, ChatTextsAreBoundedAndSanitised) {
    MsgChat m;
    m.senderSlot = -1;
    std::memset(m.text, 'a', sizeof m.text - 1);  // 1024 characters, the longest line
    NetBytes b = Encode(m);
    EXPECT_EQ(b.size, 12 + 1025);
    MsgChat out;
    ASSERT_TRUE(Decode(b.data(), b.size, {}, out));
    EXPECT_EQ(std::strlen(out.text), 1024u);
    EXPECT_EQ(out.senderSlot, -1);

    // A text longer than the longest line is refused even when n fits the payload.
    Bytes tooLong(12 + 1026, 'b');
    std::memcpy(tooLong.data(), b.data(), 12);
    // 1026 is 0x0402, so byte 8 becomes 02 and byte 9 becomes 04. The payload holds all 1026 bytes
    // and ends in NUL, which leaves the length as the reason to refuse.
    tooLong[8] = static_cast<std::uint8_t>(1026 & 0xFF);
    tooLong[9] = static_cast<std::uint8_t>(1026 >> 8);
    tooLong.back() = 0;
    EXPECT_FALSE(Decode(tooLong.data(), tooLong.size(), {}, out));

    // n may run past the text's own terminator; the text ends at the first NUL.
    MsgChat shortText;
    shortText.senderSlot = 4;
    shortText.raw = true;
    std::strcpy(shortText.text, "go\x01!");
    Bytes padded = ToBytes(Encode(shortText));
    padded.resize(padded.size() + 4, 0);
    // The new n counts the four added zeros. It is below 256, so its low byte is enough and byte 9
    // stays zero.
    padded[8] = static_cast<std::uint8_t>(padded.size() - 12);
    ASSERT_TRUE(Decode(padded.data(), padded.size(), {}, out));
    EXPECT_STREQ(out.text, "go!");
    EXPECT_TRUE(out.raw);
}

TEST(NetMessagesTest, RefusedEntryCarriesOnlyTheMatchFields) {
    MsgGameSetup m;
    std::strcpy(m.name, "Late");
    m.answer = kEntryMismatch;
    m.shipType = 3;  // not sent with a refusal
    m.team = 1;
    m.placement = SamplePlacement();
    m.difficulty = 2;
    m.battlefield = 9;
    m.scores[4] = 40;
    m.teamScores[1] = 5;
    const NetBytes b = Encode(m);
    // Bytes 38 to 83 span ship type, team, difficulty and placement. Difficulty sits among them at
    // 42 and belongs to the match, so 2 is expected there and zero elsewhere.
    for (std::size_t i = 38; i < 84; ++i) {
        if (i == 42) {
            EXPECT_EQ(b.bytes[i], 2);
        } else {
            EXPECT_EQ(b.bytes[i], 0) << "byte " << i;
        }
    }
    MsgGameSetup out;
    ASSERT_TRUE(Decode(b.data(), b.size, {}, out));
    EXPECT_EQ(out.answer, kEntryMismatch);
    EXPECT_EQ(out.shipType, 0);
    EXPECT_EQ(out.placement.position, Vec3{});
    EXPECT_EQ(out.battlefield, 9);
    EXPECT_EQ(out.scores[4], 40);
    EXPECT_EQ(out.teamScores[1], 5);
    // A refusal whose ship fields hold garbage is still a readable refusal.
    Bytes garbage = ToBytes(b);
    // Makes the ship type 255, far beyond the limit, which the decoder must not test in a refusal.
    garbage[38] = 0xFF;
    garbage[48 + 3] = 0x7F;
    garbage[48 + 2] = 0xC0;  // NaN
    ASSERT_TRUE(Decode(garbage.data(), garbage.size(), {}, out));
    EXPECT_EQ(out.shipType, 0);
}

TEST(NetMessagesTest, PickupBlocksWriteOnlyTheirCountedEntries) {
    MsgPickupList empty;
    empty.pickups.entries[5] = {3, {1.0f, 1.0f, 1.0f}};  // past the count: not sent
    const NetBytes b = Encode(empty);
    ASSERT_EQ(b.size, 520);
    // Starts behind the type. Entry 5 would begin at 8 + 5 * 16 = 88, so writing it in spite of
    // the zero count would show there.
    for (std::size_t i = 4; i < b.size; ++i) EXPECT_EQ(b.bytes[i], 0) << "byte " << i;

    MsgPickupList full;
    full.pickups.count = 32;
    for (int i = 0; i < 32; ++i)
        full.pickups.entries[i] = {static_cast<std::uint8_t>(i % 10), {float(i), 0.0f, 0.0f}};
    MsgPickupList out;
    const NetBytes fb = Encode(full);
    ASSERT_TRUE(Decode(fb.data(), fb.size, {}, out));
    EXPECT_EQ(out.pickups.count, 32);
    EXPECT_EQ(out.pickups.entries[31].position.x, 31.0f);

    // A list received with just its counted entries is enough.
    MsgPickupList two;
    two.pickups.count = 2;
    const NetBytes tb = Encode(two);
    // Two entries end at 8 + 2 * 16 = 40. One byte less cuts the second, and the whole list is
    // refused.
    ASSERT_TRUE(Decode(tb.data(), 8 + 32, {}, out));
    EXPECT_FALSE(Decode(tb.data(), 8 + 31, {}, out));
}

TEST(NetMessagesTest, DecodersSurviveRandomisedPackets) {
    // Mutated and cut copies of valid messages and plain noise through every decoder. An
    // accepted message must encode to bytes that decode again to the same bytes.
    const auto samples = Samples();
    // The fixed seed lets a failing run be repeated.
    std::minstd_rand rng(20240611);
    for (int round = 0; round < 20000; ++round) {
        const Sample& s = samples[rng() % samples.size()];
        Bytes b = s.golden;
        // 0 overwrites one to six bytes, 1 changes the length to anything from empty to 7 bytes
        // past the sample, and 2 makes noise of 0 to 899 bytes.
        const int kind = static_cast<int>(rng() % 3);
        if (kind == 0) {
            const int flips = 1 + static_cast<int>(rng() % 6);
            for (int i = 0; i < flips; ++i) b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
        } else if (kind == 1) {
            b.resize(rng() % (b.size() + 8), static_cast<std::uint8_t>(rng()));
        } else {
            b.assign(rng() % 900, 0);
            for (auto& x : b) x = static_cast<std::uint8_t>(rng());
            // With a random type, nearly all noise would end at the type check. The real type lets
            // it reach the field checks of that decoder.
            if (b.size() >= 4) std::memcpy(b.data(), s.golden.data(), 4);
        }
        for (const Sample& d : samples) {
            Bytes again;
            if (!d.decode(b, &again)) continue;
            Bytes third;
            ASSERT_TRUE(d.decode(again, &third)) << d.name;
            // Compares the second encoding with the first and not with b: decoding strips
            // characters and skips unused bytes, so an accepted packet need not equal its own
            // re-encoding.
            ASSERT_EQ(third, again) << d.name;
        }
    }
}

}  // namespace
