#pragma once
#include <string>

// Writes the ship models, their own hull textures and the class skins into MS_Models/.
int WriteShips(const std::string& modelsDir);
// Prints every class's gun ports and engines (the class files copy these numbers).
void PrintShipMounts();
