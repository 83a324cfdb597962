/*
 * Defines the class over XSpriteSet, adding no fields to the inherited ones.
 */
#include "XS/sprites/XBillboardSpriteSet.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XBillboardSpriteSet = {
    0x4985D553, 0x9683, 0x4548, {0xAA, 0xC6, 0xA3, 0xC7, 0x1E, 0x89, 0x6C, 0x68}};

XS_DEFINE_CONTAINER_CLASS(XBillboardSpriteSet, XSpriteSet, 0, XSRegisterNoFields)
