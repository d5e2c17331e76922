#pragma once

#include <cstdint>
#include <string>

#include "platform/net/AsyncLookup.h"
#include "platform/net/TcpConnection.h"

namespace platform {
class Clock;
}

// What an announcement tells the match server about the hosted game, read from the game
// when an announcement is built.
struct PublicGameFields {
    std::string playerName;  // the host's call-sign
    bool teamGame = false;
    int humanPlayers = 1;
    int maxPlayers = 8;
};
using PublicGameFieldsSource = PublicGameFields (*)();

// Announces a hosted public game to the match server: one HTTP GET on a fresh TCP
// connection when hosting starts and again every 59 s while the game runs. Nothing here
// ever waits: the connect, the send and the wait for a reply (which only tells whether the
// server is alive) advance a little at every tick of the frame loop, so a silent or absent
// server never stalls the game.
class PublicGamePoster {
public:
    static constexpr float kRepeatSeconds = 59.0f;
    static constexpr int kMaxCredits = 3;
    static constexpr double kReplyWaitSeconds = 3.0;
    static constexpr double kConnectSeconds = 2.0;

    explicit PublicGamePoster(const platform::Clock* clock = nullptr);

    void SetFieldsSource(PublicGameFieldsSource source) { fields_ = source; }
    // Announces the game. A waiting announcement counts the server's reply; one that does
    // not wait is skipped while posting is off. A given player name or map id (null: the
    // stored one) replaces what the next announcements send.
    void Post(const char* playerName, const char* mapId, std::uint16_t port, bool wait);
    // Frame time goes by: an announcement in flight advances, and past 59 s of ticks the
    // game is announced again (without waiting).
    void Tick(float seconds);
    // Tick with the seconds the clock ran since the last announcement or tick: the frame
    // loop's, so that the repeat falls 59 s after the announcement, whatever the frame times
    // of the frame that started hosting held before it.
    void TickOnClock();
    // Drops an announcement in flight (the game stops hosting).
    void Abandon();

    int Credits() const { return credits_; }
    bool PostingOff() const { return postingOff_; }
    float TickCounter() const { return tickCounter_; }
    bool InFlight() const { return phase_ != Phase::Idle; }
    // The request of the last announcement, as sent.
    const std::string& LastRequest() const { return request_; }

private:
    enum class Phase { Idle, Resolving, Connecting, Sending, AwaitingReply };

    void Advance();
    void Connect(std::uint32_t address);
    void Finish(bool replied);
    double Now() const;
    std::string BuildRequest(const std::string& server, const std::string& localAddress) const;

    const platform::Clock* clock_;
    PublicGameFieldsSource fields_ = nullptr;
    std::string mapId_ = "no_map";
    std::string playerName_;
    std::uint16_t port_ = 0;
    float tickCounter_ = 60.0f;
    double lastTick_ = -1.0;  // the clock at the last announcement or tick
    int credits_ = kMaxCredits;
    bool postingOff_ = false;

    platform::AsyncLookup lookup_;
    // The server's address once found: the game looks its name up once.
    std::string resolvedName_;
    std::uint32_t resolvedAddress_ = 0;
    std::uint16_t serverPort_ = 80;
    platform::TcpConnection connection_;
    Phase phase_ = Phase::Idle;
    bool waiting_ = false;
    double started_ = 0.0;
    std::string server_;
    std::string request_;
    std::size_t sent_ = 0;
};

// The game's one poster.
PublicGamePoster& GetPublicGamePoster();
// PublicGamePoster::Post and ::Tick on the game's poster.
void PostPublicGame(const char* playerName, const char* mapId, std::uint16_t port, bool wait);
void PublicGameTick(float seconds);
