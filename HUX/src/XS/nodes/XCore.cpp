/*
 * Defines the XCore class on XContainer, with XSRegisterNoFields as its registration.
 */
#include "XS/nodes/XCore.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XCore = {0x342A9484, 0x87C8, 0x4D47, {0xB5, 0xA2, 0x76, 0xA7, 0x12, 0x67, 0xE1, 0x69}};

XS_DEFINE_CONTAINER_CLASS(XCore, XContainer, 0, XSRegisterNoFields)
