/*
 * Registers XPsVertProg under XPsProg without fields; references test for this class to choose
 * "_vs".
 */
#include "XS/programs/XPsVertProg.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XPsVertProg = {
    0xBEE7F452, 0x0358, 0x4086, {0x90, 0x74, 0xD3, 0x94, 0x60, 0x24, 0xDD, 0xD9}};

XS_DEFINE_CONTAINER_CLASS(XPsVertProg, XPsProg, 0, XSRegisterNoFields)
