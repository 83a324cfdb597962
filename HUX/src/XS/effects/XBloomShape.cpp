#include "XS/effects/XBloomShape.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XBloomShape = {
    0xA69D7DDB, 0x8499, 0x4109, {0xA5, 0x52, 0xAF, 0xD7, 0xC8, 0x4A, 0x65, 0xBD}};

XS_DEFINE_CONTAINER_CLASS(XBloomShape, XShape, 0, XSRegisterNoFields)
