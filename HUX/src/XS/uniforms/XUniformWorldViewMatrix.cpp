/*
 * Registers the world-view matrix uniform, which has no fields or stored matrix of its own.
 */
#include "XS/uniforms/XUniformWorldViewMatrix.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XUniformWorldViewMatrix = {
    0xBD1D787F, 0xBF5A, 0x48A6, {0xA9, 0x15, 0x76, 0x9A, 0x9E, 0xC9, 0x8B, 0xFB}};

XS_DEFINE_CONTAINER_CLASS(XUniformWorldViewMatrix, XUniform, 0, XSRegisterNoFields)
