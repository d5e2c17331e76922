/*
 * Supplies the contents of each arena as constant tables, looked up by battlefield type. A preset
 * row points at its scenery, planet and wells, while pickup places are chosen by a separate
 * switch, so a new or moved type has to be changed in both. Battlefield::Load reads the two and
 * copies or instantiates what it finds. The tables have static storage, so the returned reference
 * and spans stay valid for the whole run.
 */
#include "game/BattlefieldPresets.h"

#include <iterator>

using platform::Vec3;

namespace {

// The two platforms mirror each other through the origin, the second pitched by 180 degrees. Each
// is about 860 units out, inside this type's radius of 1000.
constexpr SceneryPlacement kStationAlpha[] = {
    {"station1.ms3d", {0, 0, 0}, {0, 0, 0}},
    {"jplatform.ms3d", {-20, 500, -700}, {0, 0, 0}},
    {"jplatform.ms3d", {20, -500, 700}, {180, 0, 0}},
};

// Same platform placement as the station above; only the centre model differs.
constexpr SceneryPlacement kDryDock[] = {
    {"dry-dock.ms3d", {0, 0, 0}, {0, 0, 0}},
    {"jplatform.ms3d", {-20, 500, -700}, {0, 0, 0}},
    {"jplatform.ms3d", {20, -500, 700}, {180, 0, 0}},
};

// One model used five times, with different rotations to vary its look.
constexpr SceneryPlacement kAnomalyRocks[] = {
    {"asteroid1.ms3d", {400, 0, -300}, {0, 0, 0}},
    {"asteroid1.ms3d", {500, -800, 120}, {0, 180, 30}},
    {"asteroid1.ms3d", {-750, 550, 0}, {90, 90, 30}},
    {"asteroid1.ms3d", {40, 1200, -75}, {190, -30, -30}},
    {"asteroid1.ms3d", {-50, 250, 1000}, {90, 0, 130}},
};

constexpr SceneryPlacement kPushPullRocks[] = {
    {"asteroid1.ms3d", {0, 50, -600}, {0, 0, 0}},
    {"asteroid1.ms3d", {0, -50, 600}, {0, 180, 30}},
    {"asteroid1.ms3d", {-390.05f, -107.95f, -253.05f}, {90, 0, 0}},
    {"asteroid1.ms3d", {128.26f, -554.37f, -263.72f}, {45, -90, 120}},
};

// Load adds entries in list order, so the position here decides the scenery index, and a model
// that fails to load moves the later ones down by one. The 18 entries stay well below
// Battlefield's limit of 64; entries past that limit would be dropped without notice.
constexpr SceneryPlacement kJunkyard[] = {
    {"beam1.ms3d", {0, 50, -600}, {0, 0, 0}},
    {"beam2.ms3d", {0, -50, 600}, {0, 180, 30}},
    {"asteroid1.ms3d", {400, 0, -300}, {0, 0, 0}},
    {"beam3.ms3d", {500, -800, 120}, {0, 180, 30}},
    {"chunk1.ms3d", {-750, 550, 0}, {90, 90, 30}},
    {"chunk2.ms3d", {40, 400, -75}, {0, -30, -30}},
    {"jplatform.ms3d", {-50, 250, 1000}, {90, 0, 130}},
    {"beam3.ms3d", {100, -100, 120}, {120, 0, -30}},
    {"chunk1.ms3d", {-50, -250, 0}, {0, 90, 30}},
    {"chunk2.ms3d", {40, 400, -75}, {0, -30, -30}},
    {"jplatform.ms3d", {0, -50, -200}, {30, 0, 30}},
    {"beam1.ms3d", {120, 50, 300}, {0, 60, -60}},
    {"chunk1.ms3d", {30, 30, -30}, {-35, 90, 0}},
    {"jplatform.ms3d", {-500, -250, 90}, {-135, 30, 90}},
    {"beam2.ms3d", {0, 750, -30}, {0, 0, 0}},
    {"beam3.ms3d", {3000, -250, 200}, {90, 180, 30}},
    {"asteroid1.ms3d", {-400, 0, 300}, {0, 0, 0}},
    {"deadship.ms3d", {800, 0, 0}, {30, 0, 90}},
};

// The farthest piece, at {-750, 550, -800}, is about 1227 units from the centre, which fits this
// type's radius of 1500 but would not fit 1000.
constexpr SceneryPlacement kTomb[] = {
    {"cschunk1.ms3d", {0, 50, -600}, {0, 0, 0}},
    {"cschunk2.ms3d", {0, -50, 600}, {0, 180, 30}},
    {"asteroid1.ms3d", {-400, 0, -300}, {0, 0, 0}},
    {"cschunk3.ms3d", {500, -800, 320}, {0, 180, 30}},
    {"chunk1.ms3d", {-750, 550, -800}, {90, 90, 30}},
    {"cschunk4.ms3d", {40, 400, -75}, {0, -30, -30}},
    {"jplatform.ms3d", {-50, 250, 1000}, {90, 0, 130}},
    {"cschunk5.ms3d", {100, -200, 400}, {0, -30, -30}},
    {"cschunk2.ms3d", {274.01f, -303.38f, -228}, {90, -30, -180}},
    {"cschunk1.ms3d", {1010, 178, 17}, {90, 0, 0}},
    {"cschunk1.ms3d", {320, -1078, 99}, {90, 90, 0}},
};

constexpr SceneryPlacement kMiningOutpost[] = {{"spacemine.ms3d", {0, 0, 0}, {0, 0, 0}}};
constexpr SceneryPlacement kRunawayNear[] = {{"Finalboss.ms3d", {0, 0, 0}, {0, 0, 0}}};
// The same model as the near variant, placed 12000 units out: eight times the radius of 1500, far
// past the edge where PushBack begins.
constexpr SceneryPlacement kRunawayFar[] = {{"Finalboss.ms3d", {12000, 0, 0}, {-75, 0, 90}}};
constexpr SceneryPlacement kLoneRock[] = {
    {"asteroid1.ms3d", {-610.81f, 176.41f, 204.09f}, {90, 0, 0}}};
constexpr SceneryPlacement kCentrepiece[] = {{"korvane.ms3d", {0, 0, 0}, {0, 0, 0}}};

// The model is a ".txt" script, which is why AddPlanet uses the texture given here. At 8000 units
// along x the planet lies far outside the arena's radius.
constexpr PlanetPlacement kPlanetMercury = {
    "Planet10.txt", "MS_Models\\MercuryMap.jpg", {8000, 500, 0}};
constexpr PlanetPlacement kPlanetBlue = {"Planet10.txt", "planettex1.bmp", {8000, 3000, 0}};

// The closest rock centre, {400, 0, -300}, is about 500 units from this well, more than its range
// of 400.
constexpr WellPlacement kAnomalyWells[] = {
    {{0, 20, 0}, 400, 30, false, "gravwell.ms3d"},
};

// Two wells with repel false sit on the y axis and two with repel true on the x axis, each pair at
// equal distances from the origin. Battlefield has room for eight; further entries would be
// ignored.
constexpr WellPlacement kPushPullWells[] = {
    {{0, -1000, 0}, 400, 30, false, "gravwell.ms3d"},
    {{0, 1000, 0}, 400, 30, false, "gravwell.ms3d"},
    {{1000, 0, 0}, 500, 40, true, "repel.ms3d"},
    {{-1000, 0, 0}, 500, 40, true, "repel.ms3d"},
};

// The row number is the battlefield type, so rows must not be reordered, and an insertion shifts
// every type after it. Rows that leave out the last field get no wells; only types 2 and 4 have
// them. Rows 10 to 13 have a null name: loading type 1 and then type 11 still shows "Space Station
// Alpha".
const BattlefieldPreset kPresets[] = {
    {"Empty Space", 1000, "bfsky02.ms3d", {}, nullptr},
    {"Space Station Alpha", 1000, "bfsky02.ms3d", kStationAlpha, &kPlanetMercury},
    {"Asteroid Anomaly", 1500, "bfsky02.ms3d", kAnomalyRocks, &kPlanetBlue, kAnomalyWells},
    {"Dry Dock", 1000, "bfsky02.ms3d", kDryDock, nullptr},
    {"Push and Pull", 1500, "bfsky03.ms3d", kPushPullRocks, nullptr, kPushPullWells},
    {"Space Junkyard", 1000, "bfsky02.ms3d", kJunkyard, nullptr},
    {"Skarn's Tomb", 1500, "bfsky03.ms3d", kTomb, nullptr},
    {"Mining Outpost", 2000, "bfsky03.ms3d", kMiningOutpost, nullptr},
    {"Runaway Vessel", 1500, "bfsky03.ms3d", kRunawayNear, nullptr},
    {"Runaway Vessel", 1500, "bfsky02.ms3d", kRunawayFar, nullptr},
    {nullptr, 1000, "bfsky02.ms3d", kLoneRock, nullptr},
    {nullptr, 1000, "bfsky02.ms3d", {}, nullptr},
    {nullptr, 1000, "bfsky02.ms3d", {}, nullptr},
    {nullptr, 1000, "bfsky02.ms3d", {}, nullptr},
    {"Korvane", 1500, "bfsky02.ms3d", kCentrepiece, nullptr},
};

// Six places about 304 units from the centre near the axes, and eight cube corners about 866 out.
// They serve several types, and all lie within 1000, the smallest preset radius.
constexpr Vec3 kDefaultPickups[] = {
    {0, 50, 300},     {0, -50, -300},    {300, -50, 0},     {-300, 50, 0},      {50, 300, 0},
    {-50, -300, 0},   {500, 500, 500},   {-500, 500, 500},  {500, -500, 500},   {-500, -500, 500},
    {500, 500, -500}, {-500, 500, -500}, {500, -500, -500}, {-500, -500, -500},
};

// The place nearest the centre, {-32.38, 57.38, 32.12}, is only about 73 units from the origin
// where the station model stands, so these belong to that layout.
constexpr Vec3 kStationPickups[] = {
    {-152.08f, 194.78f, -18.26f}, {160.78f, 173.95f, 31.69f},    {-1.84f, 379.11f, 47.87f},
    {2.05f, -533.04f, 0.87f},     {527.7f, 21.59f, -416.08f},    {-69.14f, -22.88f, -48.02f},
    {2.62f, 730.03f, 6.64f},      {455.73f, -588.88f, 427.52f},  {-537.88f, -636.89f, -1.71f},
    {-25.12f, -121.14f, 32.21f},  {258, 138.95f, -215.71f},      {-32.38f, 57.38f, 32.12f},
    {-351.47f, -86.75f, 305.96f}, {-117.98f, 170.11f, -379.67f}, {110.12f, 184.57f, 386.97f},
};

// The 14 default places, repeated, plus one more at the end; a change to the defaults does not
// carry over to this list.
constexpr Vec3 kAnomalyPickups[] = {
    {0, 50, 300},      {0, -50, -300},     {300, -50, 0},          {-300, 50, 0},
    {50, 300, 0},      {-50, -300, 0},     {500, 500, 500},        {-500, 500, 500},
    {500, -500, 500},  {-500, -500, 500},  {500, 500, -500},       {-500, 500, -500},
    {500, -500, -500}, {-500, -500, -500}, {-26.89f, 9.23f, -220},
};

constexpr Vec3 kDryDockPickups[] = {
    {-37.4f, 30.7f, -237.23f},     {-37.54f, -53.88f, 238.68f}, {-19.86f, -5.85f, -42.98f},
    {-358.26f, 31.38f, -21.83f},   {344.06f, 40.59f, 17.77f},   {-19.49f, 28.5f, 202.75f},
    {44.26f, -302.77f, -37.93f},   {-96.73f, 430.86f, -45.65f}, {-15.15f, -18.61f, -358.63f},
    {-18.56f, 28.25f, 359.98f},    {10.92f, -10.19f, -863.48f}, {-413.66f, -181.12f, 646.31f},
    {-603.45f, -88.12f, -581.78f}, {-98.93f, 37.72f, -87.22f},  {-801.34f, 8.85f, -12.46f},
};

constexpr Vec3 kJunkyardPickups[] = {
    {29.57f, -109.05f, -13.24f},   {-503.71f, -262.92f, 66.45f}, {-3.77f, -38.63f, -193.41f},
    {15.81f, 400.78f, -48.52f},    {282.45f, -47.06f, -34.72f},  {483.84f, -820.63f, 103.48f},
    {774.88f, -11.49f, -7.77f},    {82.36f, 423.83f, -35.16f},   {-537.86f, -107, 397.2f},
    {-734.79f, 609.51f, -11.09f},  {-801.9f, 443.93f, -79.41f},  {378.04f, 134.32f, -456.59f},
    {494.67f, -203.37f, -293.41f}, {-281.41f, 15.32f, 37.29f},   {161.45f, 13.02f, 351.38f},
    {-439.37f, -82.61f, -171.21f}, {8.33f, 40.24f, -619.58f},
};

// These need the outpost's radius of 2000: {152.51, 1126.09, 1393.11} is about 1798 units out.
// With 21 places it is the longest pickup list, still under Battlefield's limit of 32.
constexpr Vec3 kOutpostPickups[] = {
    {13.32f, -693.64f, -756.98f},   {-357.02f, -30.72f, -1120.29f},  {-808.83f, -25.65f, 452.04f},
    {-156.88f, 191.95f, 526.81f},   {570.11f, -33.02f, 432.41f},     {309.97f, 608.92f, 957.91f},
    {-600.88f, -3.52f, 967.63f},    {384.2f, 57, 259.91f},           {820.86f, -165.75f, 916.68f},
    {720.3f, -812.21f, 663.05f},    {-253.96f, -1242.13f, -692.71f}, {-644.75f, -189.59f, -543.03f},
    {658.18f, -167.73f, -569.26f},  {772.7f, -875.87f, -75.08f},     {152.51f, 1126.09f, 1393.11f},
    {-454.73f, 1115.8f, 413.24f},   {56.47f, 294.62f, -516.04f},     {233.14f, -94.2f, 16.19f},
    {-384.65f, -175.19f, -115.01f}, {290.88f, -51.96f, 852.34f},     {9.07f, 31.03f, 684.47f},
};

constexpr Vec3 kLoneRockPickups[] = {
    {0, 100, 0}, {-593.13f, 117.61f, 417.43f}, {-1133.78f, 261.18f, 491.93f}};

}  // namespace

const BattlefieldPreset& GetBattlefieldPreset(int type) {
    // The size is cast to int so that the comparison stays signed. Types -1 and 15 both get row
    // 11, an index written out by hand that has to follow if rows are inserted before it.
    if (type < 0 || type >= static_cast<int>(std::size(kPresets))) return kPresets[11];
    return kPresets[type];
}

std::span<const Vec3> GetPickupLocations(int type) {
    // The case numbers are row numbers of kPresets. Types not listed, such as 4 or 14, and numbers
    // out of range share the default places, so type 15 loads exactly like type 11 here as well.
    switch (type) {
        case 1:
            return kStationPickups;
        case 2:
            return kAnomalyPickups;
        case 3:
            return kDryDockPickups;
        case 5:
            return kJunkyardPickups;
        case 7:
            return kOutpostPickups;
        case 10:
            return kLoneRockPickups;
        default:
            return kDefaultPickups;
    }
}
