/*
 * Gives the game time uniform its class id and registers it under XUniform without fields.
 */
#include "XS/uniforms/XUniformGameTime.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XUniformGameTime = {
    0xB4A82F40, 0x8E8E, 0x4E44, {0xA6, 0xAB, 0x27, 0x77, 0xB4, 0xA7, 0xF2, 0x17}};

XS_DEFINE_CONTAINER_CLASS(XUniformGameTime, XUniform, 0, XSRegisterNoFields)
