/*
 * Registers the shadow matrix uniform as a kind of XUniformMatrix4f, adding no fields to it.
 */
#include "XS/uniforms/XUniformShadowMatrix.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XUniformShadowMatrix = {
    0x5DECDFCF, 0x5888, 0x481E, {0x81, 0x7F, 0xEF, 0x5C, 0x95, 0x87, 0xC0, 0x7D}};

XS_DEFINE_CONTAINER_CLASS(XUniformShadowMatrix, XUniformMatrix4f, 0, XSRegisterNoFields)
