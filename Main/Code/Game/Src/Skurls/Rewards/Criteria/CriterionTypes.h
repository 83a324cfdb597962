// The criterion types: the 49 type names a milestone file gives its criteria, indexed by the
// type number the factory makes a class for and the save name is built from, and the name
// of the class each number makes.
#pragma once

#include <cstdint>

constexpr int32_t kCriterionTypeCount = 49;

// The type number of the name (case matters); kCriterionTypeCount for none.
int32_t CriterionTypeFromName(const char* name);
// The type name of a number 0..48; "" for any other.
const char* GetCriterionTypeName(int32_t type);
// The class the factory makes for a number 0..48; "" for any other.
const char* GetCriterionClassName(int32_t type);
