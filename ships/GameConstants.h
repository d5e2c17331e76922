#pragma once

#include "render/CameraKey.h"

// The ship classes' list file, as the game names it.
constexpr const char* kShipListName = "shipdata\\shiplist.txt";

// The shared tables that live with the ship data: the ship classes and the camera path the
// game opens with. Built once by the Game's start-up, freed at its shutdown.
void InitGameConstants();
void FreeGameConstants();

// The opening camera path: it backs away along z for 12 s while it rolls from upside down
// to upright, then holds for 6 s. Four keys, the last one ending the path.
const CameraKey* IntroCameraPath();
