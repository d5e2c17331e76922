/*
 * Keeps one file-local difficulty that both writers hold within 0..2.
 */
#include "ships/Difficulty.h"

namespace {

int g_difficulty = 1;

}  // namespace

int GetDifficulty() {
    return g_difficulty;
}

void CycleDifficulty() {
    g_difficulty = (g_difficulty + 1) % 3;
}

int SetDifficulty(int d) {
    if (d >= 0 && d <= 2) g_difficulty = d;
    return g_difficulty;
}
