// ES_GenericArg: the argument descriptor of an event-system function, which generic editors read
// to show and change a value: its name, its type's name, where the value lives, whether it is an
// enumeration and its size. The event system's functions build one per argument; the land
// object's data describes its enumerated fields with them.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

struct ES_GenericArg
{
    // Both names empty, no value, not an enumeration, size 0.
    ES_GenericArg();

    XString m_Name;
    XString m_Type;
    void* m_pValue;
    bool m_bIsEnum;
    int32_t m_Size;
};
