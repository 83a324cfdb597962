/*
 * Defines the full-screen quad's class record, based on XGeometry with no fields added.
 */
#include "XS/geometry/XFullScreenQuad.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XFullScreenQuad = {
    0x4DF679B8, 0x1F99, 0x4ABD, {0x90, 0xBD, 0xAB, 0x98, 0xD9, 0x80, 0x1F, 0x29}};

XS_DEFINE_CONTAINER_CLASS(XFullScreenQuad, XGeometry, 0, XSRegisterNoFields)
