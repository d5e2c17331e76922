/*
 * Answers every question about a missile code from one constant table, searched row by row because
 * the codes have gaps (5, 8 and 9 are no kinds) and so cannot index it.
 */
#include "ships/MissileKind.h"

namespace {

struct KindRow {
    MissileKind kind;
    MissileKindInfo info;
};

constexpr KindRow kKinds[] = {
    {MissileExplosive, {"missile1.ms3d", 65, 15.0f, 7.5f}},
    {MissileLeech, {"missileleech.ms3d", 80, 15.0f, 7.5f}},
    {MissileEmp, {"missileemp.ms3d", 50, 15.0f, 7.5f}},
    {MissileWarpWeb, {"missilewarp.ms3d", 100, 15.0f, 7.5f}},
    {MissileIon, {"missileion.ms3d", 50, 15.0f, 7.5f}},
    {MissileMirv, {"mirvmissile.ms3d", 30, 15.0f, 7.5f}},
    {MissileMindGuard, {"mindguard.ms3d", 10, 2.2f, 2.0f}},
    {MissileSmall, {"missile1.ms3d", 35, 12.5f, 7.5f}},
};

const KindRow* Find(int code) {
    for (const KindRow& row : kKinds)
        if (row.kind == code) return &row;
    return nullptr;
}

}  // namespace

bool IsMissileKind(int code) {
    return Find(code) != nullptr;
}

MissileKind ToMissileKind(int code) {
    const KindRow* row = Find(code);
    return row ? row->kind : MissileExplosive;
}

// An unknown code falls back to row 0, so the explosive missile must stay first to agree with
// ToMissileKind: code 5 gives 65 damage.
const MissileKindInfo& GetMissileKindInfo(int code) {
    const KindRow* row = Find(code);
    return row ? row->info : kKinds[0].info;
}
