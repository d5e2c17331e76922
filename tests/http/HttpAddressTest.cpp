/*
 * Checks how address text is split into scheme, host, port and path, and which texts are refused,
 * without opening a connection. Accepted and refused texts sit in tables, and each table check
 * prints the text it failed on. The port, host name and percent-encoding helpers are called
 * directly as well.
 */
#include <gtest/gtest.h>

#include "platform/http/HttpAddress.h"
#include "platform/http/HttpClient.h"

TEST(HttpAddressTest, ParsesHttpAndHttpsAddressesAndSchemeLessOnesAsHttp) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        int port;
        const char* path;
    };
    const Case cases[] = {
        {"http://update.example.net/cgi-bin/a.py?version=1", "http", "update.example.net", 0,
         "/cgi-bin/a.py?version=1"},
        {"HTTPS://Host.example:8443/x", "https", "Host.example", 8443, "/x"},
        {"files.example.net/patch.bin", "http", "files.example.net", 0, "/patch.bin"},
        {"127.0.0.1:8000/a/b", "http", "127.0.0.1", 8000, "/a/b"},
        {"example.net", "http", "example.net", 0, "/"},
    };
    for (const Case& c : cases) {
        const auto address = platform::ParseHttpAddress(c.text);
        // ASSERT stops the test here on an empty result, because the checks below dereference it.
        ASSERT_TRUE(address) << c.text;
        EXPECT_EQ(address->scheme, c.scheme) << c.text;
        EXPECT_EQ(address->host, c.host) << c.text;
        EXPECT_EQ(address->port, c.port) << c.text;
        EXPECT_EQ(address->path, c.path) << c.text;
    }
    EXPECT_EQ(platform::ParseHttpAddress("127.0.0.1:8000/a")->Text(), "http://127.0.0.1:8000/a");
    // With no port in the text, HostAndPort leaves it out instead of writing "h:0".
    EXPECT_EQ(platform::ParseHttpAddress("https://h/x")->HostAndPort(), "h");
}

TEST(HttpAddressTest, RefusesOtherSchemesAndMalformedHosts) {
    for (const char* text :
         {"file:///etc/passwd", "ftp://example.net/x", "file:/etc/passwd", "gopher:x",
          "javascript:alert(1)", "http://user@example.net/", "http://-x/", "http://:80/",
          "http://host:0/", "http://host:65536/", "http://host:8x/", "http://ho st/",
          "http://host/a b", "http://host/\n", "", "http:///path", "http://exa_mple.net/"}) {
        EXPECT_FALSE(platform::ParseHttpAddress(text)) << text;
    }
}

TEST(HttpAddressTest, PortsAndHostNames) {
    EXPECT_EQ(platform::ParsePort("1"), 1);
    EXPECT_EQ(platform::ParsePort("65535"), 65535);
    for (const char* text : {"", "0", "65536", "-1", "+5", "12a", "999999", " 80"})
        EXPECT_FALSE(platform::ParsePort(text)) << text;
    EXPECT_TRUE(platform::IsHostName("1.2.3.4"));
    EXPECT_TRUE(platform::IsHostName("a-b.example"));
    for (const char* text : {"", "-server", "a b", "a;b", "a/b", "a:1"})
        EXPECT_FALSE(platform::IsHostName(text)) << text;
}

TEST(HttpAddressTest, PercentEncodingKeepsOnlyUnreservedBytes) {
    EXPECT_EQ(platform::PercentEncode("1.00.30"), "1.00.30");
    // Where char is signed, 0xff is negative, so this also checks that a high byte still becomes
    // two hex digits.
    EXPECT_EQ(platform::PercentEncode("a b&c=d/\xff~_-"), "a%20b%26c%3Dd%2F%FF~_-");
}
