// The renderer's static name tables that the device registers when it is made: engine program
// names to library function names, and the shader parameters with their buffer slots. They
// grow with the renderer's shaders; until then they are empty.
#pragma once

#include <cstdint>

#include "XRender/HMetalDevice.h"

const HMetalFunctionName* GetMetalFunctionNameTable(uint32_t* count);
const HMetalShaderParameter* GetMetalShaderParameterTable(uint32_t* count);
