/*
 * Registers the fragment program under its own class id, with no fields beyond XSlProg's.
 */
#include "XS/shaders/XSlFragProg.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XSlFragProg = {
    0xAF4390CA, 0x6F2E, 0x45D0, {0x97, 0xE4, 0xA3, 0x98, 0xD0, 0xD8, 0x3E, 0xFF}};

XS_DEFINE_CONTAINER_CLASS(XSlFragProg, XSlProg, 0, XSRegisterNoFields)
