/*
 * Defines the class record of the indexed quad set, which inherits its fields unchanged.
 */
#include "XS/geometry/XIndexedQuadSet.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XIndexedQuadSet = {
    0x3C4A9FAF, 0x2AF3, 0x487C, {0xAC, 0x37, 0x38, 0x43, 0x61, 0x80, 0xA5, 0x95}};

XS_DEFINE_CONTAINER_CLASS(XIndexedQuadSet, XIndexedGeoSet, 0, XSRegisterNoFields)
