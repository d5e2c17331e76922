/*
 * Keeps one shared record table behind static calls, with Submit alone deciding whether a new
 * result replaces the stored one.
 */
#include "game/HighScores.h"

namespace {

// Built at the first call, not at program start.
RecordFile& Table() {
    static RecordFile table(HighScores::kFileName);
    return table;
}

}  // namespace

const ScoreFileRecord* HighScores::Get(int difficulty) {
    return Table().Get(difficulty);
}

bool HighScores::Submit(int difficulty, const ScoreFileRecord& record) {
    const ScoreFileRecord* stored = Table().Get(difficulty);
    // Null means there is no such difficulty. On a tie the earlier result stays.
    if (!stored || stored->score >= record.score) return false;
    Table().Store(difficulty, record.level, record.score, record.name);
    return true;
}

void HighScores::ClearSlot(int difficulty) {
    Table().Clear(difficulty);
}

void HighScores::Save() {
    Table().Save();
}

void HighScores::Forget() {
    Table().Forget();
}
