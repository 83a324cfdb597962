// XDetail: a level-of-detail group core: the cull and sort actions visit the one child that the
// floor of Detail names (clamped to the children); every other action visits them all.
// DetailMode is stored and archived; no action consults it.
#pragma once

#include <cstdint>

#include "XCtr/XFieldRecord.h"
#include "XS/nodes/XCore.h"

extern const CLSID CLSID_XDetail;

enum DetailMode : uint32_t
{
    kDetailModeDynamic = 0,
    kDetailModeStatic = 1,
    kDetailModeForced = 2
};
extern const char* const g_DetailMode_Items[];
extern const XSubTypeRecord g_SubType_DetailMode;

class XDetail : public XCore
{
public:
    static XContainerClass* GetStaticClass();

    float m_detail = 0;
    uint32_t m_detailMode = kDetailModeDynamic;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XDetail() = default;
    ~XDetail() override = default;
};
