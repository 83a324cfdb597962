/*
 * Registers the time uniform, which has no fields or stored value of its own.
 */
#include "XS/uniforms/XUniformTime.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XUniformTime = {
    0x16042AD4, 0x9403, 0x4A6C, {0x95, 0xD9, 0xC0, 0x15, 0x77, 0xF3, 0x8F, 0x9A}};

XS_DEFINE_CONTAINER_CLASS(XUniformTime, XUniform, 0, XSRegisterNoFields)
