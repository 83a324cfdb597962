// XTextureRegistry: the render manager's textures that every scene may sample by name rather
// than through a material, such as the world's "AmbientMap", with the world rectangle over
// which the ambient map is spread. The render manager owns the one registry; game code fills
// it (the world header installs its ambient image) and the renderer reads it. Each entry holds
// a reference to its image, so a bundle unloaded meanwhile leaves no dangling texture.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XS/images/XImage.h"

class XTextureRegistry
{
public:
    XTextureRegistry();
    ~XTextureRegistry();
    XTextureRegistry(const XTextureRegistry&) = delete;
    XTextureRegistry& operator=(const XTextureRegistry&) = delete;

    // The registered image of that name (case-sensitive), no reference added; null when none.
    XImage* FindTexture(const char* name) const;
    // Drops the image of that name; false when none is registered.
    bool RemoveTexture(const char* name);
    // Registers the image under its name, with a reference; an image already registered under
    // that name is replaced. E_INVALIDARG, nothing changed, for no image or an unnamed one.
    HRESULT AddTexture(XImage* image);
    // Drops every image.
    void Clear();
    uint32_t GetTextureCount() const { return static_cast<uint32_t>(m_textures.size()); }

    // The world rectangle the ambient map covers: left, -top, width, height.
    void SetWorldRect(const float rect[4]);
    void GetWorldRect(float out[4]) const;

private:
    // Index of the entry of that name, or -1.
    int32_t IndexOf(const char* name) const;

    // In registration order, so that nothing depends on pointer or hash order.
    std::vector<HuxPtr<XImage>> m_textures;
    float m_worldRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};
