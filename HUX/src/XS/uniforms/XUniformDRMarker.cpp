/*
 * Registers the marker under XUniform without fields; its constructor alone sets the flag byte.
 */
#include "XS/uniforms/XUniformDRMarker.h"

#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XUniformDRMarker = {
    0x4959C68A, 0x2F7A, 0x495B, {0x90, 0xA3, 0x88, 0xE6, 0x2F, 0xD8, 0x61, 0x1E}};

XS_DEFINE_CONTAINER_CLASS(XUniformDRMarker, XUniform, 0, XSRegisterNoFields)
