/*
 * Registers a texture-coordinate generator that adds no fields, hence the shared empty
 * registration function.
 */
#include "XS/environment/XTextureSpherical.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XTextureSpherical = {
    0xAD4E1856, 0xBE25, 0x496A, {0xB9, 0x37, 0xEA, 0xEE, 0xFB, 0xC5, 0xB6, 0x0D}};

XS_DEFINE_CONTAINER_CLASS(XTextureSpherical, XTextureGen, 0, XSRegisterNoFields)
