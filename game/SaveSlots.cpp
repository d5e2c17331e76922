/*
 * Forwards each call to one RecordFile, built at first use for the saves file, which does the
 * range checks, loading and writing.
 */
#include "game/SaveSlots.h"

namespace {

RecordFile& Table() {
    static RecordFile table(SaveSlots::kFileName);
    return table;
}

}  // namespace

const ScoreFileRecord* SaveSlots::Get(int difficulty) {
    return Table().Get(difficulty);
}

void SaveSlots::Set(int difficulty, const ScoreFileRecord& record) {
    Table().Store(difficulty, record.level, record.score, record.name);
}

void SaveSlots::Save() {
    Table().Save();
}

void SaveSlots::Forget() {
    Table().Forget();
}
