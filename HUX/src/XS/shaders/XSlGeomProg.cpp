/*
 * Registers the geometry program under its own class id, with no fields beyond XSlProg's.
 */
#include "XS/shaders/XSlGeomProg.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XSlGeomProg = {
    0xDDA8CAAF, 0x0225, 0x4A8C, {0xBD, 0x23, 0x7E, 0xB2, 0x1F, 0x74, 0xFA, 0x06}};

XS_DEFINE_CONTAINER_CLASS(XSlGeomProg, XSlProg, 0, XSRegisterNoFields)
