// XPlatformSelector: an interior node whose subtree belongs to the platforms that "Platform"
// names. Every action passes it by without visiting its children, so the subtree is never
// culled, sorted or drawn.
#pragma once

#include <cstdint>

#include "XCtr/XFieldRecord.h"
#include "XS/nodes/XInteriorNode.h"

extern const CLSID CLSID_XPlatformSelector;

extern const char* const g_PlatformEnum_Items[];
extern const XSubTypeRecord g_SubType_PlatformEnum;

class XPlatformSelector : public XInteriorNode
{
public:
    static XContainerClass* GetStaticClass();
    // Values 0-63 are sets of platform bits (1 PC, 2 PS2, 4 Xbox, 8 PSP, 16 Xb360, 32 PS3).
    static constexpr uint32_t kPlatformAll = 64;
    static constexpr uint32_t kPlatformCount = 65;

    uint32_t m_platform = XPlatformSelector::kPlatformAll;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPlatformSelector() = default;
    ~XPlatformSelector() override = default;
};
