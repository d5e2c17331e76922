/*
 * Runs a PublicGamePoster against a real TCP listener on the loopback address and checks the HTTP
 * requests it sends and how replies, silence and failures change its credits. Each test names the
 * server in an environment variable, builds a poster, posts, and then ticks it until the
 * announcement is over. The listener works on its own thread and shares its request list with the
 * test thread under a mutex. The poster's timing follows a test clock, but the sockets need real
 * time, so the waiting loops also sleep.
 */
#include "net/PublicGame.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/Version.h"
#include "platform/clock/TestClock.h"

namespace {

// A match server stand-in on 127.0.0.1: it records every request's bytes up to the blank
// line and answers each (or stays silent).
class MatchStandIn {
public:
    explicit MatchStandIn(bool answer) : answer_(answer) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed port lets the system choose a free one, which getsockname then reads back; a
        // fixed port could clash with another process.
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&at), sizeof at);
        socklen_t len = sizeof at;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &len);
        port_ = ntohs(at.sin_port);
        ::listen(listener_, 8);
        // Started in the body, not the initializer list: Serve uses members declared after
        // thread_, and by now they are all constructed. The socket is already listening, so a
        // client can connect before the first poll.
        thread_ = std::thread([this] { Serve(); });
    }
    ~MatchStandIn() {
        // The order matters: the flag ends Serve, the join waits for it, and only then are the
        // sockets closed that the thread was using.
        stopping_ = true;
        thread_.join();
        for (int c : open_) ::close(c);
        ::close(listener_);
    }
    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
    // Returns a copy made under the lock, so the caller can look through it while the thread adds
    // more.
    std::vector<std::string> Requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    void SetAnswer(bool on) { answer_ = on; }

private:
    void Serve() {
        while (!stopping_) {
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms limit makes the loop look at stopping_ regularly; a plain blocking accept
            // could keep the destructor's join waiting forever.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int c = ::accept(listener_, nullptr, nullptr);
            if (c < 0) continue;
            std::string request;
            char buffer[512];
            // A request may arrive in several pieces. The whole text is searched each time, so a
            // blank line split between two reads is still found. If the client closes early, what
            // came so far is recorded.
            while (request.find("\r\n\r\n") == std::string::npos && !stopping_) {
                pollfd q{c, POLLIN, 0};
                if (::poll(&q, 1, 20) <= 0) continue;
                const ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            {
                // Recorded before the reply goes out, so once the poster has its answer the
                // request is already in the list.
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back(request);
            }
            if (answer_) {
                // The length sent leaves out the terminating zero, and MSG_NOSIGNAL keeps a client
                // that has already closed from killing the test process with SIGPIPE.
                const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
                ::send(c, reply, sizeof reply - 1, MSG_NOSIGNAL);
                ::close(c);
            } else {
                // Kept open until the destructor, since closing it would show the client an ended
                // connection rather than silence.
                open_.push_back(c);  // accepted, never answered
            }
        }
    }

    int listener_ = -1;
    int port_ = 0;
    // Set by the test thread while Serve reads it. Serve looks at it after recording a request, so
    // a change affects later connections but not those already held open.
    std::atomic<bool> answer_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::vector<int> open_;
};

PublicGameFields Fields() {
    PublicGameFields f;
    // The space is deliberate: the request must carry it as an underscore, Two_Words.
    f.playerName = "Two Words";
    f.teamGame = false;
    f.humanPlayers = 2;
    f.maxPlayers = 8;
    return f;
}

class PublicGame : public ::testing::Test {
protected:
    void Point(const std::string& host) { ::setenv("KORVANE_MATCH_SERVER", host.c_str(), 1); }
    // The environment belongs to the whole process, so a value left behind would reach later
    // tests.
    void TearDown() override { ::unsetenv("KORVANE_MATCH_SERVER"); }

    // Ticks (real time passing too, for the sockets) until the announcement is done or the
    // test clock has run the given seconds.
    void Settle(PublicGamePoster& poster, double clockSeconds = 0.0) {
        // At most 400 rounds of 5 ms, so a stuck announcement ends the wait after about two
        // seconds. With clockSeconds at 3.5 the test clock moves 0.035 s a round. Tick gets 0,
        // which drives the announcement without adding to the repeat counter.
        for (int i = 0; i < 400 && poster.InFlight(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (clockSeconds > 0.0) clock.AdvanceSeconds(clockSeconds / 100.0);
            poster.Tick(0.0f);
        }
    }
    // Waits for the stand-in to have recorded a number of requests.
    static bool HasRequests(MatchStandIn& server, size_t count) {
        for (int i = 0; i < 400; ++i) {
            if (server.Requests().size() >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    platform::TestClock clock;
};

TEST_F(PublicGame, TheRequestNamesTheGameAndTheServerAnswers) {
    MatchStandIn server(true);
    Point(server.Host());
    PublicGamePoster poster(&clock);
    poster.SetFieldsSource(Fields);
    // The null player name makes the poster take the one from Fields.
    poster.Post(nullptr, "Space_Station", 6001, true);
    Settle(poster);
    ASSERT_TRUE(HasRequests(server, 1));
    const std::string expected = "GET http://" + server.Host() +
                                 "/cgi-bin/kr_publicgame.py?playername=Two_Words&hostaddr=127.0.0.1"
                                 "&mapid=Space_Station&port=6001&gametype=ffa&num_players=2"
                                 "&max_players=8&version=" +
                                 std::string(GetVersionString()) +
                                 " HTTP/1.1\r\nHost: " + server.Host() +
                                 "\r\nConnection: close\r\n\r\n";
    EXPECT_EQ(server.Requests()[0], expected);
    EXPECT_EQ(poster.Credits(), 3);
    EXPECT_FALSE(poster.PostingOff());

    // A name with markup is encoded, never able to add fields of its own.
    poster.Post("a&b=c d", nullptr, 6001, true);
    Settle(poster);
    ASSERT_TRUE(HasRequests(server, 2));
    // The ampersand becomes %26, the equals sign %3D and the space an underscore. The null map
    // passed to this Post leaves the earlier Space_Station in place.
    EXPECT_NE(server.Requests()[1].find("playername=a%26b%3Dc_d&hostaddr="), std::string::npos);
    EXPECT_NE(server.Requests()[1].find("&mapid=Space_Station&"), std::string::npos);
}

TEST_F(PublicGame, AServerNameIsLookedUpInTheBackgroundOnce) {
    MatchStandIn server(true);
    const std::string port = server.Host().substr(10);
    Point("localhost:" + port);
    PublicGamePoster poster(&clock);
    poster.SetFieldsSource(Fields);
    poster.Post(nullptr, "x", 5012, true);
    Settle(poster);
    ASSERT_TRUE(HasRequests(server, 1));
    EXPECT_NE(server.Requests()[0].find("\r\nHost: localhost:" + port + "\r\n"), std::string::npos);
    EXPECT_EQ(poster.Credits(), 3);
    // The next announcement reuses the address it found.
    poster.Post(nullptr, nullptr, 5012, false);
    Settle(poster);
    EXPECT_TRUE(HasRequests(server, 2));
}

TEST_F(PublicGame, TheTickRepeatsAfterFiftyNineSeconds) {
    MatchStandIn server(true);
    Point(server.Host());
    PublicGamePoster poster(&clock);
    poster.SetFieldsSource(Fields);
    // The counter starts above the 59-second limit. Post has to set it back to 0, or the 59-second
    // tick below would bring it to 119 and announce at once.
    EXPECT_EQ(poster.TickCounter(), 60.0f);
    poster.Post(nullptr, "x", 5012, true);
    Settle(poster);
    ASSERT_TRUE(HasRequests(server, 1));
    poster.Tick(59.0f);  // exactly 59: nothing yet
    EXPECT_FALSE(poster.InFlight());
    poster.Tick(0.001f);
    Settle(poster);
    ASSERT_TRUE(HasRequests(server, 2));
    EXPECT_EQ(poster.TickCounter(), 0.0f);
    EXPECT_EQ(poster.Credits(), 3);  // a tick-driven announcement never counts a reply
}

TEST_F(PublicGame, TheFrameLoopsTicksRepeatFiftyNineSecondsAfterTheAnnouncement) {
    MatchStandIn server(true);
    Point(server.Host());
    PublicGamePoster poster(&clock);
    poster.SetFieldsSource(Fields);
    // Time that went by before the announcement (the frame that started hosting) counts
    // for nothing.
    clock.AdvanceSeconds(0.5);
    poster.Post(nullptr, "x", 5012, true);
    Settle(poster);
    ASSERT_TRUE(HasRequests(server, 1));
    // 30 and 29 add up to exactly 59, which is not yet over the limit. Were the earlier half
    // second counted, the sum would be 59.5 and the second tick would announce.
    clock.AdvanceSeconds(30.0);
    poster.TickOnClock();
    clock.AdvanceSeconds(29.0);
    poster.TickOnClock();  // 59 s on: nothing yet
    EXPECT_FALSE(poster.InFlight());
    EXPECT_EQ(poster.TickCounter(), 59.0f);
    clock.AdvanceSeconds(0.01);
    poster.TickOnClock();
    Settle(poster);
    ASSERT_TRUE(HasRequests(server, 2));
    EXPECT_EQ(poster.TickCounter(), 0.0f);
}

TEST_F(PublicGame, SilentServersRunTheCreditsDownAndAReplyRestoresPosting) {
    MatchStandIn server(false);
    Point(server.Host());
    PublicGamePoster poster(&clock);
    poster.SetFieldsSource(Fields);
    for (int i = 0; i < 3; ++i) {
        poster.Post(nullptr, "x", 5012, true);
        // Moving the test clock lets the poster's time limit run out without waiting that long in
        // real time.
        Settle(poster, 3.5);
        EXPECT_FALSE(poster.InFlight());
    }
    EXPECT_EQ(poster.Credits(), 0);
    EXPECT_TRUE(poster.PostingOff());
    ASSERT_TRUE(HasRequests(server, 3));
    // Tick-driven announcements now send nothing.
    poster.Tick(60.0f);
    EXPECT_FALSE(poster.InFlight());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(server.Requests().size(), 3u);
    // A waiting announcement is still tried, and a reply switches posting on again.
    server.SetAnswer(true);
    poster.Post(nullptr, "x", 5012, true);
    Settle(poster);
    EXPECT_FALSE(poster.PostingOff());
    // One reply adds one credit, from 0 to 1, and does not restore the full 3.
    EXPECT_EQ(poster.Credits(), 1);
}

TEST_F(PublicGame, AMissingServerOrNameSwitchesPostingOffWithoutWaiting) {
    int closedPort = 0;
    {
        MatchStandIn gone(true);
        closedPort = std::stoi(gone.Host().substr(10));
    }
    // Three ways to fail: a refused connection, a name under the reserved .invalid domain that
    // cannot resolve, and text that is no host name.
    const std::string hosts[] = {"127.0.0.1:" + std::to_string(closedPort), "nonexistent.invalid",
                                 "bad host name"};
    for (const std::string& host : hosts) {
        Point(host);
        // A new poster for each host, since one already switched off would pass the checks
        // whatever the next host did.
        PublicGamePoster poster(&clock);
        poster.SetFieldsSource(Fields);
        const auto start = std::chrono::steady_clock::now();
        poster.Post(nullptr, "x", 5012, true);
        // The test clock stands still here, so a time limit measured on it cannot end the
        // announcement; the failure itself has to.
        Settle(poster);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << host;
        EXPECT_TRUE(poster.PostingOff()) << host;
        EXPECT_FALSE(poster.InFlight()) << host;
    }
}

}  // namespace
