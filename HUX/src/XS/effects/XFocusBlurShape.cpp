#include "XS/effects/XFocusBlurShape.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XFocusBlurShape = {
    0x9E6D41B2, 0xA8EF, 0x4EBE, {0xA4, 0x63, 0x28, 0x56, 0x56, 0x69, 0x50, 0x2B}};

XS_DEFINE_CONTAINER_CLASS(XFocusBlurShape, XShape, 0, XSRegisterNoFields)
