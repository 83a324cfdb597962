/*
 * Registers the view matrix uniform, which has no fields or stored matrix of its own.
 */
#include "XS/uniforms/XUniformViewMatrix.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XUniformViewMatrix = {
    0xC96EB0FF, 0x04CC, 0x457B, {0xA6, 0x50, 0x54, 0xA4, 0x1F, 0x00, 0x35, 0x65}};

XS_DEFINE_CONTAINER_CLASS(XUniformViewMatrix, XUniform, 0, XSRegisterNoFields)
