#include "XS/effects/XRenderSetTarget.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XRenderSetTarget = {
    0xE80445E4, 0x3879, 0x4EEC, {0x91, 0x34, 0x87, 0xA0, 0x10, 0x3E, 0x53, 0x8A}};

XS_DEFINE_CONTAINER_CLASS(XRenderSetTarget, XShape, 0, XSRegisterNoFields)
