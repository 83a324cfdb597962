/*
 * Registers XPsPreCompiledVertProg under XPsPreCompiledProg, not under XPsVertProg, and adds no
 * fields to it.
 */
#include "XS/programs/XPsPreCompiledVertProg.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XPsPreCompiledVertProg = {
    0xFE57CDAE, 0x1B37, 0x4B46, {0x95, 0x9C, 0x62, 0xDB, 0x9C, 0xDC, 0x45, 0x7E}};

XS_DEFINE_CONTAINER_CLASS(XPsPreCompiledVertProg, XPsPreCompiledProg, 0, XSRegisterNoFields)
