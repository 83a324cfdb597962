/*
 * Defines XProxy on top of XNode with no fields of its own.
 */
#include "XS/selectors/XProxy.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XProxy = {0x3F53286E, 0x6847, 0x46D1, {0xA9, 0xD3, 0x5B, 0xE9, 0xE9, 0x1D, 0x3A, 0x15}};

XS_DEFINE_CONTAINER_CLASS(XProxy, XNode, 0, XSRegisterNoFields)
