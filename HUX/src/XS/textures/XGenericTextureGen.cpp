/*
 * Defines the class over XTextureMatrix, adding no fields to the inherited ones.
 */
#include "XS/textures/XGenericTextureGen.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XGenericTextureGen = {
    0x127D47DA, 0x456A, 0x45E4, {0x82, 0xD4, 0x36, 0x8E, 0x57, 0x1C, 0x23, 0xE3}};

XS_DEFINE_CONTAINER_CLASS(XGenericTextureGen, XTextureMatrix, 0, XSRegisterNoFields)
