#pragma once

// The game's one difficulty: 0 Beginner, 1 Intermediate, 2 Advanced; 1 at program start.
// It scales the AI pilots and the special recharge and selects the score and save slot.

int GetDifficulty();
// 0 -> 1 -> 2 -> 0.
void CycleDifficulty();
// Stores and answers d when it is 0..2; otherwise changes nothing and answers the current
// difficulty.
int SetDifficulty(int d);
