// Every file the game and the launcher open by name is in the assembled game folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "DataPaths.h"

namespace {
// Paths are relative to the game folder and go through DataPath. Both tests below walk this one
// list, so a new sound or model also needs its count raised in the second test. The class files
// named in shiplist.txt and the songs named in music.txt are not repeated here; the DataCheck
// tests follow those lists themselves.
const char* const kFiles[] = {
    // game folder
    "KRConfig.xml",
    "taunts.txt",
    "Planet10.txt",
    "font.tga",
    "cursors.bmp",
    "infltico.bmp",
    "radarbg.bmp",
    "pwrframe.tga",
    "fxframe.tga",
    "pwrlights.tga",
    "buttons.jpg",
    "titleflare.tga",
    "loading.jpg",
    "particle.bmp",
    "planettex1.bmp",
    "laser2.bmp",
    "flame.bmp",
    "shieldmap.bmp",
    // fixed library models
    "MS_Models/pylon2.ms3d",
    "MS_Models/asteroid1.ms3d",
    "MS_Models/asteroid2.ms3d",
    "MS_Models/asteroid3.ms3d",
    "MS_Models/asteroid4.ms3d",
    "MS_Models/ice1.ms3d",
    "MS_Models/ice2.ms3d",
    "MS_Models/ice3.ms3d",
    "MS_Models/comnode.ms3d",
    "MS_Models/gravwell.ms3d",
    "MS_Models/repel.ms3d",
    "MS_Models/wrench2.ms3d",
    "MS_Models/missilepu.ms3d",
    "MS_Models/bolt.ms3d",
    "MS_Models/leechpu.ms3d",
    "MS_Models/warpwebpu.ms3d",
    "MS_Models/stealthpu.ms3d",
    "MS_Models/ionpu.ms3d",
    "MS_Models/hardenedpu.ms3d",
    "MS_Models/emppu.ms3d",
    "MS_Models/mindguardpu.ms3d",
    "MS_Models/missile1.ms3d",
    "MS_Models/missileleech.ms3d",
    "MS_Models/missileemp.ms3d",
    "MS_Models/missilewarp.ms3d",
    "MS_Models/missileion.ms3d",
    "MS_Models/mirvmissile.ms3d",
    "MS_Models/mindguard.ms3d",
    "MS_Models/gun1.ms3d",
    "MS_Models/station1.ms3d",
    "MS_Models/jplatform.ms3d",
    "MS_Models/dry-dock.ms3d",
    "MS_Models/beam1.ms3d",
    "MS_Models/beam2.ms3d",
    "MS_Models/beam3.ms3d",
    "MS_Models/chunk1.ms3d",
    "MS_Models/chunk2.ms3d",
    "MS_Models/deadship.ms3d",
    "MS_Models/cschunk1.ms3d",
    "MS_Models/cschunk2.ms3d",
    "MS_Models/cschunk3.ms3d",
    "MS_Models/cschunk4.ms3d",
    "MS_Models/cschunk5.ms3d",
    "MS_Models/spacemine.ms3d",
    "MS_Models/Finalboss.ms3d",
    "MS_Models/korvane.ms3d",
    // private models
    "MS_Models/debris1.ms3d",
    "MS_Models/debris2.ms3d",
    "MS_Models/debris3.ms3d",
    "MS_Models/mine2.ms3d",
    "MS_Models/diamond1.ms3d",
    "MS_Models/diamond2.ms3d",
    "MS_Models/diamond3.ms3d",
    "MS_Models/repulsor.ms3d",
    "MS_Models/shield.ms3d",
    "MS_Models/leveldone.ms3d",
    "MS_Models/gameover.ms3d",
    "MS_Models/bfsky02.ms3d",
    "MS_Models/bfsky03.ms3d",
    "MS_Models/basesky1.ms3d",
    // textures named outside the models
    "MS_Models/galaxy1.bmp",
    "MS_Models/MercuryMap.jpg",
    "MS_Models/steelship.bmp",
    // effects
    "SFX/sparklen.bmp",
    "SFX/flare1.bmp",
    "SFX/flare2.bmp",
    "SFX/flare3.bmp",
    "SFX/flare4.bmp",
    "SFX/starflare.bmp",
    "SFX/bflare.jpg",
    "SFX/hyperflare.jpg",
    "SFX/lightning0.tga",
    "SFX/lightning1.tga",
    "SFX/lightning2.tga",
    "SFX/lightning3.tga",
    // portraits
    "chars/lance.jpg",
    "chars/jackie.jpg",
    "chars/ethan.jpg",
    "chars/tshark.jpg",
    "chars/claw.jpg",
    "chars/solaris.jpg",
    "chars/clay.jpg",
    "chars/alien.jpg",
    // ship classes
    "shipdata/shiplist.txt",
    // sounds
    "sounds/shot0.wav",
    "sounds/shot1.wav",
    "sounds/shot2.wav",
    "sounds/shot3.wav",
    "sounds/shot4.wav",
    "sounds/shot5.wav",
    "sounds/hit1.wav",
    "sounds/hit2.wav",
    "sounds/explode1.wav",
    "sounds/explode2.wav",
    "sounds/explode3.wav",
    "sounds/biggun1.wav",
    "sounds/biggun2.wav",
    "sounds/rocket1.wav",
    "sounds/misslebeep.wav",
    "sounds/thrust.wav",
    "sounds/pickup.wav",
    "sounds/button.wav",
    "sounds/vampire.wav",
    "sounds/hyperspace.wav",
    "sounds/alert.wav",
    "sounds/missilein.wav",
    "sounds/specshield.wav",
    "sounds/minedrop.wav",
    "sounds/repulsor.wav",
    "sounds/leech.wav",
    "sounds/warpweb.wav",
    "sounds/emp.wav",
    "sounds/ion.wav",
    "sounds/mirv.wav",
    "sounds/warpin.wav",
    "sounds/warpout.wav",
    // music
    "music/music.txt",
};

// The order of the conditions matters, since st holds valid data only after stat returns 0. A
// folder with the right name fails, and so does a file of zero bytes, such as one left by a broken
// copy.
bool IsFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}
}  // namespace

// EXPECT lets the loop run to the end, so a single run names every absent or empty file.
TEST(DataFiles, EveryNamedFileIsPresentAndNotEmpty) {
    for (const char* f : kFiles) EXPECT_TRUE(IsFile(DataPath(f))) << f;
}

// Guards the list itself, not the disk: an entry dropped from kFiles would otherwise shrink the
// first test without a sign. Only the totals are compared, so swapping one model for another goes
// unnoticed.
TEST(DataFiles, TheListHoldsThirtyTwoSoundsAndSixtyNamedModels) {
    int sounds = 0, models = 0;
    for (const char* f : kFiles) {
        std::string s = f;
        // With 0 as the start, rfind can match only at the beginning of the path. The comparison
        // adds 1 for a match and 0 otherwise.
        sounds += s.rfind("sounds/", 0) == 0;
        // The length is tested before 5 is subtracted, because an unsigned size would wrap around
        // for shorter names. The suffix is used here instead of the folder, since MS_Models/ also
        // holds textures such as galaxy1.bmp.
        models += s.size() > 5 && s.compare(s.size() - 5, 5, ".ms3d") == 0;
    }
    EXPECT_EQ(sounds, 32);
    // Planet10.txt lies outside the suffix count, which is why 46 stands here for the 47 library
    // names; with the 14 private models the total is 60.
    EXPECT_EQ(models, 46 + 14);  // library models (47 names with Planet10.txt) and private ones
}
