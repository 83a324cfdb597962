/*
 * Registers XPsPreCompiledFragProg under XPsPreCompiledProg, not under XPsFragProg, and adds no
 * fields to it.
 */
#include "XS/programs/XPsPreCompiledFragProg.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XPsPreCompiledFragProg = {
    0xEB7DEE59, 0x8AA6, 0x49B0, {0xBD, 0x5A, 0xC2, 0x1D, 0xB2, 0xD6, 0x43, 0x81}};

XS_DEFINE_CONTAINER_CLASS(XPsPreCompiledFragProg, XPsPreCompiledProg, 0, XSRegisterNoFields)
