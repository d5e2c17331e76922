#pragma once
#include <string>

// Writes the fixed library models, the private models and the skies into MS_Models/.
int WriteWorldModels(const std::string& modelsDir);
