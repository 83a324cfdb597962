/*
 * Defines the line set's class record, with XGeoSet's fields unchanged.
 */
#include "XS/geometry/XLineSet.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XLineSet = {0x28FE2F58, 0xC1BB, 0x411F, {0x96, 0xE4, 0xD3, 0xD7, 0xBA, 0x18, 0x6F, 0xC5}};

XS_DEFINE_CONTAINER_CLASS(XLineSet, XGeoSet, 0, XSRegisterNoFields)
