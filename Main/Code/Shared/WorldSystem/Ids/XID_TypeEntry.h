// XID_TypeEntry: what the type registry knows of one type number: its display name and
// description, its family and the two resolvers that turn an id of the type into a live object.
// All zero until the type is defined.
#pragma once

#include <cstdint>

#include "WorldSystem/Ids/XID.h"

struct XID_TypeEntry
{
    static constexpr unsigned kTextBytes = 128; // 127 characters and the terminator

    char name[kTextBytes];
    uint16_t number;
    uint32_t family; // never 0 for a defined type
    char description[kTextBytes];
    XID_Resolver objectResolver;
    XID_Resolver dataResolver;
};
