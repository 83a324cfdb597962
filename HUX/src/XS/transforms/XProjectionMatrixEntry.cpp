/*
 * Gives the projection entry its class id and registers it under XMatrixEntry without a field
 * table.
 */
#include "XS/transforms/XProjectionMatrixEntry.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XProjectionMatrixEntry = {
    0x6FB60C8C, 0x6D1D, 0x4E7F, {0x92, 0xC2, 0xB5, 0xEC, 0xA1, 0x4E, 0x48, 0xE9}};

XS_DEFINE_CONTAINER_CLASS(XProjectionMatrixEntry, XMatrixEntry, 0, XSRegisterNoFields)
