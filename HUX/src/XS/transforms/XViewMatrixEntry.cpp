/*
 * Gives the view entry its class id and registers it under XMatrixEntry without a field table.
 */
#include "XS/transforms/XViewMatrixEntry.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XViewMatrixEntry = {
    0x6734C849, 0x75B9, 0x4057, {0xA3, 0x2A, 0x47, 0xE7, 0xDB, 0x1B, 0xBE, 0x23}};

XS_DEFINE_CONTAINER_CLASS(XViewMatrixEntry, XMatrixEntry, 0, XSRegisterNoFields)
