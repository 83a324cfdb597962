// The changed flag of scene containers: bit 25 of the flags word. Every factory sets it, the
// setters a class names set it again, and the action or renderer that rebuilds what it derives
// from the object (a composed matrix, a device buffer) clears it. Never written to archives.
#pragma once

#include <cstdint>

#include "XCtr/XContainer.h"

constexpr uint32_t kXSChangedFlag = 0x02000000u;

inline bool XSIsChanged(const XContainer* container)
{
    return (container->GetFlags() & kXSChangedFlag) != 0;
}
inline void XSMarkChanged(XContainer* container)
{
    container->SetFlags(container->GetFlags() | kXSChangedFlag);
}
inline void XSClearChanged(XContainer* container)
{
    container->SetFlags(container->GetFlags() & ~kXSChangedFlag);
}
