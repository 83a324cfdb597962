/*
 * Registers XNormalSet below XVertexDataSet as a common base without fields.
 */
#include "XS/normalsets/XNormalSet.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XNormalSet = {0xB388D1D9, 0x5A78, 0x451C, {0x88, 0xD2, 0x01, 0x2A, 0xBC, 0xBC, 0x06, 0xF4}};

XS_DEFINE_CONTAINER_CLASS(XNormalSet, XVertexDataSet, 0, XSRegisterNoFields)
