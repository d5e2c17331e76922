// Writes the fuzz seed corpus: a valid message of every type and the header and payload
// edge cases, as decoder payloads (decode/), with the decoder-choosing byte in front
// (decode-any/) and as packet sequences for the session target (session/).
// Usage: korvane_fuzz_corpus <corpus folder>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "net/NetMessages.h"
#include "tests/fuzz/FuzzTargets.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the encoded size only, so a payload ends where the message does and reading past it
// leaves the vector.
Bytes Of(const NetBytes& b) {
    return Bytes(b.data(), b.data() + b.size);
}

// The answer refers into the list, which must outlive it. An unknown name gives an empty payload,
// held in a static so that this reference stays valid too.
const Bytes& Named(const std::vector<std::pair<std::string, Bytes>>& list, const char* name) {
    for (const auto& entry : list) {
        if (entry.first == name) return entry.second;
    }
    static const Bytes none;
    return none;
}

// A valid message of every type, naming slot 1 wherever it names a ship or slot.
std::vector<std::pair<std::string, Bytes>> EveryMessage() {
    // The names are keys: they must match those given to KORVANE_DECODER, since main pairs each
    // message with its decoder by name and the replay test opens decode/<message> for each
    // decoder.
    std::vector<std::pair<std::string, Bytes>> out;
    MsgRequestEntry entry;
    std::strcpy(entry.name, "Newcomer");
    entry.protocolVersion = 1;
    entry.shipType = 2;
    out.emplace_back("RequestEntry", Of(Encode(entry)));
    MsgGameSetup setup;
    std::strcpy(setup.name, "Newcomer");
    std::strcpy(setup.gameName, "Open game");
    setup.answer = 1;
    setup.shipType = 2;
    setup.team = -1;
    setup.placement.forward = {0, 0, 1};
    setup.placement.up = {0, 1, 0};
    // Entry 1 is the last one counted, so the value set below lies inside the list.
    setup.pickups.count = 2;
    setup.pickups.entries[1].type = 3;
    setup.scores[1] = 4;
    out.emplace_back("GameSetup", Of(Encode(setup)));
    MsgPlayerInfo info;
    std::strcpy(info.name, "Other");
    info.slot = 2;
    info.shipType = 1;
    out.emplace_back("PlayerInfo", Of(Encode(info)));
    MsgShipUpdate update;
    update.ship = 1;
    update.placement.position = {10, -20, 30};
    update.motion.velocity = {1, 0, 0};
    update.shields = 100;
    update.hull = 50;
    out.emplace_back("ShipUpdate", Of(Encode(update)));
    out.emplace_back("PlayerLeft", Of(Encode(MsgPlayerLeft{1})));
    MsgLaserFire laser;
    laser.ship = 1;
    laser.shot.velocity = {0, 0, 100};
    laser.shot.life = 1.5f;
    laser.shot.damage = 10;
    laser.shot.textureCell = 7;
    out.emplace_back("LaserFire", Of(Encode(laser)));
    MsgChat chat;
    chat.senderSlot = 1;
    std::strcpy(chat.text, "hello there");
    out.emplace_back("Chat", Of(Encode(chat)));
    MsgMissileFireRequest fire;
    fire.ship = 1;
    fire.target = 2;
    out.emplace_back("MissileFireRequest", Of(Encode(fire)));
    MsgMissileState missile;
    missile.owner = 1;
    missile.missile.owner = 1;
    missile.missile.slot = 31;
    missile.missile.event = 1;
    out.emplace_back("MissileState", Of(Encode(missile)));
    MsgRespawn respawn;
    respawn.ship = 1;
    respawn.shipType = 3;
    out.emplace_back("Respawn", Of(Encode(respawn)));
    out.emplace_back("DamageEffect", Of(Encode(MsgDamageEffect{1, 1, 10, 2})));
    out.emplace_back("KillReport", Of(Encode(MsgKillReport{1, 2})));
    MsgScores scores;
    scores.scores[1] = 3;
    scores.teamScores[1] = 5;
    out.emplace_back("Scores", Of(Encode(scores)));
    MsgPickupList pickups;
    pickups.pickups.count = 3;
    pickups.pickups.entries[2].type = 101;
    out.emplace_back("PickupList", Of(Encode(pickups)));
    MsgPickupEvent pickup;
    pickup.pickup = 2;
    pickup.ship = 1;
    out.emplace_back("PickupEvent", Of(Encode(pickup)));
    out.emplace_back("Leaving", Of(Encode(MsgLeaving{1, 0})));
    MsgFireSpecialRequest special;
    special.ship = 1;
    special.target = 2;
    out.emplace_back("FireSpecialRequest", Of(Encode(special)));
    MsgSpecialEffect effect;
    effect.ship = 1;
    effect.specialType = 1;
    out.emplace_back("SpecialEffect", Of(Encode(effect)));
    MsgMineEvent mine;
    // The highest index taken; the edge case at kNetMineCount, 26, is the first refused.
    mine.mine = 25;
    mine.event = kMineLaunched;
    mine.owner = 1;
    out.emplace_back("MineEvent", Of(Encode(mine)));
    out.emplace_back("GravWellHit", Of(Encode(MsgGravWellHit{1, {0, 5, 0}})));
    MsgNameChange name;
    name.slot = 1;
    std::strcpy(name.name, "Renamed");
    out.emplace_back("NameChange", Of(Encode(name)));
    out.emplace_back("ShipChange", Of(Encode(MsgShipChange{1, 2})));
    return out;
}

// Payloads every decoder must turn down without harm, except those named "<message>-ok-..."
// that their own decoder takes.
std::vector<std::pair<std::string, Bytes>> EdgePayloads(
    const std::vector<std::pair<std::string, Bytes>>& valid) {
    std::vector<std::pair<std::string, Bytes>> out;
    out.emplace_back("empty", Bytes{});
    // One byte short of the four-byte type; the next case has the whole type and no body.
    out.emplace_back("short-type", Bytes{2, 0, 0});
    out.emplace_back("type-only", Bytes{2, 0, 0, 0});
    out.emplace_back("unknown-type", Bytes{7, 0, 0, 0, 1, 2, 3, 4});
    // Four 0xFF bytes read as a 32-bit type of -1.
    out.emplace_back("negative-type", Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});
    // Each message also appears with its last byte missing, the smallest cut its decoder has to
    // notice.
    for (const auto& [name, bytes] : valid) {
        Bytes cut = bytes;
        // Dropping one byte of the whole block would still leave the counted entries, and the list
        // would be accepted. It is therefore first cut to what it needs: with a count of 3, 8 + 3
        // * 16 = 56 bytes, kept as an accepted case. The cut below then makes 55, which is
        // refused.
        if (name == "PickupList") {
            // The block goes whole, but the counted entries are all a list needs.
            cut.resize(8 + bytes[4] * 16);
            out.emplace_back(name + "-ok-counted-only", cut);
        }
        cut.pop_back();
        out.emplace_back(name + "-cut", cut);
    }
    // A chat text without its terminator, and one with the raw flag set.
    MsgChat chat;
    chat.senderSlot = 1;
    std::strcpy(chat.text, "unterminated");
    Bytes open = Of(Encode(chat));
    // The terminator is the last byte of an encoded chat, so overwriting it leaves the text
    // without an end.
    open.back() = '!';
    out.emplace_back("Chat-no-nul", open);
    chat.raw = true;
    // The "-ok-" in the name tells the replay test that the Chat decoder must take this payload
    // and the others must not.
    out.emplace_back("Chat-ok-raw", Of(Encode(chat)));
    // Out-of-range indices and floats that are not finite.
    MsgShipUpdate update;
    update.ship = 1;
    update.placement.position.x = std::numeric_limits<float>::quiet_NaN();
    out.emplace_back("ShipUpdate-nan", Of(Encode(update)));
    update.placement.position.x = std::numeric_limits<float>::infinity();
    out.emplace_back("ShipUpdate-inf", Of(Encode(update)));
    // Back to a finite value, so that the ship index alone is wrong in the next two cases. They
    // sit just outside the range at either end.
    update.placement.position.x = 0;
    update.ship = kNetShipCount;
    out.emplace_back("ShipUpdate-ship-40", Of(Encode(update)));
    update.ship = -1;
    out.emplace_back("ShipUpdate-ship-minus-1", Of(Encode(update)));
    MsgPickupList pickups;
    Bytes many = Of(Encode(pickups));
    // Written into the encoded bytes, where the count starts at offset 4. One more than
    // kNetPickupCount is 33, which fits the low byte.
    many[4] = kNetPickupCount + 1;
    out.emplace_back("PickupList-count-33", many);
    MsgMineEvent mine;
    mine.mine = kNetMineCount;
    out.emplace_back("MineEvent-mine-26", Of(Encode(mine)));
    MsgRequestEntry entry;
    std::memset(entry.name, 'A', sizeof entry.name);
    Bytes unterminated = Of(Encode(entry));
    // Fills the name again after encoding, past the four type bytes, so the payload lacks a
    // terminator whatever Encode did with the full name.
    std::memset(unterminated.data() + 4, 'A', kNetNameSize);
    out.emplace_back("RequestEntry-name-no-nul", unterminated);
    return out;
}

// A packet as the network layer frames it: sequence, payload length, payload.
Bytes Frame(const Bytes& payload, std::uint32_t sequence, std::uint16_t length) {
    // The length is a parameter of its own, not taken from the payload, so that a header can
    // misstate it. Both numbers go low byte first: a length of 300 is stored as 44, 1.
    Bytes p(6);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(sequence >> (8 * i));
    p[4] = static_cast<std::uint8_t>(length);
    p[5] = static_cast<std::uint8_t>(length >> 8);
    p.insert(p.end(), payload.begin(), payload.end());
    return p;
}

// Session records (see FuzzSessionReceive).
void AddPacket(Bytes& seq, int peer, const Bytes& packet) {
    // The low two bits stay 0, the op for a packet: peer 0 gives 4, peer -1 gives 0. The size that
    // follows has 16 bits, so a packet may have at most 65535 bytes.
    seq.push_back(static_cast<std::uint8_t>((peer + 1) << 2));
    seq.push_back(static_cast<std::uint8_t>(packet.size()));
    seq.push_back(static_cast<std::uint8_t>(packet.size() >> 8));
    seq.insert(seq.end(), packet.begin(), packet.end());
}
void AddLink(Bytes& seq, int peer, bool up) {
    // Peer 5 coming up gives (6 << 2) | 1 = 25. Peers up to 62 fit in the byte.
    seq.push_back(static_cast<std::uint8_t>(((peer + 1) << 2) | (up ? 1 : 2)));
}
void AddTime(Bytes& seq, int quarters) {
    // Op 3 with the peer bits left at 0, as time belongs to no peer. One record holds at most 255
    // quarters, or 63.75 seconds.
    seq.push_back(3);
    seq.push_back(static_cast<std::uint8_t>(quarters));
}

bool Write(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state and the write does nothing, so this one
    // test reports both.
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvane_fuzz_corpus <corpus folder>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::error_code ec;
    for (const char* sub : {"decode", "decode-any", "session"}) {
        // A folder that already exists is no error, so the corpus can be written again over an old
        // one.
        std::filesystem::create_directories(root / sub, ec);
        if (ec) {
            std::fprintf(stderr, "korvane_fuzz_corpus: cannot create %s\n", (root / sub).c_str());
            return 1;
        }
    }
    // Collects the result of the writes: &= still makes each call after a failure, so one bad file
    // does not stop the others.
    bool ok = true;
    const auto valid = EveryMessage();
    const auto edges = EdgePayloads(valid);
    const auto& decoders = DecoderFuzzTargets();

    for (const auto* list : {&valid, &edges}) {
        for (const auto& [name, bytes] : *list) ok &= Write(root / "decode" / name, bytes);
    }
    // Each valid message in front of its own decoder; each edge case in front of the first.
    for (std::size_t i = 0; i < decoders.size(); ++i) {
        // Skips the "decode-" prefix of the target's name, which leaves the bare message name used
        // in the list.
        const std::string decoder = decoders[i].name + std::strlen("decode-");
        for (const auto& [name, bytes] : valid) {
            if (name != decoder) continue;
            // FuzzDecodeAny takes this byte as an index into the decoder table: Chat stands at 6,
            // so its file starts with 6. A change in the table's order calls for writing these
            // files again.
            Bytes any{static_cast<std::uint8_t>(i)};
            any.insert(any.end(), bytes.begin(), bytes.end());
            ok &= Write(root / "decode-any" / name, any);
        }
    }
    for (const auto& [name, bytes] : edges) {
        // The braces make a vector of one byte with value 0, not an empty one. Index 0 is the
        // RequestEntry decoder, so even the "-ok-" payloads of other messages meet a decoder that
        // refuses them here.
        Bytes any{0};
        any.insert(any.end(), bytes.begin(), bytes.end());
        ok &= Write(root / "decode-any" / name, any);
    }

    // Sessions: every message from peer 0 (slot 1 on the host, the host on a client).
    std::uint32_t sequence = 1;
    Bytes all;
    for (const auto& [name, bytes] : valid) {
        Bytes seq;
        AddPacket(seq, 0, Frame(bytes, sequence, static_cast<std::uint16_t>(bytes.size())));
        AddPacket(all, 0, Frame(bytes, sequence, static_cast<std::uint16_t>(bytes.size())));
        ++sequence;
        ok &= Write(root / "session" / name, seq);
    }
    ok &= Write(root / "session" / "every-message", all);
    // Header edge cases: packets of 0, 5 and 6 bytes, length 0, a length past the packet,
    // a length short of it, a packet from an unknown peer.
    const Bytes chat = Named(valid, "Chat");
    const auto chatLength = static_cast<std::uint16_t>(chat.size());
    // The header has 6 bytes, so packet-5 ends inside it and packet-6 is a header with no payload.
    // The length cases keep the chat whole and change only the stated length, by one either way or
    // to the 16-bit maximum. The sequence-wrap case uses the highest 32-bit number.
    const std::vector<std::pair<std::string, Bytes>> headers = {
        {"packet-0", Bytes{}},
        {"packet-5", Bytes{1, 0, 0, 0, 4}},
        {"packet-6", Frame(Bytes{}, 1, 0)},
        {"length-0", Frame(chat, 1, 0)},
        {"length-past-packet", Frame(chat, 1, static_cast<std::uint16_t>(chatLength + 1))},
        {"length-short", Frame(chat, 1, static_cast<std::uint16_t>(chatLength - 1))},
        {"length-max", Frame(chat, 1, 0xFFFF)},
        {"sequence-wrap", Frame(chat, 0xFFFFFFFFu, chatLength)},
    };
    for (const auto& [name, packet] : headers) {
        Bytes seq;
        AddPacket(seq, 0, packet);
        ok &= Write(root / "session" / ("header-" + name), seq);
    }
    Bytes stranger;
    // Peer -1 sends with no link at all. Peer 40 first links up and then sends the same chat,
    // though it never entered as a player.
    AddPacket(stranger, -1, Frame(chat, 1, chatLength));
    AddLink(stranger, 40, true);
    AddPacket(stranger, 40, Frame(chat, 1, chatLength));
    ok &= Write(root / "session" / "unknown-peer", stranger);
    // Links coming and going, a new link that never asks to enter, silence past the
    // time-outs, a leaving notice.
    Bytes links;
    AddLink(links, 5, true);
    // 24 quarters are 6 seconds, passed while peer 5 is linked but has asked for nothing.
    AddTime(links, 24);
    // Peer 1 entered as slot 2 when the host was set up; here it drops, links again and sends a
    // new entry request.
    AddLink(links, 1, false);
    AddLink(links, 1, true);
    const Bytes& entry = Named(valid, "RequestEntry");
    AddPacket(links, 1, Frame(entry, 9, static_cast<std::uint16_t>(entry.size())));
    // 25 seconds in which no peer sends anything.
    AddTime(links, 100);
    const Bytes& leaving = Named(valid, "Leaving");
    AddPacket(links, 0, Frame(leaving, 10, static_cast<std::uint16_t>(leaving.size())));
    // The link goes down after the leaving notice, so the session meets the departure of peer 0
    // twice.
    AddLink(links, 0, false);
    ok &= Write(root / "session" / "links-and-time-outs", links);

    if (!ok) {
        std::fprintf(stderr, "korvane_fuzz_corpus: cannot write under %s\n", root.c_str());
        return 1;
    }
    return 0;
}
