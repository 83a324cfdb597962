/*
 * Registers XPsGeoProg as a kind of XPsProg that adds no fields of its own.
 */
#include "XS/programs/XPsGeoProg.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XPsGeoProg = {0x5A1890B4, 0x5690, 0xDD60, {0xCF, 0x8C, 0x30, 0x61, 0x5B, 0x75, 0xB8, 0xBE}};

XS_DEFINE_CONTAINER_CLASS(XPsGeoProg, XPsProg, 0, XSRegisterNoFields)
