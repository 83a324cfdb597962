/*
 * Defines the class record of the indexed triangle set, which inherits its fields unchanged.
 */
#include "XS/geometry/XIndexedTriangleSet.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XIndexedTriangleSet = {
    0x99504FA1, 0xC2D2, 0x4E88, {0x97, 0x2C, 0x38, 0x19, 0x4B, 0x78, 0x24, 0x88}};

XS_DEFINE_CONTAINER_CLASS(XIndexedTriangleSet, XIndexedGeoSet, 0, XSRegisterNoFields)
