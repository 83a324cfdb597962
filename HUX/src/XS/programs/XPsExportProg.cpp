/*
 * Defines XPsExportProg's class identifier and class record, with XPsProg as base and no added
 * fields.
 */
#include "XS/programs/XPsExportProg.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XPsExportProg = {
    0x2A1490B4, 0x5690, 0x4D60, {0xCF, 0x8C, 0x30, 0x61, 0x5B, 0x75, 0xB8, 0xBE}};

XS_DEFINE_CONTAINER_CLASS(XPsExportProg, XPsProg, 0, XSRegisterNoFields)
