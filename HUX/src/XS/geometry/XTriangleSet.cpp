/*
 * Defines the triangle set's class id and its container class, registered under XGeoSet with no
 * fields of its own.
 */
#include "XS/geometry/XTriangleSet.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XTriangleSet = {
    0xE56F2656, 0xB077, 0x43E6, {0xAB, 0x05, 0xEA, 0x9F, 0xE0, 0x08, 0xA0, 0xC0}};

XS_DEFINE_CONTAINER_CLASS(XTriangleSet, XGeoSet, 0, XSRegisterNoFields)
