/*
 * Registers XBinormalSet below XVertexDataSet as a common base without fields.
 */
#include "XS/normalsets/XBinormalSet.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XBinormalSet = {
    0xF6DD0F6C, 0xBEBE, 0x4CC2, {0xB7, 0x14, 0x49, 0x50, 0xA1, 0x85, 0x6A, 0x89}};

XS_DEFINE_CONTAINER_CLASS(XBinormalSet, XVertexDataSet, 0, XSRegisterNoFields)
