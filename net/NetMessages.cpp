/*
 * Converts game messages to wire bytes and back, with an Encode and a Decode overload for each
 * message type. An encoder builds an Out, places its fields at fixed byte offsets and returns the
 * buffer. A decoder hands its payload to DecodeWith, which runs the length and type test and then
 * the overload's own lambda on a local message; a refusal is traced and returned as false. The
 * offsets are spelled out on both sides, in the encoder or its Put helper and again in the
 * decoder, so a layout change has to be made in both. Encoders mostly write what they are given,
 * while range and finiteness tests sit in the decoders. No state is kept between calls.
 */
#include "net/NetMessages.h"

#include <cmath>
#include <cstring>

#include "core/DebugTrace.h"
#include "net/WireBytes.h"

namespace {

using platform::Vec3;

// Sizes of the fixed-size messages and the fixed parts of the others.
constexpr std::size_t kSizeRequestEntry = 76;
// A fixed size is the end of the last field rounded up to a multiple of 4. A laser message's last
// byte is at 41, so 42 becomes 44; a pickup event's last byte is at 24, so 25 becomes 28. The
// spare bytes stay zero.
constexpr std::size_t kSizeShipUpdate = 92;
constexpr std::size_t kSizePlayerLeft = 8;
constexpr std::size_t kSizePlayerInfo = 80;
constexpr std::size_t kSizeLaserFire = 44;
// Type, sender, text length and raw flag end at byte 11; the text starts at 12, so this is both
// the smallest length DecodeWith lets through and the offset of the text.
constexpr std::size_t kSizeChatHead = 12;
constexpr std::size_t kSizeMissileFireRequest = 12;
constexpr std::size_t kSizeMissileState = 64;
constexpr std::size_t kSizeRespawn = 48;
constexpr std::size_t kSizeDamageEffect = 12;
constexpr std::size_t kSizeKillReport = 8;
constexpr std::size_t kSizeScores = 140;
// The type plus the first 4 bytes of the pickup block, which hold the count. A decoder needs at
// least this much before it can tell how many entries must follow.
constexpr std::size_t kSizePickupListHead = 8;
constexpr std::size_t kSizePickupEvent = 28;
constexpr std::size_t kSizeLeaving = 8;
constexpr std::size_t kSizeFireSpecialRequest = 80;
constexpr std::size_t kSizeSpecialEffect = 24;
constexpr std::size_t kSizeMineEvent = 40;
constexpr std::size_t kSizeGravWellHit = 20;
constexpr std::size_t kSizeNameChange = 40;
constexpr std::size_t kSizeShipChange = 8;
// The two team scores at 800 and 804 end the message, so 804 + 4 gives 808.
constexpr std::size_t kSizeGameSetup = 808;

// One type byte, three unused bytes, then a 12-byte position.
constexpr std::size_t kPickupEntrySize = 16;
// The 4 leading bytes hold the count. In GameSetup the block runs from 156 to the scores at 672,
// which is 516 bytes or 4 + 32 * 16. A change to the pickup count or the entry size therefore has
// to move the score offsets and the message size too.
constexpr std::size_t kPickupBlockSize = 4 + kNetPickupCount * kPickupEntrySize;

// --- writing -------------------------------------------------------------------------

// Every encoder starts from a zeroed buffer with the type written.
struct Out {
    // Must be declared before w: members are initialised in declaration order, and w is built from
    // a pointer to this buffer's data.
    NetBytes bytes;
    WireWriter w;
    // The size is set here once and not adjusted by later writes, so the caller must pass the
    // final length, including any variable part.
    Out(NetMessageType type, std::size_t size) : w(bytes.bytes.data()) {
        bytes.size = static_cast<std::uint16_t>(size);
        w.I32(0, static_cast<std::int32_t>(type));
    }
};

// Takes 12 bytes, which is why the callers step their offsets by 12 for consecutive vectors.
void PutVec(WireWriter& w, std::size_t at, const Vec3& v) {
    w.F32(at, v.x);
    w.F32(at + 4, v.y);
    w.F32(at + 8, v.z);
}

// Takes 36 bytes: position, forward, up. GetPlacement reads the same order.
void PutPlacement(WireWriter& w, std::size_t at, const ShipPlacement& p) {
    PutVec(w, at, p.position);
    PutVec(w, at + 12, p.forward);
    PutVec(w, at + 24, p.up);
}

// Takes 36 bytes: velocity, force, angular velocity, mirrored by GetMotion. In a ship update it
// starts at 48, right where the placement from 12 ends.
void PutMotion(WireWriter& w, std::size_t at, const ShipMotion& m) {
    PutVec(w, at, m.velocity);
    PutVec(w, at + 12, m.force);
    PutVec(w, at + 24, m.angularVelocity);
}

// Skips the bytes at + 1 to at + 3, so they keep the zeroes of the fresh buffer.
void PutPickupEntry(WireWriter& w, std::size_t at, const PickupEntry& e) {
    w.U8(at, e.type);
    PutVec(w, at + 4, e.position);
}

// Entries past the count stay zero.
void PutPickupBlock(WireWriter& w, std::size_t at, const PickupBlock& b) {
    // The clamp keeps the loop inside both the entries array and the block's bytes, and the
    // clamped value is what goes on the wire. A larger count would make GetPickupBlock refuse the
    // whole message.
    const int count = b.count > kNetPickupCount ? kNetPickupCount : b.count;
    w.U8(at, static_cast<std::uint8_t>(count));
    for (int i = 0; i < count; ++i) PutPickupEntry(w, at + 4 + i * kPickupEntrySize, b.entries[i]);
}

// --- reading -------------------------------------------------------------------------

bool Finite(float v) {
    // False for NaN and both infinities. A NaN would slip through ordinary range comparisons later
    // on, so floats are tested as they are read.
    return std::isfinite(v);
}
bool Finite(const Vec3& v) {
    return Finite(v.x) && Finite(v.y) && Finite(v.z);
}
bool IsShip(int v) {
    return v >= 0 && v < kNetShipCount;
}
bool IsSlot(int v) {
    return v >= 0 && v < kNetSlotCount;
}
// The accepted values are -1, 0 and 1.
bool IsTeam(int v) {
    return v >= -1 && v <= 1;
}

// A ship that may be none: any negative value reads as -1; false past the last ship.
bool ShipOrNone(std::int16_t wire, std::int16_t& out) {
    // Tested before out is written, so a refused index leaves out as it was.
    if (wire >= kNetShipCount) return false;
    // Folds every negative to one value, so later code can compare with -1 alone: -7 on the wire
    // becomes -1, while 3 stays 3.
    out = wire < 0 ? -1 : wire;
    return true;
}

// Returns false so that a decoder can trace and fail in one statement. The type printed is the one
// the decoder expected, not the one found in the payload, so a message passed to the wrong decoder
// shows up under that decoder's type.
bool Reject(NetMessageType type, std::size_t size) {
    DebugTrace("NetMessage: rejected a type %d message of %zu bytes", static_cast<int>(type), size);
    return false;
}

Vec3 GetVec(const WireReader& r, std::size_t at) {
    return {r.F32(at), r.F32(at + 4), r.F32(at + 8)};
}

// Fills p even when it returns false. That is harmless to the decoder's output because p belongs
// to DecodeWith's local message, which is dropped on failure. Vectors are checked for finiteness
// only, not for unit length.
bool GetPlacement(const WireReader& r, std::size_t at, ShipPlacement& p) {
    p.position = GetVec(r, at);
    p.forward = GetVec(r, at + 12);
    p.up = GetVec(r, at + 24);
    return Finite(p.position) && Finite(p.forward) && Finite(p.up);
}

bool GetMotion(const WireReader& r, std::size_t at, ShipMotion& m) {
    m.velocity = GetVec(r, at);
    m.force = GetVec(r, at + 12);
    m.angularVelocity = GetVec(r, at + 24);
    return Finite(m.velocity) && Finite(m.force) && Finite(m.angularVelocity);
}

bool GetPickupEntry(const WireReader& r, std::size_t at, PickupEntry& e) {
    e.type = r.U8(at);
    e.position = GetVec(r, at + 4);
    return Finite(e.position);
}

// The count and the first count entries, which must lie within `available` bytes of the
// block; the entries past the count are left zero.
bool GetPickupBlock(const WireReader& r, std::size_t at, std::size_t available, PickupBlock& b) {
    // Clearing first is what leaves the entries past the count zero, whatever the block held
    // before.
    b = PickupBlock{};
    // The count byte may only be read once the block's 4 leading bytes are known to be there.
    if (available < 4) return false;
    const int count = r.U8(at);
    // Bounds the loop below to the entries array. Unlike the writer, which clamps, the reader
    // refuses a count that is too high.
    if (count > kNetPickupCount) return false;
    // With a count of 3 the block needs 4 + 3 * 16 = 52 bytes. A short block is thus accepted as
    // long as it covers the entries it announces.
    if (available < 4 + static_cast<std::size_t>(count) * kPickupEntrySize) return false;
    b.count = static_cast<std::uint8_t>(count);
    for (int i = 0; i < count; ++i) {
        if (!GetPickupEntry(r, at + 4 + i * kPickupEntrySize, b.entries[i])) return false;
    }
    return true;
}

// A text field of `capacity` bytes must hold its terminator; only printable characters
// are kept.
bool GetText(const WireReader& r, std::size_t at, std::size_t capacity, char* out) {
    // The caller must already know that capacity bytes are present from this offset; the search
    // below reads up to that many.
    const std::uint8_t* src = r.At(at);
    const void* nul = std::memchr(src, 0, capacity);
    if (!nul) return false;
    const std::size_t n = static_cast<const std::uint8_t*>(nul) - src;
    // Counts the characters kept, so dropped ones leave no gap: the bytes 'A', 9, 'B' come out as
    // "AB". Since k never passes n, and n is below capacity, an output array of capacity bytes
    // also has room for the terminator.
    std::size_t k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Keeps 0x20 to 0x7E, which drops control codes, 0x7F and any byte of a multi-byte
        // character. A name made only of such bytes decodes as an empty string, not as a failure.
        if (src[i] >= 0x20 && src[i] < 0x7F) out[k++] = static_cast<char>(src[i]);
    }
    out[k] = '\0';
    return true;
}

// The length test every decoder starts with, and the type at offset 0.
bool Fits(const std::uint8_t* payload, std::size_t size, std::size_t need, NetMessageType type) {
    // A payload longer than needed passes and its extra bytes are ignored. This test has to come
    // before the type is read, as the reader is given only a pointer and no length.
    if (!payload || size < need) return false;
    return WireReader(payload).I32(0) == static_cast<std::int32_t>(type);
}

// The length and type test, then `read`; the output changes only when both pass.
template <class M, class Read>
bool DecodeWith(NetMessageType type, std::size_t need, const std::uint8_t* payload,
                std::size_t size, M& out, Read read) {
    // Fields that a read function skips, such as the ship data of a refused entry, keep whatever
    // this default construction gives them.
    M m;
    // The short circuit matters: read uses fixed offsets without testing lengths itself, so it may
    // run only after Fits has confirmed need bytes. Decoders with a variable part must compare
    // against size on their own.
    if (!Fits(payload, size, need, type) || !read(WireReader(payload), m)) {
        return Reject(type, size);
    }
    out = m;
    return true;
}

// Uses 34 bytes from at. The laser decoder reads the same fields at absolute offsets with at = 8,
// so the velocity at + 12 is its offset 20 and the gun port at + 33 is its 41.
void PutLaserShot(WireWriter& w, std::size_t at, const NetLaserShot& s) {
    PutVec(w, at, s.start);
    PutVec(w, at + 12, s.velocity);
    w.F32(at + 24, s.life);
    w.I32(at + 28, s.damage);
    w.U8(at + 32, s.textureCell);
    w.U8(at + 33, s.gunPort);
}

// Uses 56 bytes from at, filling a missile message exactly from 8 to 64. The four small fields
// take 8 bytes, then come four vectors.
void PutMissile(WireWriter& w, std::size_t at, const NetMissileRecord& m) {
    w.U16(at, m.slot);
    w.U8(at + 2, m.kind);
    w.U8(at + 3, m.event);
    w.I16(at + 4, m.owner);
    w.I16(at + 6, m.target);
    PutVec(w, at + 8, m.position);
    PutVec(w, at + 20, m.forward);
    PutVec(w, at + 32, m.up);
    PutVec(w, at + 44, m.velocity);
}

// Uses 26 bytes from at; with the record at 12 the tag lands at 36, where the mine decoder looks
// for it.
void PutMine(WireWriter& w, std::size_t at, const NetMineRecord& m) {
    PutVec(w, at, m.position);
    PutVec(w, at + 12, m.velocity);
    w.I16(at + 24, m.netTag);
}

}  // namespace

// Lets a receiver learn the type before choosing a Decode overload. It does not test whether the
// number is a known type; type is left untouched when fewer than 4 bytes are present.
bool ReadNetMessageType(const std::uint8_t* payload, std::size_t size, std::int32_t& type) {
    if (!payload || size < 4) return false;
    type = WireReader(payload).I32(0);
    return true;
}

// Events 1, 2 and 3 count as reliable; 0 and anything above 3 do not. The answer depends on the
// record, so one message type can travel either way.
bool MissileStateIsReliable(const NetMissileRecord& missile) {
    return missile.event >= 1 && missile.event <= 3;
}

// --- encoders --------------------------------------------------------------------------

NetBytes Encode(const MsgRequestEntry& m) {
    Out o(NetMessageType::RequestEntry, kSizeRequestEntry);
    o.w.Text(4, m.name, kNetNameSize);
    o.w.U16(68, m.protocolVersion);
    o.w.I16(70, m.shipChecksum);
    o.w.U16(72, m.shipType);
    o.w.I16(74, m.teamWish);
    return o.bytes;
}

NetBytes Encode(const MsgGameSetup& m) {
    Out o(NetMessageType::GameSetup, kSizeGameSetup);
    o.w.Text(4, m.name, kNetNameSize);
    o.w.I16(36, m.answer);
    // A negative answer leaves ship type, team and placement zero. The decoder uses the same test
    // and does not look at those fields then, so both conditions must stay alike.
    if (m.answer >= 0) {
        o.w.I16(38, m.shipType);
        o.w.I16(40, m.team);
        PutPlacement(o.w, 48, m.placement);
    }
    o.w.I16(42, m.difficulty);
    o.w.Text(84, m.gameName, kNetGameNameSize);
    o.w.U8(148, m.teamGame ? 1 : 0);
    o.w.I32(152, m.battlefield);
    PutPickupBlock(o.w, 156, m.pickups);
    // With 32 slots the scores run from 672 to 799 and meet the team scores at 800. The slot count
    // is therefore tied to this layout as well as to the one in the Scores message.
    for (int i = 0; i < kNetSlotCount; ++i) o.w.I32(672 + 4 * i, m.scores[i]);
    o.w.I32(800, m.teamScores[0]);
    o.w.I32(804, m.teamScores[1]);
    return o.bytes;
}

NetBytes Encode(const MsgPlayerInfo& m) {
    Out o(NetMessageType::PlayerInfo, kSizePlayerInfo);
    o.w.Text(4, m.name, kNetNameSize);
    o.w.I16(36, m.slot);
    o.w.I16(38, m.shipType);
    o.w.I16(40, m.team);
    o.w.U8(42, m.standaloneServer ? 1 : 0);
    PutPlacement(o.w, 44, m.placement);
    return o.bytes;
}

// Bytes 8 to 11 are not written here or read by the decoder; the placement starts at 12.
NetBytes Encode(const MsgShipUpdate& m) {
    Out o(NetMessageType::ShipUpdate, kSizeShipUpdate);
    o.w.I32(4, m.ship);
    PutPlacement(o.w, 12, m.placement);
    PutMotion(o.w, 48, m.motion);
    o.w.I16(84, m.shields);
    o.w.I16(86, m.hull);
    o.w.I32(88, m.status);
    return o.bytes;
}

NetBytes Encode(const MsgPlayerLeft& m) {
    Out o(NetMessageType::PlayerLeft, kSizePlayerLeft);
    o.w.I32(4, m.slot);
    return o.bytes;
}

NetBytes Encode(const MsgLaserFire& m) {
    Out o(NetMessageType::LaserFire, kSizeLaserFire);
    o.w.I32(4, m.ship);
    PutLaserShot(o.w, 8, m.shot);
    return o.bytes;
}

NetBytes Encode(const MsgChat& m) {
    // Stops at the terminator or at kMaxChatText, so an overlong or unterminated text is cut to
    // the longest line the decoder accepts.
    std::size_t n = 0;
    while (n < static_cast<std::size_t>(kMaxChatText) && m.text[n]) ++n;
    // The message is only as long as its text. For "Hi", n is 2, the length field holds 3 with the
    // terminator, and the whole message is 12 + 3 = 15 bytes.
    Out o(NetMessageType::Chat, kSizeChatHead + n + 1);
    o.w.I32(4, m.senderSlot);
    o.w.U16(8, static_cast<std::uint16_t>(n + 1));
    o.w.U8(10, m.raw ? 1 : 0);
    // Copies the characters without the terminator; the zeroed buffer supplies it, and the size
    // already counts it.
    std::memcpy(o.bytes.bytes.data() + kSizeChatHead, m.text, n);
    return o.bytes;
}

NetBytes Encode(const MsgMissileFireRequest& m) {
    Out o(NetMessageType::MissileFireRequest, kSizeMissileFireRequest);
    o.w.I32(4, m.ship);
    o.w.I16(8, m.target);
    o.w.U16(10, m.kind);
    return o.bytes;
}

NetBytes Encode(const MsgMissileState& m) {
    Out o(NetMessageType::MissileState, kSizeMissileState);
    o.w.I32(4, m.owner);
    PutMissile(o.w, 8, m.missile);
    return o.bytes;
}

NetBytes Encode(const MsgRespawn& m) {
    Out o(NetMessageType::Respawn, kSizeRespawn);
    o.w.I32(4, m.ship);
    o.w.U16(8, m.shipType);
    PutPlacement(o.w, 12, m.placement);
    return o.bytes;
}

NetBytes Encode(const MsgDamageEffect& m) {
    Out o(NetMessageType::DamageEffect, kSizeDamageEffect);
    o.w.I16(4, m.ship);
    o.w.I16(6, m.damageType);
    o.w.I16(8, m.amount);
    o.w.I16(10, m.attacker);
    return o.bytes;
}

NetBytes Encode(const MsgKillReport& m) {
    Out o(NetMessageType::KillReport, kSizeKillReport);
    o.w.I16(4, m.destroyed);
    o.w.I16(6, m.destroyer);
    return o.bytes;
}

NetBytes Encode(const MsgScores& m) {
    Out o(NetMessageType::Scores, kSizeScores);
    for (int i = 0; i < kNetSlotCount; ++i) o.w.I32(4 + 4 * i, m.scores[i]);
    o.w.I32(132, m.teamScores[0]);
    o.w.I32(136, m.teamScores[1]);
    return o.bytes;
}

NetBytes Encode(const MsgPickupList& m) {
    // Sent at full block size whatever the count, although the decoder would accept a message cut
    // off after the last used entry.
    Out o(NetMessageType::PickupList, 4 + kPickupBlockSize);
    PutPickupBlock(o.w, 4, m.pickups);
    return o.bytes;
}

NetBytes Encode(const MsgPickupEvent& m) {
    Out o(NetMessageType::PickupEvent, kSizePickupEvent);
    o.w.U8(4, m.pickup);
    PutPickupEntry(o.w, 8, m.entry);
    o.w.U8(24, m.ship >= 0 && m.ship < 100 ? static_cast<std::uint8_t>(m.ship) : 255);
    return o.bytes;
}

NetBytes Encode(const MsgLeaving& m) {
    Out o(NetMessageType::Leaving, kSizeLeaving);
    o.w.I16(4, m.slot);
    o.w.I16(6, m.hostEnding);
    return o.bytes;
}

NetBytes Encode(const MsgFireSpecialRequest& m) {
    Out o(NetMessageType::FireSpecialRequest, kSizeFireSpecialRequest);
    o.w.I16(4, m.ship);
    o.w.I16(6, m.target);
    PutPlacement(o.w, 8, m.placement);
    PutMotion(o.w, 44, m.motion);
    return o.bytes;
}

NetBytes Encode(const MsgSpecialEffect& m) {
    Out o(NetMessageType::SpecialEffect, kSizeSpecialEffect);
    o.w.I16(4, m.ship);
    o.w.U8(6, m.specialType);
    PutVec(o.w, 8, m.point);
    o.w.I16(20, m.target);
    return o.bytes;
}

NetBytes Encode(const MsgMineEvent& m) {
    Out o(NetMessageType::MineEvent, kSizeMineEvent);
    o.w.I16(4, m.mine);
    o.w.U8(6, m.event);
    // For other events the owner fields stay zero on the wire. Zero is also a valid ship index, so
    // a reader must look at the event before using them, as the decoder does.
    if (m.event == kMineLaunched) {
        o.w.I16(8, m.owner);
        o.w.I16(10, m.ownerTeam);
    }
    PutMine(o.w, 12, m.record);
    return o.bytes;
}

NetBytes Encode(const MsgGravWellHit& m) {
    Out o(NetMessageType::GravWellHit, kSizeGravWellHit);
    o.w.I16(4, m.ship);
    PutVec(o.w, 8, m.kick);
    return o.bytes;
}

NetBytes Encode(const MsgNameChange& m) {
    Out o(NetMessageType::NameChange, kSizeNameChange);
    o.w.I16(4, m.slot);
    o.w.Text(6, m.name, kNetNameSize);
    return o.bytes;
}

NetBytes Encode(const MsgShipChange& m) {
    Out o(NetMessageType::ShipChange, kSizeShipChange);
    o.w.I16(4, m.slot);
    o.w.I16(6, m.shipType);
    return o.bytes;
}

// --- decoders --------------------------------------------------------------------------

bool Decode(const std::uint8_t* payload, std::size_t size,
            [[maybe_unused]] const NetDecodeLimits& limits, MsgRequestEntry& out) {
    // The limits parameter is part of each overload's signature so that all can be called alike;
    // only decoders that check a ship type use it. Here the ship type is read unsigned, so the
    // upper bound is enough. Version, checksum and team wish are handed on as read.
    return DecodeWith(NetMessageType::RequestEntry, kSizeRequestEntry, payload, size, out,
                      [&](const WireReader& r, MsgRequestEntry& m) {
                          if (!GetText(r, 4, kNetNameSize, m.name)) return false;
                          m.protocolVersion = r.U16(68);
                          m.shipChecksum = r.I16(70);
                          m.shipType = r.U16(72);
                          m.teamWish = r.I16(74);
                          if (!(m.shipType < limits.shipClassCount)) return false;
                          return true;
                      });
}

bool Decode(const std::uint8_t* payload, std::size_t size,
            [[maybe_unused]] const NetDecodeLimits& limits, MsgGameSetup& out) {
    return DecodeWith(NetMessageType::GameSetup, kSizeGameSetup, payload, size, out,
                      [&](const WireReader& r, MsgGameSetup& m) {
                          if (!GetText(r, 4, kNetNameSize, m.name)) return false;
                          m.answer = r.I16(36);
                          // Only the upper end is refused: negative values are valid answers that
                          // mean no ship data follows.
                          if (!(m.answer < kNetSlotCount)) return false;
                          if (m.answer >= 0) {
                              m.shipType = r.I16(38);
                              m.team = r.I16(40);
                              // Read as a signed value, so unlike the unsigned ship type of an
                              // entry request it needs the lower bound too.
                              if (!(m.shipType >= 0 && m.shipType < limits.shipClassCount))
                                  return false;
                              if (!IsTeam(m.team)) return false;
                              if (!GetPlacement(r, 48, m.placement)) return false;
                          }
                          m.difficulty = r.I16(42);
                          if (!(m.difficulty >= 0 && m.difficulty <= 2)) return false;
                          if (!GetText(r, 84, kNetGameNameSize, m.gameName)) return false;
                          m.teamGame = r.U8(148) != 0;
                          m.battlefield = r.I32(152);
                          if (!(m.battlefield >= 0 && m.battlefield <= 14)) return false;
                          // The full block is known to be present, because DecodeWith demanded all
                          // 808 bytes. Only a count that is too high or a position that is not
                          // finite can fail here.
                          if (!GetPickupBlock(r, 156, kPickupBlockSize, m.pickups)) return false;
                          for (int i = 0; i < kNetSlotCount; ++i) m.scores[i] = r.I32(672 + 4 * i);
                          m.teamScores[0] = r.I32(800);
                          m.teamScores[1] = r.I32(804);
                          return true;
                      });
}

// Slot, ship type and team must all be in range; no "none" value exists for the slot, while team
// -1 is allowed.
bool Decode(const std::uint8_t* payload, std::size_t size,
            [[maybe_unused]] const NetDecodeLimits& limits, MsgPlayerInfo& out) {
    return DecodeWith(NetMessageType::PlayerInfo, kSizePlayerInfo, payload, size, out,
                      [&](const WireReader& r, MsgPlayerInfo& m) {
                          if (!GetText(r, 4, kNetNameSize, m.name)) return false;
                          m.slot = r.I16(36);
                          m.shipType = r.I16(38);
                          m.team = r.I16(40);
                          m.standaloneServer = r.U8(42) != 0;
                          if (!IsSlot(m.slot)) return false;
                          if (!(m.shipType >= 0 && m.shipType < limits.shipClassCount))
                              return false;
                          if (!IsTeam(m.team)) return false;
                          if (!GetPlacement(r, 44, m.placement)) return false;
                          return true;
                      });
}

// Shields, hull and status are passed on as read; the ship index and the finiteness of the vectors
// decide whether the update is accepted.
bool Decode(const std::uint8_t* payload, std::size_t size,
            [[maybe_unused]] const NetDecodeLimits& limits, MsgShipUpdate& out) {
    return DecodeWith(NetMessageType::ShipUpdate, kSizeShipUpdate, payload, size, out,
                      [&](const WireReader& r, MsgShipUpdate& m) {
                          m.ship = r.I32(4);
                          if (!IsShip(m.ship)) return false;
                          if (!GetPlacement(r, 12, m.placement)) return false;
                          if (!GetMotion(r, 48, m.motion)) return false;
                          m.shields = r.I16(84);
                          m.hull = r.I16(86);
                          m.status = r.I32(88);
                          return true;
                      });
}

// The slot is an i32 here but an i16 in the Leaving message, so the two 8-byte messages are not
// interchangeable.
bool Decode(const std::uint8_t* payload, std::size_t size,
            [[maybe_unused]] const NetDecodeLimits& limits, MsgPlayerLeft& out) {
    return DecodeWith(NetMessageType::PlayerLeft, kSizePlayerLeft, payload, size, out,
                      [&](const WireReader& r, MsgPlayerLeft& m) {
                          m.slot = r.I32(4);
                          if (!IsSlot(m.slot)) return false;
                          return true;
                      });
}

bool Decode(const std::uint8_t* payload, std::size_t size,
            [[maybe_unused]] const NetDecodeLimits& limits, MsgLaserFire& out) {
    return DecodeWith(NetMessageType::LaserFire, kSizeLaserFire, payload, size, out,
                      [&](const WireReader& r, MsgLaserFire& m) {
                          m.ship = r.I32(4);
                          if (!IsShip(m.ship)) return false;
                          NetLaserShot& s = m.shot;
                          s.start = GetVec(r, 8);
                          s.velocity = GetVec(r, 20);
                          s.life = r.F32(32);
                          s.damage = r.I32(36);
                          s.textureCell = r.U8(40);
                          s.gunPort = r.U8(41);
                          if (!(Finite(s.start) && Finite(s.velocity) && Finite(s.life)))
                              return false;
                          // Cells 0 to 7 are accepted. The byte is unsigned, so no lower bound is
                          // needed.
                          if (!(s.textureCell <= 7)) return false;
                          return true;
                      });
}

bool Decode(const std::uint8_t* payload, std::size_t size,
            [[maybe_unused]] const NetDecodeLimits& limits, MsgChat& out) {
    return DecodeWith(
        NetMessageType::Chat, kSizeChatHead, payload, size, out,
        [&](const WireReader& r, MsgChat& m) {
            m.senderSlot = r.I32(4);
            if (!(m.senderSlot < kNetSlotCount)) return false;
            // A negative sender is legal and is normalised to -1, as ShipOrNone does for ships.
            if (m.senderSlot < 0) m.senderSlot = -1;
            const std::size_t n = r.U16(8);
            m.raw = r.U8(10) != 0;
            // DecodeWith guaranteed at least 12 bytes, so the subtraction cannot wrap. At exactly
            // 12 it gives 0 and no n passes, which makes 13 bytes, an empty text with its
            // terminator, the shortest valid chat message.
            if (!(n >= 1 && n <= size - kSizeChatHead)) return false;
            // The text up to its terminator must fit the longest line.
            const void* nul = std::memchr(r.At(kSizeChatHead), 0, n);
            if (!(nul)) return false;
            // GetText knows only the length of its source, not the size of m.text, so this limit
            // must be checked before it runs. Bytes after the first terminator do not count
            // towards the line.
            if (!(static_cast<const std::uint8_t*>(nul) - r.At(kSizeChatHead) <= kMaxChatText))
                return false;
            if (!GetText(r, kSizeChatHead, n, m.text)) return false;
            return true;
        });
}

bool Decode(const std::uint8_t* payload, std::size_t size,
            [[maybe_unused]] const NetDecodeLimits& limits, MsgMissileFireRequest& out) {
    return DecodeWith(NetMessageType::MissileFireRequest, kSizeMissileFireRequest, payload, size,
                      out, [&](const WireReader& r, MsgMissileFireRequest& m) {
                          m.ship = r.I32(4);
                          if (!IsShip(m.ship)) return false;
                          // A missing target is fine and arrives as -1, but the firing ship itself
                          // must be a real index.
                          if (!ShipOrNone(r.I16(8), m.target)) return false;
                          m.kind = r.U16(10);
                          return true;
                      });
}

bool Decode(const std::uint8_t* payload, std::size_t size,
            [[maybe_unused]] const NetDecodeLimits& limits, MsgMissileState& out) {
    return DecodeWith(
        NetMessageType::MissileState, kSizeMissileState, payload, size, out,
        [&](const WireReader& r, MsgMissileState& m) {
            m.owner = r.I32(4);
            // The owner travels twice, as an i32 at 4 and as an i16 inside the record at 12. Each
            // must be a ship index.
            if (!IsShip(m.owner)) return false;
            NetMissileRecord& x = m.missile;
            x.slot = r.U16(8);
            x.kind = r.U8(10);
            x.event = r.U8(11);
            x.owner = r.I16(12);
            if (!(x.slot < kNetMissileCount && IsShip(x.owner))) return false;
            // The target goes through ShipOrNone because a missile may have none; slot and owner
            // have no such value and are tested strictly just above.
            if (!ShipOrNone(r.I16(14), x.target)) return false;
            x.position = GetVec(r, 16);
            x.forward = GetVec(r, 28);
            x.up = GetVec(r, 40);
            x.velocity = GetVec(r, 52);
            if (!(Finite(x.position) && Finite(x.forward) && Finite(x.up) && Finite(x.velocity)))
                return false;
            return true;
        });
}

bool Decode(const std::uint8_t* payload, std::size_t size,
            [[maybe_unused]] const NetDecodeLimits& limits, MsgRespawn& out) {
    return DecodeWith(NetMessageType::Respawn, kSizeRespawn, payload, size, out,
                      [&](const WireReader& r, MsgRespawn& m) {
                          m.ship = r.I32(4);
                          m.shipType = r.U16(8);
                          if (!IsShip(m.ship)) return false;
                          if (!(m.shipType < limits.shipClassCount)) return false;
                          if (!GetPlacement(r, 12, m.placement)) return false;
                          return true;
                      });
}

bool Decode(const std::uint8_t* payload, std::size_t size,
            [[maybe_unused]] const NetDecodeLimits& limits, MsgDamageEffect& out) {
    return DecodeWith(NetMessageType::DamageEffect, kSizeDamageEffect, payload, size, out,
                      [&](const WireReader& r, MsgDamageEffect& m) {
                          m.ship = r.I16(4);
                          m.damageType = r.I16(6);
                          m.amount = r.I16(8);
                          if (!IsShip(m.ship)) return false;
                          // Damage may have no attacking ship, which reads as -1, while the ship
                          // that is hit must exist. The kill report treats destroyer and destroyed
                          // the same way.
                          if (!ShipOrNone(r.I16(10), m.attacker)) return false;
                          return true;
                      });
}

bool Decode(const std::uint8_t* payload, std::size_t size,
            [[maybe_unused]] const NetDecodeLimits& limits, MsgKillReport& out) {
    return DecodeWith(NetMessageType::KillReport, kSizeKillReport, payload, size, out,
                      [&](const WireReader& r, MsgKillReport& m) {
                          m.destroyed = r.I16(4);
                          if (!IsShip(m.destroyed)) return false;
                          if (!ShipOrNone(r.I16(6), m.destroyer)) return false;
                          return true;
                      });
}

bool Decode(const std::uint8_t* payload, std::size_t size,
            [[maybe_unused]] const NetDecodeLimits& limits, MsgScores& out) {
    return DecodeWith(NetMessageType::Scores, kSizeScores, payload, size, out,
                      [&](const WireReader& r, MsgScores& m) {
                          // Offsets run from 4 to 128 for 32 slots, so the last score ends where
                          // the team scores begin at 132. Scores may be negative and are not
                          // limited.
                          for (int i = 0; i < kNetSlotCount; ++i) m.scores[i] = r.I32(4 + 4 * i);
                          m.teamScores[0] = r.I32(132);
                          m.teamScores[1] = r.I32(136);
                          return true;
                      });
}

bool Decode(const std::uint8_t* payload, std::size_t size,
            [[maybe_unused]] const NetDecodeLimits& limits, MsgPickupList& out) {
    return DecodeWith(NetMessageType::PickupList, kSizePickupListHead, payload, size, out,
                      [&](const WireReader& r, MsgPickupList& m) {
                          // Passes the bytes really received after the type, so the block check
                          // can hold the count against them. The 8-byte minimum keeps size - 4
                          // from wrapping. Two pickups need 4 + 4 + 2 * 16 = 40 bytes.
                          if (!GetPickupBlock(r, 4, size - 4, m.pickups)) return false;
                          return true;
                      });
}

bool Decode(const std::uint8_t* payload, std::size_t size,
            [[maybe_unused]] const NetDecodeLimits& limits, MsgPickupEvent& out) {
    return DecodeWith(NetMessageType::PickupEvent, kSizePickupEvent, payload, size, out,
                      [&](const WireReader& r, MsgPickupEvent& m) {
                          m.pickup = r.U8(4);
                          if (!(m.pickup < kNetPickupCount)) return false;
                          if (!GetPickupEntry(r, 8, m.entry)) return false;
                          const std::uint8_t ship = r.U8(24);
                          // Comes before the range test, so that "no ship" passes it as -1 while a
                          // byte between the ship count and 99 is refused.
                          m.ship = ship >= 100 ? -1 : ship;
                          if (!(m.ship < kNetShipCount)) return false;
                          return true;
                      });
}

bool Decode(const std::uint8_t* payload, std::size_t size,
            [[maybe_unused]] const NetDecodeLimits& limits, MsgLeaving& out) {
    return DecodeWith(NetMessageType::Leaving, kSizeLeaving, payload, size, out,
                      [&](const WireReader& r, MsgLeaving& m) {
                          m.slot = r.I16(4);
                          m.hostEnding = r.I16(6);
                          if (!IsSlot(m.slot)) return false;
                          return true;
                      });
}

// Placement at 8 and motion at 44 fill the message exactly to 80, so there is no spare room for
// another field without a new size.
bool Decode(const std::uint8_t* payload, std::size_t size,
            [[maybe_unused]] const NetDecodeLimits& limits, MsgFireSpecialRequest& out) {
    return DecodeWith(NetMessageType::FireSpecialRequest, kSizeFireSpecialRequest, payload, size,
                      out, [&](const WireReader& r, MsgFireSpecialRequest& m) {
                          m.ship = r.I16(4);
                          if (!IsShip(m.ship)) return false;
                          if (!ShipOrNone(r.I16(6), m.target)) return false;
                          if (!GetPlacement(r, 8, m.placement)) return false;
                          if (!GetMotion(r, 44, m.motion)) return false;
                          return true;
                      });
}

bool Decode(const std::uint8_t* payload, std::size_t size,
            [[maybe_unused]] const NetDecodeLimits& limits, MsgSpecialEffect& out) {
    return DecodeWith(NetMessageType::SpecialEffect, kSizeSpecialEffect, payload, size, out,
                      [&](const WireReader& r, MsgSpecialEffect& m) {
                          m.ship = r.I16(4);
                          m.specialType = r.U8(6);
                          m.point = GetVec(r, 8);
                          if (!IsShip(m.ship)) return false;
                          if (!Finite(m.point)) return false;
                          // Read last but able to fail the whole message: a target past the last
                          // ship refuses the effect, and a negative one means no target.
                          if (!ShipOrNone(r.I16(20), m.target)) return false;
                          return true;
                      });
}

bool Decode(const std::uint8_t* payload, std::size_t size,
            [[maybe_unused]] const NetDecodeLimits& limits, MsgMineEvent& out) {
    return DecodeWith(NetMessageType::MineEvent, kSizeMineEvent, payload, size, out,
                      [&](const WireReader& r, MsgMineEvent& m) {
                          m.mine = r.I16(4);
                          m.event = r.U8(6);
                          if (!(m.mine >= 0 && m.mine < kNetMineCount)) return false;
                          // Relies on kMineExplode being the highest event number; an event added
                          // above it would be refused until this bound is raised.
                          if (!(m.event <= kMineExplode)) return false;
                          // Owner and team are read and checked only for a launch. For other
                          // events they keep the defaults of the message, so receivers must not
                          // take them from there.
                          if (m.event == kMineLaunched) {
                              m.owner = r.I16(8);
                              m.ownerTeam = r.I16(10);
                              if (!(IsShip(m.owner) && IsTeam(m.ownerTeam))) return false;
                          }
                          m.record.position = GetVec(r, 12);
                          m.record.velocity = GetVec(r, 24);
                          m.record.netTag = r.I16(36);
                          if (!(Finite(m.record.position) && Finite(m.record.velocity)))
                              return false;
                          return true;
                      });
}

// The kick starts at 8, leaving bytes 6 and 7 unused after the i16 ship.
bool Decode(const std::uint8_t* payload, std::size_t size,
            [[maybe_unused]] const NetDecodeLimits& limits, MsgGravWellHit& out) {
    return DecodeWith(NetMessageType::GravWellHit, kSizeGravWellHit, payload, size, out,
                      [&](const WireReader& r, MsgGravWellHit& m) {
                          m.ship = r.I16(4);
                          m.kick = GetVec(r, 8);
                          if (!(IsShip(m.ship) && Finite(m.kick))) return false;
                          return true;
                      });
}

bool Decode(const std::uint8_t* payload, std::size_t size,
            [[maybe_unused]] const NetDecodeLimits& limits, MsgNameChange& out) {
    return DecodeWith(NetMessageType::NameChange, kSizeNameChange, payload, size, out,
                      [&](const WireReader& r, MsgNameChange& m) {
                          m.slot = r.I16(4);
                          if (!IsSlot(m.slot)) return false;
                          // The name starts at 6, directly after the slot, unlike the other
                          // messages with a name, which have it at 4. It must end in a terminator
                          // within kNetNameSize bytes or the change is refused.
                          if (!GetText(r, 6, kNetNameSize, m.name)) return false;
                          return true;
                      });
}

bool Decode(const std::uint8_t* payload, std::size_t size,
            [[maybe_unused]] const NetDecodeLimits& limits, MsgShipChange& out) {
    return DecodeWith(NetMessageType::ShipChange, kSizeShipChange, payload, size, out,
                      [&](const WireReader& r, MsgShipChange& m) {
                          m.slot = r.I16(4);
                          m.shipType = r.I16(6);
                          if (!IsSlot(m.slot)) return false;
                          // The bound comes from the caller's limits, not a constant, so the same
                          // bytes can be accepted or refused depending on how many ship classes
                          // the caller reports.
                          if (!(m.shipType >= 0 && m.shipType < limits.shipClassCount))
                              return false;
                          return true;
                      });
}
