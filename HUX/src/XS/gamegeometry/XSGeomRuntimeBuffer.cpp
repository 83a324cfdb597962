/*
 * Holds the two program-wide hooks through which geometry sets reach the renderer; setting one
 * replaces the last, and null turns it off.
 */
#include "XS/gamegeometry/XSGeomRuntimeBuffer.h"

namespace
{
XSRuntimeBuffersFreedFunc s_buffersFreed = nullptr;
XSDeviceTextureReleaseFunc s_textureRelease = nullptr;
} // namespace

void XSSetRuntimeBuffersFreedHook(XSRuntimeBuffersFreedFunc hook)
{
    s_buffersFreed = hook;
}

void XSNotifyRuntimeBuffersFreed(XGeometry* set)
{
    if (s_buffersFreed != nullptr)
        s_buffersFreed(set);
}

void XSSetDeviceTextureReleaseHook(XSDeviceTextureReleaseFunc hook)
{
    s_textureRelease = hook;
}

void XSReleaseDeviceTexture(void*& texture)
{
    if (texture != nullptr && s_textureRelease != nullptr)
        s_textureRelease(texture);
    // Cleared even when no hook ran, so a second call cannot release the same texture twice.
    texture = nullptr;
}
