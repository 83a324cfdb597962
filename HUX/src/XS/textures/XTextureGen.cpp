/*
 * Registers an empty base class, so XSRegisterNoFields stands in for a field table.
 */
#include "XS/textures/XTextureGen.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XTextureGen = {
    0x8A314940, 0x920F, 0x42EA, {0xA5, 0x76, 0x9A, 0xEF, 0xD6, 0xD6, 0x24, 0xD3}};

XS_DEFINE_CONTAINER_CLASS(XTextureGen, XContainer, 0, XSRegisterNoFields)
