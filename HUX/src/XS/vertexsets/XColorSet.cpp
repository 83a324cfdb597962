/*
 * Registers the common base class of the colour sets, without fields.
 */
#include "XS/vertexsets/XColorSet.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XColorSet = {0x7245A8DC, 0xFC83, 0x4375, {0xBC, 0x62, 0x5D, 0x6A, 0x2E, 0x48, 0xB2, 0x77}};

XS_DEFINE_CONTAINER_CLASS(XColorSet, XVertexDataSet, 0, XSRegisterNoFields)
