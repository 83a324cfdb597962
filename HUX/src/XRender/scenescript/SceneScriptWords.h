// The named values of the scene script: the surface format names and the layer sort orders.
// The parser maps names to values and the listing maps them back.
#pragma once

#include <cstdint>

#include "XS/images/XImageFormat.h"

enum SceneSortOrder : uint32_t
{
    kSceneSort_State = 0,
    kSceneSort_BackToFront = 1,
    kSceneSort_FrontToBack = 2,
    kSceneSort_Unsorted = 3
};

// Exact, case-sensitive names; false (out untouched) for a name outside the table.
bool FindSceneFormat(const char* name, ImageFormat* format);
bool FindSceneSortOrder(const char* name, uint32_t* order);

// The script name of a format or a sort order; null for a value that has none.
const char* GetSceneFormatName(uint32_t format);
const char* GetSceneSortOrderName(uint32_t order);
