#pragma once
#include <string>

#include "Mesh.h"

// Shared building blocks of the models.
Material Mat(const std::string& name, const std::string& texture, float emissive = 0.0f,
             float transparency = 1.0f, Colour tint = {1, 1, 1, 1});
// A displaced icosphere: craggy rock or ice of the given radius.
void Rock(Mesh& m, V3 centre, float radius, int subdiv, float rough, uint32_t seed,
          float stretch = 1.0f);
// A truss girder from a to b of the given width.
void Girder(Mesh& m, V3 a, V3 b, float width);
// Block letters (5x7 cells, x left to right) standing in the xy plane, centred at the origin.
void BlockText(Mesh& m, const std::string& text, float cell, float depth);
// An inward-facing sky sphere.
void SkySphere(Mesh& m, float radius, int rings, int seg);
