/*
 * Runs each announcement as a small state machine: Post stores the data and starts a name lookup
 * or a connect, and Advance moves on through sending and, for a waiting announcement, the reply.
 * Tick drives Advance every frame and posts again when its counter runs over. The paths end in
 * Abandon, which returns to Idle, and Finish first settles the credits that decide whether posting
 * stays on.
 */
#include "net/PublicGame.h"

#include <cstdio>

#include "config/MatchServerHost.h"
#include "core/DebugTrace.h"
#include "core/Version.h"
#include "platform/clock/SystemClock.h"
#include "platform/http/HttpAddress.h"
#include "platform/http/HttpClient.h"

namespace {

constexpr int kServerPort = 80;
constexpr const char* kScript = "/cgi-bin/kr_publicgame.py";

std::string Underscored(std::string text) {
    for (char& c : text)
        if (c == ' ') c = '_';
    return text;
}

}  // namespace

PublicGamePoster::PublicGamePoster(const platform::Clock* clock)
    : clock_(clock ? clock : &platform::SystemClock::Get()) {}

double PublicGamePoster::Now() const {
    return static_cast<double>(clock_->Nanoseconds()) * 1e-9;
}

void PublicGamePoster::Post(const char* playerName, const char* mapId, std::uint16_t port,
                            bool wait) {
    // Returning here leaves tickCounter_ as it is, so once past 59 every tick calls Post again and
    // ends here while posting is off.
    if (!wait && postingOff_) return;
    if (mapId) mapId_ = std::string(mapId).substr(0, 127);
    if (playerName) playerName_ = playerName;
    port_ = port;
    tickCounter_ = 0.0f;
    lastTick_ = Now();
    // One connection serves all announcements, so an earlier one still in flight is closed before
    // the new one starts.
    Abandon();

    server_ = MatchServerHost();
    const std::optional<platform::HttpAddress> address = platform::ParseHttpAddress(server_);
    if (!address) {
        DebugTrace("Unable to lookup address to %s to post the public game.", server_.c_str());
        postingOff_ = true;
        return;
    }
    serverPort_ = static_cast<std::uint16_t>(address->port > 0 ? address->port : kServerPort);
    waiting_ = wait;
    // A host already looked up goes straight to the connect; a different host name is looked up
    // afresh.
    if (resolvedName_ == address->host) {
        Connect(resolvedAddress_);
        return;
    }
    lookup_.Start(address->host);
    phase_ = Phase::Resolving;
    Advance();
}

void PublicGamePoster::Connect(std::uint32_t address) {
    if (!connection_.Start(address, serverPort_)) {
        DebugTrace("Failed to connect to %s", server_.c_str());
        Abandon();
        postingOff_ = true;
        return;
    }
    started_ = Now();
    phase_ = Phase::Connecting;
    Advance();
}

void PublicGamePoster::Tick(float seconds) {
    Advance();
    tickCounter_ += seconds;
    // Null keeps the stored name and map, and Post sets the counter back to 0.
    if (tickCounter_ > kRepeatSeconds) Post(nullptr, nullptr, port_, false);
}

void PublicGamePoster::TickOnClock() {
    const double now = Now();
    // A negative lastTick_ means that nothing has set the clock mark yet, so no time is counted.
    const double passed = lastTick_ < 0.0 ? 0.0 : now - lastTick_;
    lastTick_ = now;
    Tick(static_cast<float>(passed));
}

// Leaves request_, the credits and postingOff_ alone, so LastRequest still answers after the link
// is closed.
void PublicGamePoster::Abandon() {
    connection_.Close();
    phase_ = Phase::Idle;
    sent_ = 0;
}

std::string PublicGamePoster::BuildRequest(const std::string& server,
                                           const std::string& localAddress) const {
    PublicGameFields f;
    if (fields_) f = fields_();
    // A name given to Post wins over the one from the fields source.
    if (!playerName_.empty()) f.playerName = playerName_;
    using platform::PercentEncode;
    // The longest text is 73 characters (11 for the port, 14 for the game type, 24 for each player
    // count), so it fits with its end zero.
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "&port=%u&gametype=%s&num_players=%d&max_players=%d",
                  static_cast<unsigned>(port_), f.teamGame ? "team" : "ffa", f.humanPlayers,
                  f.maxPlayers);
    return "GET http://" + server + kScript +
           "?playername=" + PercentEncode(Underscored(f.playerName)) +
           "&hostaddr=" + PercentEncode(localAddress) + "&mapid=" + PercentEncode(mapId_) +
           numbers + "&version=" + PercentEncode(GetVersionString()) +
           " HTTP/1.1\r\nHost: " + server + "\r\nConnection: close\r\n\r\n";
}

// The phases are tested in order without else, so one call can pass from a finished connect
// through the send to the reply.
void PublicGamePoster::Advance() {
    if (phase_ == Phase::Resolving) {
        const platform::AsyncLookup::State state = lookup_.Poll();
        if (state == platform::AsyncLookup::State::Pending) return;
        if (state != platform::AsyncLookup::State::Done) {
            DebugTrace("Unable to lookup address to %s to post the public game.", server_.c_str());
            Abandon();
            postingOff_ = true;
            return;
        }
        resolvedName_ = lookup_.Name();
        resolvedAddress_ = lookup_.Address();
        Connect(resolvedAddress_);
        return;
    }
    if (phase_ == Phase::Connecting) {
        const platform::TcpConnection::State state = connection_.Poll();
        // A failed connect turns posting off at once, whatever credits are left.
        if (state == platform::TcpConnection::State::Failed) {
            DebugTrace("Failed to connect to %s", server_.c_str());
            Abandon();
            postingOff_ = true;
            return;
        }
        if (state != platform::TcpConnection::State::Connected) {
            // A connect the server never completes counts as a silent server.
            if (Now() - started_ >= kConnectSeconds) Finish(false);
            return;
        }
        // The request carries this end's address, which is read from the connected link.
        request_ = BuildRequest(server_, connection_.LocalAddress());
        sent_ = 0;
        phase_ = Phase::Sending;
    }
    if (phase_ == Phase::Sending) {
        const long n = connection_.Send(request_.data() + sent_, request_.size() - sent_);
        if (n < 0) {
            DebugTrace("Failure to send %d bytes on socket... code %d",
                       static_cast<int>(request_.size() - sent_), -1);
            Finish(false);
            return;
        }
        // A send may take only part: after 300 of 400 bytes, the next call sends 100 from offset
        // 300.
        sent_ += static_cast<std::size_t>(n);
        if (sent_ < request_.size()) {
            // started_ still dates from the connect, so 3 s cover both: a connect of 1.5 s leaves
            // 1.5 s for sending.
            if (Now() - started_ >= kReplyWaitSeconds) Finish(false);
            return;
        }
        DebugTrace("Public Game Data Sent in.");
        if (!waiting_) {
            Abandon();
            return;
        }
        started_ = Now();  // the reply wait starts once the request is out
        phase_ = Phase::AwaitingReply;
    }
    if (phase_ == Phase::AwaitingReply) {
        char reply[1023];
        const long n = connection_.Receive(reply, sizeof reply);
        // Any byte counts as a reply; its content is not looked at.
        if (n > 0) {
            Finish(true);
        } else if (n < 0 || Now() - started_ >= kReplyWaitSeconds) {
            Finish(false);
        }
    }
}

// Only waiting announcements touch the credits. From 3, three silent ones in a row give 2, 1, 0
// and turn posting off; a reply adds one, up to 3, and turns it on again.
void PublicGamePoster::Finish(bool replied) {
    if (waiting_) {
        if (replied) {
            if (credits_ < kMaxCredits) ++credits_;
            postingOff_ = false;
        } else if (--credits_ < 1) {
            postingOff_ = true;
        }
    }
    Abandon();
}

PublicGamePoster& GetPublicGamePoster() {
    static PublicGamePoster poster;
    return poster;
}

void PostPublicGame(const char* playerName, const char* mapId, std::uint16_t port, bool wait) {
    GetPublicGamePoster().Post(playerName, mapId, port, wait);
}

void PublicGameTick(float seconds) {
    GetPublicGamePoster().Tick(seconds);
}
