// The F-key taunts of a network game over a capture transport: the taunt named after the
// selected target's player goes out as the own ship's chat line, on a client and a host.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "input/Input.h"
#include "net/PlayerTable.h"
#include "ships/Taunts.h"
#include "tests/game/NetGameSupport.h"
#include "ui/ChatBox.h"
#include "ui/TargetMarkers.h"

namespace {

// The taunt of a slot as it should read for a name.
std::string Expected(int slot, const std::string& name) {
    std::string text = GetTaunt(slot);
    const std::size_t mark = text.find("%s");
    if (mark != std::string::npos) text.replace(mark, 2, name);
    return text.substr(0, 89);
}

class TauntChat : public NetGameFixture {
protected:
    void TearDown() override {
        TargetMarkers::Select(-1);
        NetGameFixture::TearDown();
    }
    void PressTaunt(int slot) {
        Input::OnKey(Input::KeyF1 + slot, true);
        Frame();
        Input::OnKey(Input::KeyF1 + slot, false);
        Frame();
    }
    std::vector<MsgChat> ChatTo(int peer) const {
        return SentTo<MsgChat>(peer, NetMessageType::Chat);
    }
};

TEST_F(TauntChat, GameInitReadsTheDataSetsTaunts) {
    std::ifstream file("taunts.txt");
    std::string first;
    ASSERT_TRUE(std::getline(file, first));
    EXPECT_EQ(GetTaunt(0), first);
}

TEST_F(TauntChat, AClientsFKeySendsTheTauntNamingItsTarget) {
    int host = -1;
    ASSERT_NO_FATAL_FAILURE(JoinAndLink(host));
    Receive(host, Encode(JoinAccept(1, {{100, 20, 30}, {0, 0, 1}, {0, 1, 0}})));
    Receive(host, Encode(HostInfo({{-50, 0, 10}, {1, 0, 0}, {0, 1, 0}})));
    Pump();
    ASSERT_EQ(game().localShip, 2);

    capture->sent.clear();
    TargetMarkers::Select(0);
    PressTaunt(0);
    auto chats = ChatTo(host);
    ASSERT_EQ(chats.size(), 1u);
    EXPECT_EQ(chats[0].senderSlot, 2);
    EXPECT_EQ(std::string(chats[0].text), Expected(0, "Hostess"));

    // No target: the taunt names nobody in particular.
    capture->sent.clear();
    TargetMarkers::Select(-1);
    PressTaunt(7);
    chats = ChatTo(host);
    ASSERT_EQ(chats.size(), 1u);
    EXPECT_EQ(std::string(chats[0].text), Expected(7, "skarnrunner"));
}

TEST_F(TauntChat, AHostsFKeyGoesToItsClientsAndItsChatBox) {
    ChatBox chat;
    game().chatBox = &chat;
    Host(false, 8);
    EnterPeer(0, "Alice");
    ASSERT_STREQ(GetPlayerTable().Name(1), "Alice");
    capture->sent.clear();
    TargetMarkers::Select(1);
    PressTaunt(2);
    const auto chats = ChatTo(0);
    ASSERT_EQ(chats.size(), 1u);
    EXPECT_EQ(chats[0].senderSlot, 0);
    EXPECT_EQ(std::string(chats[0].text), Expected(2, "Alice"));
    const int newest = chat.ViewPosition();  // scrolled to the newest line
    ASSERT_NE(chat.Line(newest), nullptr);
    EXPECT_EQ(std::string(chat.Line(newest)), Expected(2, "Alice"));
    EXPECT_EQ(chat.LineColour(newest), 0xffa0a0ffu);
    game().chatBox = nullptr;
}

TEST_F(TauntChat, OutsideANetworkGameTheFKeysSendNothing) {
    StartSkirmish(game(), 0);
    capture->sent.clear();
    for (int slot = 0; slot < kTauntCount; ++slot) PressTaunt(slot);
    EXPECT_TRUE(ChatTo(-1).empty());
}

}  // namespace
