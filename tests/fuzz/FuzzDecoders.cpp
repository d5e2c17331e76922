/*
 * Checks each message decoder against arbitrary payloads through two templates: one tests the
 * round trip, the other only asks whether a payload is taken. A macro turns a message name into a
 * table entry holding both, and the other targets are built on that table. The tables are
 * function-local statics, built on first use, so callers may keep references to them.
 */
#include <cstring>
#include <memory>

#include "net/NetMessages.h"
#include "tests/fuzz/FuzzTargets.h"

namespace {

template <typename T>
const char* CheckDecoder(const std::uint8_t* data, std::size_t size) {
    const NetDecodeLimits limits;

    // A rejected payload leaves every byte of the output as it was.
    auto marked = std::make_unique<T>();
    // A fixed pattern in place of default values shows up a write that happens to store a default,
    // and it gives padding bytes a known value for the memcmp.
    std::memset(static_cast<void*>(marked.get()), 0x5A, sizeof(T));
    auto before = std::make_unique<T>();
    std::memcpy(static_cast<void*>(before.get()), marked.get(), sizeof(T));
    if (!Decode(data, size, limits, *marked)) {
        if (std::memcmp(before.get(), marked.get(), sizeof(T)) != 0) {
            return "a rejected payload changed the output";
        }
        return nullptr;
    }

    // Decodes again into a default object, so that fields the decoder leaves alone hold their
    // defaults and not the 0x5A pattern when encoded.
    auto first = std::make_unique<T>();
    if (!Decode(data, size, limits, *first)) return "a payload was accepted only once";
    const NetBytes encoded = Encode(*first);
    if (encoded.size == 0 || encoded.size > kMaxNetMessageSize) return "bad encoded size";
    auto second = std::make_unique<T>();
    if (!Decode(encoded.data(), encoded.size, limits, *second)) {
        return "an accepted message does not decode after encoding";
    }
    // The two encodings are compared with each other, not with the input, since a decoder may take
    // a shorter form than Encode writes, such as a pickup list cut after its counted entries.
    const NetBytes again = Encode(*second);
    if (again.size != encoded.size ||
        std::memcmp(again.data(), encoded.data(), encoded.size) != 0) {
        return "an accepted message does not encode the same way twice";
    }
    return nullptr;
}

template <typename T>
bool Accepts(const std::uint8_t* data, std::size_t size) {
    auto out = std::make_unique<T>();
    return Decode(data, size, NetDecodeLimits{}, *out);
}

#define KORVANE_DECODER(Message)                                                                   \
    FuzzTarget {                                                                                   \
        "decode-" #Message,                                                                        \
            [](const std::uint8_t* d, std::size_t s) { return CheckDecoder<Msg##Message>(d, s); }, \
            Accepts<Msg##Message>                                                                  \
    }

}  // namespace

const std::vector<FuzzTarget>& DecoderFuzzTargets() {
    // The order is part of the corpus format: the first byte of a decode-any file is an index into
    // this table.
    static const std::vector<FuzzTarget> targets = {
        KORVANE_DECODER(RequestEntry),
        KORVANE_DECODER(GameSetup),
        KORVANE_DECODER(PlayerInfo),
        KORVANE_DECODER(ShipUpdate),
        KORVANE_DECODER(PlayerLeft),
        KORVANE_DECODER(LaserFire),
        KORVANE_DECODER(Chat),
        KORVANE_DECODER(MissileFireRequest),
        KORVANE_DECODER(MissileState),
        KORVANE_DECODER(Respawn),
        KORVANE_DECODER(DamageEffect),
        KORVANE_DECODER(KillReport),
        KORVANE_DECODER(Scores),
        KORVANE_DECODER(PickupList),
        KORVANE_DECODER(PickupEvent),
        KORVANE_DECODER(Leaving),
        KORVANE_DECODER(FireSpecialRequest),
        KORVANE_DECODER(SpecialEffect),
        KORVANE_DECODER(MineEvent),
        KORVANE_DECODER(GravWellHit),
        KORVANE_DECODER(NameChange),
        KORVANE_DECODER(ShipChange),
    };
    return targets;
}

const char* FuzzDecodeAny(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return nullptr;
    const auto& targets = DecoderFuzzTargets();
    std::int32_t type = 0;
    // The type is four bytes, so reading it must succeed exactly when four follow the choosing
    // byte: an input of 5 bytes succeeds, one of 4 does not.
    if (ReadNetMessageType(data + 1, size - 1, type) != (size - 1 >= 4)) {
        return "the type reader disagrees with the payload size";
    }
    // The modulo lets any byte choose a decoder: with 22 entries, 6 and 28 both pick Chat.
    return targets[data[0] % targets.size()].entry(data + 1, size - 1);
}

const std::vector<FuzzTarget>& AllFuzzTargets() {
    static const std::vector<FuzzTarget> all = [] {
        std::vector<FuzzTarget> v = {{"decode-any", FuzzDecodeAny},
                                     {"session", FuzzSessionReceive}};
        for (const FuzzTarget& t : DecoderFuzzTargets()) v.push_back(t);
        return v;
    }();
    return all;
}
