/*
 * Registers XSkeletonRoot below XGroup, adding no fields of its own.
 */
#include "XS/nodes/XSkeletonRoot.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XSkeletonRoot = {
    0x629B5CD1, 0x73D3, 0x46D2, {0x98, 0x4C, 0xD8, 0x0E, 0xEC, 0x96, 0x07, 0x2B}};

XS_DEFINE_CONTAINER_CLASS(XSkeletonRoot, XGroup, 0, XSRegisterNoFields)
