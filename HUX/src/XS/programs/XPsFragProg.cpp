/*
 * Registers XPsFragProg under XPsProg without fields; references test for this class to choose
 * "_fs".
 */
#include "XS/programs/XPsFragProg.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XPsFragProg = {
    0x2A1490B4, 0x5690, 0x4D60, {0xBF, 0x8C, 0x50, 0x61, 0x5B, 0x55, 0xB8, 0xBE}};

XS_DEFINE_CONTAINER_CLASS(XPsFragProg, XPsProg, 0, XSRegisterNoFields)
