/*
 * Drives platform::HttpGet and HttpGetText against StandInServer objects on the loopback interface
 * and checks the error, status and bytes that come back. Each test gives its server a route that
 * builds the answer, then fetches through Get, which gathers the body pieces in a Received. The
 * route runs on the server's threads, so whatever it captures by reference has to outlive the
 * server. Failure cases check the exact HttpError, so two kinds of failure can't be mistaken for
 * each other.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StandInServer.h"
#include "platform/http/HttpClient.h"

namespace {

// Short time-outs, so the slow cases fail quickly.
platform::HttpLimits QuickLimits() {
    // Fields not set here keep the defaults of HttpLimits. The ceiling is 65536 bytes, and test
    // bodies meant to succeed or to time out stay below it.
    platform::HttpLimits limits;
    limits.connectTimeoutMs = 2000;
    limits.lowSpeedBytes = 100;
    limits.lowSpeedSeconds = 1;
    limits.maxBytes = 64 * 1024;
    return limits;
}

// The letters a to z repeat, so byte i depends on its position. A lost piece of 1024 bytes would
// shift the rest by 10 letters (1024 % 26) and fail a comparison of the body.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

// The size of each piece is kept apart from the joined body, since the body alone can't show how
// it was cut up.
struct Received {
    std::string body;
    std::vector<std::size_t> pieces;
};

platform::HttpResult Get(const std::string& url, Received& received,
                         const platform::HttpLimits& limits = QuickLimits()) {
    // Pieces are appended, so a Received used for two calls holds the bytes of both. Returning
    // true lets the transfer go on; false would end it with Aborted.
    return platform::HttpGet(url, limits, [&](std::string_view piece) {
        received.body.append(piece);
        received.pieces.push_back(piece.size());
        return true;
    });
}

}  // namespace

TEST(HttpClientTest, A2xxBodyArrivesWholeInPiecesOfAtMost1024Bytes) {
    // Declared before the server, whose route reads it by reference from a connection thread. The
    // server's destructor joins those threads before this string goes away.
    const std::string body = Pattern(5000);
    StandInServer server([&](const std::string&) {
        StandInAnswer answer = StandInAnswer::Ok(body);
        // Sent in odd sizes, so the pieces do not simply follow the server's writes.
        answer.pieceBytes = 1500;
        answer.pauseMs = 5;
        return answer;
    });
    Received received;
    const platform::HttpResult result = Get(server.Url("/cgi-bin/x.py?version=1.00.30"), received);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.bytes, body.size());
    EXPECT_EQ(received.body, body);
    for (std::size_t piece : received.pieces) EXPECT_LE(piece, platform::HttpPieceSize);
    // Exactly one request was made, and the query went out as part of the target.
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/cgi-bin/x.py?version=1.00.30"});
}

TEST(HttpClientTest, OnlyA2xxAnswerCountsAndOtherBodiesNeverArrive) {
    // The 301 carries no Location header, so there is nowhere to go and it counts as a Status
    // error, not a Redirect one.
    for (const int status : {403, 404, 500, 301}) {
        StandInServer server([&](const std::string&) {
            return StandInAnswer::Status(status, "<html>error page</html>");
        });
        Received received;
        const platform::HttpResult result = Get(server.Url("/f"), received);
        EXPECT_EQ(result.error, platform::HttpError::Status) << status;
        EXPECT_EQ(result.status, status);
        EXPECT_TRUE(received.body.empty()) << status;
    }
    // An empty 204 is a success with no body.
    StandInServer empty([](const std::string&) { return StandInAnswer::Status(204, ""); });
    Received received;
    EXPECT_TRUE(Get(empty.Url("/"), received).ok());
}

TEST(HttpClientTest, RedirectsAreFollowedOverHttpOnlyAndAtMostFiveTimes) {
    StandInServer server([](const std::string& target) {
        // /hop/N redirects to /hop/N-1; /hop/0 answers.
        if (target.rfind("/hop/", 0) == 0) {
            // substr(5) skips "/hop/", so "/hop/5" gives 5 and redirects to "/hop/4".
            const int left = std::stoi(target.substr(5));
            if (left == 0) return StandInAnswer::Ok("arrived");
            return StandInAnswer::Redirect("/hop/" + std::to_string(left - 1));
        }
        if (target == "/to-file") return StandInAnswer::Redirect("file:///etc/passwd");
        if (target == "/to-ftp") return StandInAnswer::Redirect("ftp://127.0.0.1/x");
        if (target == "/to-gopher") return StandInAnswer::Redirect("gopher://127.0.0.1/x");
        return StandInAnswer::Status(404, "");
    });
    // Five redirects lead from /hop/5 to /hop/0, which is just within the limit.
    Received five;
    ASSERT_TRUE(Get(server.Url("/hop/5"), five).ok());
    EXPECT_EQ(five.body, "arrived");

    // /hop/6 needs a sixth redirect, so the fetch fails before /hop/0 can answer.
    Received six;
    EXPECT_EQ(Get(server.Url("/hop/6"), six).error, platform::HttpError::Redirect);
    EXPECT_TRUE(six.body.empty());

    // The scheme rule holds for redirect targets too, not just for the address the caller passes.
    for (const char* target : {"/to-file", "/to-ftp", "/to-gopher"}) {
        Received received;
        const platform::HttpResult result = Get(server.Url(target), received);
        EXPECT_EQ(result.error, platform::HttpError::Redirect) << target << " " << result.message;
        EXPECT_TRUE(received.body.empty()) << target;
    }
    // Only the hops themselves were asked for; nothing was fetched elsewhere.
    for (const std::string& request : server.Requests())
        EXPECT_TRUE(request.rfind("/hop/", 0) == 0 || request.rfind("/to-", 0) == 0) << request;
}

TEST(HttpClientTest, OtherSchemesAreNeverRequested) {
    Received received;
    // The last address has no scheme. ParseHttpAddress reads such text as http, but HttpGet wants
    // the scheme spelled out.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "127.0.0.1/x"})
        EXPECT_EQ(Get(url, received).error, platform::HttpError::BadAddress) << url;
    EXPECT_TRUE(received.body.empty());
}

TEST(HttpClientTest, BrokenAndOversizedAnswersFail) {
    struct Case {
        const char* name;
        StandInAnswer answer;
        platform::HttpError error;
    };
    // The head promises 5000 bytes, but only 3000 are sent before the connection closes.
    StandInAnswer cutShort = StandInAnswer::Ok(Pattern(3000));
    cutShort.head = "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\nConnection: close\r\n\r\n";
    // Only 100 bytes are sent, so TooLarge can come only from the declared length, before the
    // ceiling is reached by counting.
    StandInAnswer hugeDeclared = StandInAnswer::Ok(Pattern(100));
    hugeDeclared.head = "HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n";
    // Without a Content-Length the client has to count what arrives: 204800 bytes are on offer
    // against a ceiling of 65536.
    StandInAnswer hugeUndeclared;
    hugeUndeclared.head = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
    hugeUndeclared.body = Pattern(200 * 1024);
    const Case cases[] = {
        {"cut short of its Content-Length", cutShort, platform::HttpError::Transfer},
        {"declared past the ceiling", hugeDeclared, platform::HttpError::TooLarge},
        {"past the ceiling without a length", hugeUndeclared, platform::HttpError::TooLarge},
    };
    for (const Case& c : cases) {
        StandInServer server([&](const std::string&) { return c.answer; });
        Received received;
        const platform::HttpResult result = Get(server.Url("/"), received);
        EXPECT_EQ(result.error, c.error) << c.name << ": " << result.message;
        // Some of the body may arrive before the failure, but never more than the ceiling.
        EXPECT_LE(received.body.size(), QuickLimits().maxBytes) << c.name;
    }
}

TEST(HttpClientTest, StalledTricklingAndSilentServersTimeOut) {
    // Content-Length stays 4000 while the body shrinks to 100 bytes, so the client waits for 3900
    // that don't come.
    StandInAnswer stalled = StandInAnswer::Ok(Pattern(4000));
    stalled.body.resize(100);
    stalled.holdOpen = true;
    // 10 bytes every 200 ms is about 50 bytes a second, under the limit of 100. Sent to the end,
    // this body would take about 80 seconds.
    StandInAnswer trickle = StandInAnswer::Ok(Pattern(4000));
    trickle.pieceBytes = 10;
    trickle.pauseMs = 200;
    StandInAnswer silent;
    silent.silent = true;
    for (const StandInAnswer& answer : {stalled, trickle, silent}) {
        StandInServer server([&](const std::string&) { return answer; });
        Received received;
        const auto started = std::chrono::steady_clock::now();
        const platform::HttpResult result = Get(server.Url("/"), received);
        EXPECT_EQ(result.error, platform::HttpError::Timeout) << result.message;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    }
    // The total time-out bounds even an answer fast enough for the speed check.
    StandInServer slow([](const std::string&) {
        // 60 pieces, 50 ms apart, take about 3 seconds at some 20000 bytes a second, so only the
        // total time-out of 500 ms can end the transfer.
        StandInAnswer answer = StandInAnswer::Ok(Pattern(60000));
        answer.pieceBytes = 1000;
        answer.pauseMs = 50;
        return answer;
    });
    platform::HttpLimits limits = QuickLimits();
    limits.totalTimeoutMs = 500;
    Received received;
    EXPECT_EQ(Get(slow.Url("/"), received, limits).error, platform::HttpError::Timeout);
}

TEST(HttpClientTest, ARefusedConnectionAndAStoppingReceiverFail) {
    int port = 0;
    {
        // The server is destroyed at the end of this block, which leaves a port number that nobody
        // listens on.
        StandInServer gone([](const std::string&) { return StandInAnswer::Ok(""); });
        port = gone.Port();
    }
    Received received;
    EXPECT_EQ(Get("http://127.0.0.1:" + std::to_string(port) + "/", received).error,
              platform::HttpError::Connect);

    StandInServer server([](const std::string&) { return StandInAnswer::Ok(Pattern(4096)); });
    // The 4096 bytes need at least four pieces, so a count of 1 shows that no piece follows a
    // refusal.
    std::size_t calls = 0;
    const platform::HttpResult stopped =
        platform::HttpGet(server.Url("/"), QuickLimits(), [&](std::string_view) {
            ++calls;
            return false;
        });
    EXPECT_EQ(stopped.error, platform::HttpError::Aborted);
    EXPECT_EQ(calls, 1u);

    // The old text shows that a failed HttpGetText empties the string: the 4096 bytes pass the
    // ceiling of 100 and nothing partial or stale is left.
    std::string body = "stale";
    EXPECT_FALSE(platform::HttpGetText(
                     server.Url("/"),
                     [] {
                         platform::HttpLimits limits = QuickLimits();
                         limits.maxBytes = 100;
                         return limits;
                     }(),
                     body)
                     .ok());
    EXPECT_TRUE(body.empty());
}
