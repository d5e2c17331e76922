#pragma once
#include <string>

#include "Font.h"

// Menu, HUD and effect pictures of the game folder (font.tga is written by Font).
int WriteUiImages(const std::string& dir, const Font& font);
int WriteSfxImages(const std::string& dir);
