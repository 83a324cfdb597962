/*
 * Registers the world-view-projection matrix uniform, which has no fields or stored matrix of its
 * own.
 */
#include "XS/uniforms/XUniformWorldViewProjectionMatrix.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XUniformWorldViewProjectionMatrix = {
    0xE30BE9BF, 0x9F3B, 0x46FB, {0xB6, 0x04, 0x19, 0xE3, 0xF1, 0x3A, 0xEB, 0x99}};

XS_DEFINE_CONTAINER_CLASS(XUniformWorldViewProjectionMatrix, XUniform, 0, XSRegisterNoFields)
