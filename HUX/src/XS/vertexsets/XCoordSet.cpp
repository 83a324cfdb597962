/*
 * Registers the coordinate base class under XVertexDataSet, with no fields of its own.
 */
#include "XS/vertexsets/XCoordSet.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XCoordSet = {0x3F6F9329, 0x3368, 0x46C9, {0x8C, 0x1F, 0x5D, 0x70, 0x68, 0xE5, 0xB6, 0xFB}};

XS_DEFINE_CONTAINER_CLASS(XCoordSet, XVertexDataSet, 0, XSRegisterNoFields)
