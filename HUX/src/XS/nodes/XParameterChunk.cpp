/*
 * Registers XParameterChunk directly below XContainer, with XSRegisterNoFields because it has no
 * fields.
 */
#include "XS/nodes/XParameterChunk.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XParameterChunk = {
    0x8C883ED9, 0x6A31, 0x4D63, {0xA1, 0xAA, 0x17, 0x36, 0x36, 0xEC, 0x85, 0xAA}};

XS_DEFINE_CONTAINER_CLASS(XParameterChunk, XContainer, 0, XSRegisterNoFields)
