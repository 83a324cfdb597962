/*
 * Registers the world-space dimensions uniform, which has no fields or stored value of its own.
 */
#include "XS/uniforms/XUniformWorldSpaceDims.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XUniformWorldSpaceDims = {
    0x2E91301A, 0x3C8E, 0x4CFD, {0x9F, 0xD0, 0xA1, 0xD1, 0x6C, 0xBE, 0x19, 0xA7}};

XS_DEFINE_CONTAINER_CLASS(XUniformWorldSpaceDims, XUniform, 0, XSRegisterNoFields)
