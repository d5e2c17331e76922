/*
 * Checks how music/music.txt becomes a list of song paths. Each test works in a folder of its own,
 * writes the file, calls Read and looks at Loaded, Count and Song. The list object keeps its state
 * between Read calls: a missing file leaves it open to another try, and a list once loaded stays
 * as it is.
 */
#include "sound/MusicList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/FileBytes.h"
#include "tests/support/ScopedWorkDir.h"

namespace {

std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "song" + std::to_string(i) + ".ogg\n";
    return text;
}

// A null first marks the row whose expected path is built in the loop; its last is not read.
struct ListCase {
    const char* what;
    std::string text;
    int count;
    const char* first;
    const char* last;
};

TEST(MusicListTest, ReadsTheListByItsLineRules) {
    const std::string longName(100, 'n');
    const ListCase cases[] = {
        {"plain", "title.ogg\nbattle1.ogg\n", 2, "music\\\\title.ogg", "music\\\\battle1.ogg"},
        {"forty lines keep 32", Lines(40), 32, "music\\\\song0.ogg", "music\\\\song31.ogg"},
        {"a short line ends it", "a.ogg\nb.ogg\nab\nc.ogg\nd.ogg\n", 2, "music\\\\a.ogg",
         "music\\\\b.ogg"},
        {"a blank line ends it", "a.ogg\n\nc.ogg\n", 1, "music\\\\a.ogg", "music\\\\a.ogg"},
        {"crlf", "a.ogg\r\nb.ogg\r\nab\r\nc.ogg\r\n", 2, "music\\\\a.ogg", "music\\\\b.ogg"},
        {"last line without an end", "a.ogg\nb.ogg", 2, "music\\\\a.ogg", "music\\\\b.ogg"},
        {"a stray cr cuts the name", "a.ogg\rjunk\n", 1, "music\\\\a.ogg", "music\\\\a.ogg"},
        {"long names are cut to 63", longName + "\n", 1, nullptr, nullptr},
        {"empty file", "", 0, "", ""},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedWorkDir folder("music");
        std::filesystem::create_directory("music");
        WriteBytes("music/music.txt", c.text);
        MusicList list;
        list.Read();
        // An empty file still counts as loaded, with no songs; only a missing one does not.
        EXPECT_TRUE(list.Loaded());
        ASSERT_EQ(list.Count(), c.count);
        if (c.first != nullptr) {
            EXPECT_STREQ(list.Song(0), c.first);
            // With no songs, count - 1 would be -1, so the index is held at 0, where Song gives
            // the expected empty string.
            EXPECT_STREQ(list.Song(c.count - 1 < 0 ? 0 : c.count - 1), c.last);
        } else {
            // The cut applies to the whole path: "music" and two backslashes take 7 characters,
            // which leaves 56 of the 100 letters.
            EXPECT_EQ(std::string(list.Song(0)), ("music\\\\" + longName).substr(0, 63));
        }
        EXPECT_STREQ(list.Song(c.count), "");
        EXPECT_STREQ(list.Song(-1), "");
    }
}

TEST(MusicListTest, AMissingListIsLookedForAgainAndALoadedOneIsKept) {
    ScopedWorkDir folder("music");
    MusicList list;
    list.Read();
    EXPECT_FALSE(list.Loaded());
    EXPECT_EQ(list.Count(), 0);

    // The game names the file with a backslash and in any case.
    std::filesystem::create_directory("Music");
    WriteBytes("Music/MUSIC.TXT", "title.ogg\n");
    list.Read();
    ASSERT_TRUE(list.Loaded());
    EXPECT_EQ(list.Count(), 1);

    // The file now has two lines, so a count still at 1 shows that Read did not load it again.
    WriteBytes("Music/MUSIC.TXT", "one.ogg\ntwo.ogg\n");
    list.Read();
    EXPECT_EQ(list.Count(), 1);
}

}  // namespace
