#pragma once

#include "render/CameraKey.h"

class AnimSequence;

// The ship classes' list file, as the game names it.
constexpr const char* kShipListName = "shipdata\\shiplist.txt";

// The shared tables that live with the ship data: the ship classes, the muzzle-flash
// animation and the camera path the game opens with. Built once by the Game's start-up,
// freed at its shutdown.
void InitGameConstants();
void FreeGameConstants();

// The opening camera path: it backs away along z for 12 s while it rolls from upside down
// to upright, then holds for 6 s. Four keys, the last one ending the path.
const CameraKey* IntroCameraPath();

// The muzzle flash every ship shows at a gun port that fired: nine keyframes of 0.015 s over
// a 3 x 3 atlas of "SFX\\sparklen.bmp", growing from 0.5 to 2.0 and shrinking to 1.25. Null
// before InitGameConstants and after FreeGameConstants.
AnimSequence* SparkPatterns();
