/*
 * Defines the quad set's class id and its container class, registered under XGeoSet with no fields
 * of its own.
 */
#include "XS/geometry/XQuadSet.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XQuadSet = {0xA775C61B, 0x1556, 0x4A21, {0x94, 0x38, 0xF4, 0xC0, 0xFA, 0x23, 0x4A, 0x99}};

XS_DEFINE_CONTAINER_CLASS(XQuadSet, XGeoSet, 0, XSRegisterNoFields)
