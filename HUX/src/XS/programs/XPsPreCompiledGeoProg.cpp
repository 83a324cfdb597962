/*
 * Registers XPsPreCompiledGeoProg under XPsPreCompiledProg, adding no fields; the compiled bytes
 * stay in the base's "Data".
 */
#include "XS/programs/XPsPreCompiledGeoProg.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XPsPreCompiledGeoProg = {
    0xAB5DCE59, 0x8AA6, 0x79B0, {0xBD, 0x5A, 0xC2, 0x1D, 0xB2, 0xD6, 0x43, 0x81}};

XS_DEFINE_CONTAINER_CLASS(XPsPreCompiledGeoProg, XPsPreCompiledProg, 0, XSRegisterNoFields)
