// mkdata: writes the binary part of the game folder (models, textures, font, portraits,
// sounds and music). Usage: mkdata <game folder> <TrueType font>
//        mkdata --mounts    (prints the ship gun ports and engines)
// Output depends only on the code and the font: every random choice is seeded.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "Font.h"
#include "Models.h"
#include "Music.h"
#include "Portraits.h"
#include "Ships.h"
#include "Sounds.h"
#include "Textures.h"
#include "Ui.h"

namespace {
bool MakeDir(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0) return true;
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--mounts") == 0) {
        PrintShipMounts();
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkdata <game folder> <font.ttf>\n");
        return 2;
    }
    const std::string out = argv[1];
    Font font;
    if (!font.Load(argv[2])) {
        std::fprintf(stderr, "mkdata: cannot read font %s\n", argv[2]);
        return 1;
    }
    for (const char* sub : {"", "/MS_Models", "/SFX", "/chars", "/sounds", "/music", "/shipdata"})
        if (!MakeDir(out + sub)) {
            std::fprintf(stderr, "mkdata: cannot create %s%s\n", out.c_str(), sub);
            return 1;
        }

    // Independent jobs run side by side; each writes its own files.
    int fails[8] = {};
    std::thread music([&] { fails[0] = WriteMusic(out + "/music"); });
    std::thread sounds([&] { fails[1] = WriteSounds(out + "/sounds"); });
    std::thread ships([&] { fails[2] = WriteShips(out + "/MS_Models"); });
    std::thread world([&] { fails[3] = WriteWorldModels(out + "/MS_Models"); });
    std::thread textures([&] { fails[4] = WriteModelTextures(out + "/MS_Models"); });
    std::thread ui([&] {
        fails[5] = WriteUiImages(out, font) + (WriteFontTexture(font, out + "/font.tga") ? 0 : 1);
    });
    std::thread sfx([&] { fails[6] = WriteSfxImages(out); });
    std::thread faces([&] { fails[7] = WritePortraits(out + "/chars"); });
    for (std::thread* t : {&music, &sounds, &ships, &world, &textures, &ui, &sfx, &faces})
        t->join();
    int total = 0;
    for (int f : fails) total += f;
    if (total) {
        std::fprintf(stderr, "mkdata: %d files could not be written\n", total);
        return 1;
    }
    return 0;
}
