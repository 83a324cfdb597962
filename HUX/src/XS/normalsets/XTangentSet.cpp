/*
 * Registers the common tangent base under XVertexDataSet, with XSRegisterNoFields in place of a
 * field table.
 */
#include "XS/normalsets/XTangentSet.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XTangentSet = {
    0xC722E567, 0x8545, 0x4FA6, {0x9D, 0x9B, 0xF6, 0x61, 0x4D, 0xBE, 0xCF, 0xD8}};

XS_DEFINE_CONTAINER_CLASS(XTangentSet, XVertexDataSet, 0, XSRegisterNoFields)
