/*
 * Defines the class record of the indexed line set, which inherits its fields unchanged.
 */
#include "XS/geometry/XIndexedLineSet.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XIndexedLineSet = {
    0x9CAEDA2D, 0x4FC6, 0x4102, {0x91, 0x7B, 0x97, 0x7A, 0x8A, 0xD8, 0xEB, 0xC2}};

XS_DEFINE_CONTAINER_CLASS(XIndexedLineSet, XIndexedGeoSet, 0, XSRegisterNoFields)
