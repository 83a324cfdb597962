/*
 * Registers XPsPreCompiledSkinnedVertProg under XPsPreCompiledProg with no fields, so a cast to
 * XPsSkinnedVertProg does not match it.
 */
#include "XS/programs/XPsPreCompiledSkinnedVertProg.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XPsPreCompiledSkinnedVertProg = {
    0x466A5107, 0x477F, 0x423E, {0x87, 0x79, 0xDA, 0xE8, 0x65, 0xC6, 0x01, 0xF2}};

XS_DEFINE_CONTAINER_CLASS(XPsPreCompiledSkinnedVertProg, XPsPreCompiledProg, 0, XSRegisterNoFields)
