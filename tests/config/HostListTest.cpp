/*
 * Tests the host elements under Network: access by index, adding, removing, and the choice of the
 * most recent host. The fixture keeps one config, which a test loads from text, changes, and then
 * examines through the accessors or through the marks in the saved file. Both views are needed
 * because several hosts may be marked at once and the first marked one is reported. Indexes count
 * host elements alone and pass over matchinghost.
 */
#include <string>

#include <gtest/gtest.h>

#include "ConfigDirectory.h"
#include "config/GameConfig.h"

namespace {

using Result = GameConfig::LoadResult;

class GameConfigHostList : public ConfigDirectory {
protected:
    // Wraps the given elements in a root and a Network, then loads them. It has to return void,
    // since ASSERT_EQ leaves the function with a plain return.
    void LoadNetwork(const std::string& hosts) {
        WriteText(GameConfig::FileName,
                  "<KRConfig><Network port=\"5012\">" + hosts + "</Network></KRConfig>");
        ASSERT_EQ(m_config.Load(), Result::Loaded);
    }

    // The mostrecent marks in order, as the file stores them ("t", "f", "-" for missing).
    std::string Marks() {
        // Saving first brings pending changes to disk, so the marks are taken from the text and
        // not from the accessors under test.
        EXPECT_TRUE(m_config.Save());
        const std::string text = ReadText(GameConfig::FileName);
        std::string marks;
        // The opening bracket in the search text keeps matchinghost out, which would otherwise
        // match on its last letters.
        for (std::size_t at = text.find("<host "); at != std::string::npos;
             at = text.find("<host ", at + 1)) {
            // Cutting at the first closing bracket keeps a mark in a later element from being
            // credited to this one.
            const std::size_t end = text.find('>', at);
            const std::string element = text.substr(at, end - at);
            if (element.find("mostrecent=\"true\"") != std::string::npos)
                marks += 't';
            else if (element.find("mostrecent=\"false\"") != std::string::npos)
                marks += 'f';
            else
                marks += '-';
        }
        return marks;
    }

    GameConfig m_config;
};

// Beta and gamma are both marked, which tells the first mark from the last. The matchinghost in
// between makes the host index differ from the child index.
const char* const ThreeHosts =
    "<host name=\"alpha\" port=\"6001\" mostrecent=\"false\"/>"
    "<matchinghost name=\"m\"/>"
    "<host name=\"beta\" port=\"6002\" mostrecent=\"true\"/>"
    "<host name=\"gamma\" mostrecent=\"true\"/>";

}  // namespace

TEST_F(GameConfigHostList, ReadsInDocumentOrder) {
    LoadNetwork(ThreeHosts);
    EXPECT_EQ(m_config.GetHostCount(), 3);
    EXPECT_STREQ(m_config.GetHostName(0), "alpha");
    EXPECT_STREQ(m_config.GetHostName(2), "gamma");
    // Out of range on either side, a name is null, while a port is 0, the same answer as for a
    // host without a port.
    EXPECT_EQ(m_config.GetHostName(3), nullptr);
    EXPECT_EQ(m_config.GetHostName(-1), nullptr);
    EXPECT_EQ(m_config.GetHostPort(1), 6002);
    EXPECT_EQ(m_config.GetHostPort(2), 0);  // no port attribute
    EXPECT_EQ(m_config.GetHostPort(3), 0);
    EXPECT_EQ(m_config.GetMostRecentHostIndex(), 1);
}

TEST_F(GameConfigHostList, AddHostMarksOnlyTheFirstOfAnEmptyList) {
    LoadNetwork("");
    EXPECT_EQ(m_config.GetMostRecentHostIndex(), -1);
    m_config.AddHost("10.0.0.1", 5012);
    m_config.AddHost("server.example", 6000);
    EXPECT_EQ(m_config.GetHostCount(), 2);
    EXPECT_EQ(m_config.GetMostRecentHostIndex(), 0);
    EXPECT_STREQ(m_config.GetHostName(1), "server.example");
    EXPECT_EQ(m_config.GetHostPort(1), 6000);
    ASSERT_TRUE(m_config.Save());
    EXPECT_NE(ReadText(GameConfig::FileName)
                  .find("<host name=\"server.example\" port=\"6000\" mostrecent=\"false\" "
                        "fromserver=\"\" />"),
              std::string::npos);
}

// The list is swept from the front: hosts before the chosen one are set to false, the chosen one
// to true, and the sweep ends there. Choosing 0 turns "ftt" into "ttt", and choosing 2 then gives
// "fft". An index that matches no host clears every mark.
TEST_F(GameConfigHostList, SetMostRecentStopsAtTheChosenHost) {
    LoadNetwork(ThreeHosts);
    m_config.SetMostRecentHost(0);
    EXPECT_EQ(m_config.GetMostRecentHostIndex(), 0);
    EXPECT_EQ(Marks(), "ttt");  // the hosts after the chosen one keep their marks

    m_config.SetMostRecentHost(2);
    EXPECT_EQ(m_config.GetMostRecentHostIndex(), 2);
    EXPECT_EQ(Marks(), "fft");

    m_config.SetMostRecentHost(3);  // past the end: no host is the most recent
    EXPECT_EQ(m_config.GetMostRecentHostIndex(), -1);
    EXPECT_EQ(Marks(), "fff");

    m_config.SetMostRecentHost(1);
    m_config.SetMostRecentHost(-1);
    EXPECT_EQ(m_config.GetMostRecentHostIndex(), -1);
}

// Removing beta leaves alpha unmarked and gamma marked. Since beta was the reported host, the new
// first one, alpha, is marked as well, which gives "tt" and index 0.
TEST_F(GameConfigHostList, RemovingTheMostRecentHostMarksTheNewFirst) {
    LoadNetwork(ThreeHosts);
    m_config.RemoveHost(1);
    EXPECT_EQ(m_config.GetHostCount(), 2);
    EXPECT_STREQ(m_config.GetHostName(1), "gamma");
    EXPECT_EQ(m_config.GetMostRecentHostIndex(), 0);
    EXPECT_EQ(Marks(), "tt");
}

// The mark belongs to the element, so beta stays the most recent host while its index moves from 1
// to 0.
TEST_F(GameConfigHostList, RemovingAnotherHostKeepsTheMark) {
    LoadNetwork(ThreeHosts);
    m_config.RemoveHost(0);
    EXPECT_EQ(m_config.GetMostRecentHostIndex(), 0);
    EXPECT_STREQ(m_config.GetHostName(0), "beta");
    EXPECT_EQ(Marks(), "tt");
}

// A removal that finds no host is not a change, so Save leaves the compact input text as it was.
TEST_F(GameConfigHostList, RemovingPastTheEndChangesNothing) {
    LoadNetwork(ThreeHosts);
    const std::string before = ReadText(GameConfig::FileName);
    m_config.RemoveHost(3);
    m_config.RemoveHost(-1);
    EXPECT_EQ(m_config.GetHostCount(), 3);
    ASSERT_TRUE(m_config.Save());
    EXPECT_EQ(ReadText(GameConfig::FileName), before);
}

TEST_F(GameConfigHostList, LauncherRebuildOfTheList) {
    // What the network dialog does on OK: remove all from the last, add the lines, mark
    // the selected one.
    LoadNetwork(ThreeHosts);
    // Going from the last to the first keeps the remaining indexes valid while the list shrinks.
    for (int i = m_config.GetHostCount() - 1; i >= 0; --i) m_config.RemoveHost(i);
    EXPECT_EQ(m_config.GetHostCount(), 0);
    m_config.AddHost("one", 7001);
    m_config.AddHost("two", 7002);
    // The first host added to the empty list was marked automatically, so the choice of 1 has to
    // clear that mark: "tf" becomes "ft".
    m_config.SetMostRecentHost(1);
    EXPECT_EQ(Marks(), "ft");
    ASSERT_TRUE(m_config.Save());
    const std::string saved = ReadText(GameConfig::FileName);
    EXPECT_NE(saved.find("<matchinghost name=\"m\" />"), std::string::npos);
}

TEST_F(GameConfigHostList, NetworkElementIsCreatedWhenMissing) {
    WriteText(GameConfig::FileName, "<KRConfig/>");
    ASSERT_EQ(m_config.Load(), Result::Loaded);
    EXPECT_EQ(m_config.GetHostCount(), 0);
    m_config.AddHost("solo", 5012);
    EXPECT_EQ(m_config.GetMostRecentHostIndex(), 0);
    EXPECT_EQ(m_config.GetHostCount(), 1);
}

// The name holds the five characters that XML escapes, and must come back unchanged. A null name
// is accepted and stored as an empty one.
TEST_F(GameConfigHostList, NamesWithMarkupCharactersRoundTrip) {
    LoadNetwork("");
    const char* name = "a\"b<c>&d'e";
    m_config.AddHost(name, 5012);
    m_config.AddHost(nullptr, 1);
    ASSERT_TRUE(m_config.Save());
    GameConfig again;
    ASSERT_EQ(again.Load(), Result::Loaded);
    EXPECT_STREQ(again.GetHostName(0), name);
    EXPECT_STREQ(again.GetHostName(1), "");
    EXPECT_EQ(again.GetHostPort(1), 1);
}
