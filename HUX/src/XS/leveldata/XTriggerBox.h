// XTriggerBox: a box of a level between vLower and vUpper that triggers a camera move to
// vTriggerCamPos; eFlags says how the camera is placed. Written by the level exporter.
#pragma once

#include <cstdint>

#include "XCtr/XContainer.h"
#include "XCtr/XFieldRecord.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_XTriggerBox;

enum TriggerBoxFlags : uint32_t
{
    PositionLocked = 0,
    PositionHigh = 1,
    PositionLow = 2
};
extern const char* const g_TriggerBoxFlags_Items[];
extern const XSubTypeRecord g_SubType_TriggerBoxFlags;

class XTriggerBox : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    uint32_t m_eFlags = PositionHigh;
    bool m_bCanUsePlayerLockedCam = false;
    XVector3f m_vUpper = {};
    XVector3f m_vLower = {};
    XVector3f m_vTriggerCamPos = {};

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTriggerBox() = default;
    ~XTriggerBox() override = default;
};
