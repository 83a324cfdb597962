/*
 * Answers both table requests with null and a count of 0, which the device's registration loops
 * accept as nothing to add.
 */
#include "XRender/HMetalShaderTables.h"

const HMetalFunctionName* GetMetalFunctionNameTable(uint32_t* count)
{
    if (count != nullptr)
        *count = 0;
    return nullptr;
}

const HMetalShaderParameter* GetMetalShaderParameterTable(uint32_t* count)
{
    if (count != nullptr)
        *count = 0;
    return nullptr;
}
