/*
 * Registers the texture-coordinate base class under XVertexDataSet, with no fields of its own.
 */
#include "XS/vertexsets/XTexCoordSet.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XTexCoordSet = {
    0x1918AFD0, 0x3D89, 0x4FC8, {0xAE, 0x3F, 0xD1, 0x29, 0xA8, 0xF7, 0xF7, 0xD0}};

XS_DEFINE_CONTAINER_CLASS(XTexCoordSet, XVertexDataSet, 0, XSRegisterNoFields)
