// IXRenderContext: the renderer's registry of named render resources, as the draw actions reach
// it: the render textures passes draw into, the render targets grouping them, the uniform
// proxies found by name, the fallbacks of failed look-ups, the world's dimensions, and the
// resets that drop what nodes cached of an earlier context.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"
#include "XMath/XMatrixTypes.h"

extern const IID IID_IXRenderContext;

class XRenderCanvas;
class XTextureMap;
class XUniform;
class XUniformProxy;

class IXRenderContext : public IXUnknown
{
public:
    // ---- render textures and targets ----
    // A texture map with an image of that name, size and image format (clamped; nearest
    // filtering for the depth formats 32 to 36, linear for the others). E_FAIL when the name is
    // taken.
    virtual HRESULT CreateRenderTexture(const char* name, uint32_t width, uint32_t height,
                                        uint32_t format) = 0;
    // Adds the map, or replaces the one whose image has the same name. E_INVALIDARG for a null
    // map or a map without image.
    virtual HRESULT AddRenderTexture(XTextureMap* map) = 0;
    // A canvas of the named textures (null or "" for none); deferred when it has both a normal
    // and an emissive texture. E_FAIL when a named texture is not found.
    virtual HRESULT CreateRenderTarget(const char* name, const char* colour, uint8_t resolveColour,
                                       const char* depth, uint8_t resolveDepth, const char* normal,
                                       const char* emissive) = 0;
    // The first of that name, or null; no reference added.
    virtual XRenderCanvas* FindRenderTarget(const char* name) = 0;
    virtual HRESULT RemoveRenderTarget(const char* name) = 0;
    // The first whose image has that name, else the default texture; no reference added.
    virtual XTextureMap* FindRenderTexture(const char* name) = 0;
    virtual HRESULT RemoveRenderTexture(const char* name) = 0;
    virtual HRESULT SetDefaultTexture(XTextureMap* map) = 0;
    virtual HRESULT ClearDefaultTexture() = 0;
    virtual XRenderCanvas* GetRenderTarget() = 0;
    // The current target, every target and render texture, and the default texture go.
    virtual HRESULT ReleaseRenderResources() = 0;

    // ---- uniform proxies ----
    // Adds the proxy, or replaces the one of the same proxy name. E_INVALIDARG for a null proxy
    // or one without uniform.
    virtual HRESULT AddUniformProxy(XUniformProxy* proxy) = 0;
    // The first of that proxy name, else the fallback proxy; no reference added.
    virtual XUniformProxy* FindUniformProxy(const char* name) = 0;
    virtual HRESULT ClearUniformProxies() = 0;
    // The fallback proxy ("FallbackProxy", made on first call) takes the uniform.
    virtual HRESULT SetFallbackUniform(XUniform* uniform) = 0;
    virtual HRESULT ClearFallbackProxy() = 0;

    // ---- what nodes cached of the renderer ----
    // Every live programmable shape forgets its slots; every geometry batch its handle.
    virtual HRESULT ResetShapeCaches() = 0;
    // Every live proxy texture, uniform proxy, or vertex and fragment program is marked changed.
    virtual HRESULT InvalidateProxyTextures() = 0;
    virtual HRESULT InvalidateUniformProxies() = 0;
    virtual HRESULT InvalidatePrograms() = 0;
    virtual HRESULT ClearShapeMarks() = 0;
    virtual HRESULT InvalidateProxyTexturesAndShapeMarks() = 0;

    // ---- values ----
    virtual uint8_t GetFlagA() = 0;
    virtual void SetFlagA(uint8_t value) = 0;
    virtual uint8_t GetLightScopeFlag() = 0;
    virtual void SetLightScopeFlag(uint8_t value) = 0;
    // Four floats, 0, 0, 100, 100 at creation.
    virtual float* GetWorldSpaceDims() = 0;
    virtual void SetWorldSpaceDims(float a, float b, float c, float d) = 0;
    virtual void ClearCanvasFlags() = 0;
    virtual HuxClass* GetClass() = 0;

    // ---- what the draw actions tell the context as they walk ----
    // The projection a display list's projection entry carries.
    virtual HRESULT SetProjectionMatrix(const XMatrix4f& matrix) = 0;
    // A shader instance whose programs are not resolved yet is about to be used: whether it
    // draws blended (render bin 1) and whether it is a deferred shader.
    virtual HRESULT NotifyShaderMode(uint8_t blended, uint8_t deferred) = 0;
};
