/*
 * Registers the inverse view matrix uniform, which has no fields or stored matrix of its own.
 */
#include "XS/uniforms/XUniformViewMatrixInverse.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XUniformViewMatrixInverse = {
    0xB0DEA6C3, 0xD4C6, 0x4ACB, {0xBB, 0xC9, 0x05, 0xC7, 0xAC, 0x60, 0x87, 0x93}};

XS_DEFINE_CONTAINER_CLASS(XUniformViewMatrixInverse, XUniform, 0, XSRegisterNoFields)
