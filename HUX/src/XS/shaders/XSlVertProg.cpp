/*
 * Registers the vertex program under its own class id, with no fields beyond XSlProg's.
 */
#include "XS/shaders/XSlVertProg.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XSlVertProg = {
    0x727AB155, 0x6908, 0x40D5, {0x9F, 0x32, 0xCE, 0x16, 0x65, 0x43, 0xEF, 0xCE}};

XS_DEFINE_CONTAINER_CLASS(XSlVertProg, XSlProg, 0, XSRegisterNoFields)
