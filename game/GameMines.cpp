// The host's mine records for the clients, and a client's handling of them.
#include "game/Game.h"
#include "net/NetMessages.h"
#include "net/NetSession.h"
#include "ships/Mine.h"

namespace {

// Shared by launch and update, so both carry the same fields. The tag is narrowed to 16 bits for
// the record.
NetMineRecord RecordOf(const Mine& mine) {
    NetMineRecord r;
    r.position = mine.position;
    r.velocity = mine.velocity;
    r.netTag = static_cast<std::int16_t>(mine.netTag);
    return r;
}

}  // namespace

// Does nothing off the host or for an index without a mine. Owner and team travel only with the
// launch; later updates leave them out.
void Game::SendMineLaunched(int mine) {
    const Mine* m = GetMine(mine);
    if (!m || mode != GameModeHost) return;
    Net().BroadcastMineLaunched(mine, m->owner, m->team, RecordOf(*m));
}

void Game::SendMineUpdate(int mine, bool explode) {
    const Mine* m = GetMine(mine);
    if (!m || mode != GameModeHost) return;
    Net().BroadcastMineUpdate(mine, RecordOf(*m), explode);
}

void Game::ApplyMineEvent(const MsgMineEvent& m) {
    Mine* mine = GetMine(m.mine);
    if (!mine) return;
    if (m.event == kMineLaunched) {
        mine->LaunchAt(m.owner, m.ownerTeam, m.record.position, m.record.velocity, m.record.netTag);
        return;
    }
    // Whatever is not a launch counts as an update, and kMineExplode only adds the explosion to
    // it.
    mine->ApplyNetUpdate(m.record.position, m.record.velocity, m.record.netTag,
                         m.event == kMineExplode);
}
