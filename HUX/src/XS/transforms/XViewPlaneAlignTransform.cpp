/*
 * Registers the class directly under XTransform, so XUpdateTransformMatrix falls through to the
 * plain composition for it.
 */
#include "XS/transforms/XViewPlaneAlignTransform.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XViewPlaneAlignTransform = {
    0x87D5E0B2, 0xBB99, 0x47FE, {0xAE, 0x60, 0x30, 0xCF, 0x89, 0x4C, 0xCD, 0x79}};

XS_DEFINE_CONTAINER_CLASS(XViewPlaneAlignTransform, XTransform, 0, XSRegisterNoFields)
