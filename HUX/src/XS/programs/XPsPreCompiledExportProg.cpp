/*
 * Registers XPsPreCompiledExportProg under XPsPreCompiledProg, whose "Data" bytes it uses without
 * adding any field.
 */
#include "XS/programs/XPsPreCompiledExportProg.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XPsPreCompiledExportProg = {
    0xEB7DEE59, 0x8AA6, 0x69B0, {0xFD, 0x5A, 0xC2, 0x1D, 0xB2, 0xD6, 0x43, 0x81}};

XS_DEFINE_CONTAINER_CLASS(XPsPreCompiledExportProg, XPsPreCompiledProg, 0, XSRegisterNoFields)
