// cRM_Resource: one resource of the UI resource system (an image, an atlas, a font), known by its
// name and its type number. The resource system owns it. Its asset, the object a widget draws
// with, is prepared on the first request and kept; a resource that cannot prepare one is asked
// again at the next request.
#pragma once

#include <cstdint>
#include <memory>

#include "XBase/XString.h"

// What a prepared resource hands to the widgets that draw it.
class cRM_Asset
{
public:
    virtual ~cRM_Asset() = default;
};

// The asset of a UI texture: its size in pixels and the rectangle it takes in its image (u, v of
// the top-left and bottom-right corners; the whole image unless it is an atlas region).
class cRM_TextureAsset : public cRM_Asset
{
public:
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }
    float width = 0.0f;
    float height = 0.0f;
    float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
};

class cRM_Resource
{
public:
    // Makes the asset of a resource; null when it cannot.
    typedef std::unique_ptr<cRM_Asset> (*PrepareFunc)(const cRM_Resource& resource);

    cRM_Resource(const char* name, uint32_t type, PrepareFunc prepare);
    cRM_Resource(const cRM_Resource&) = delete;
    cRM_Resource& operator=(const cRM_Resource&) = delete;

    const XString& GetName() const { return m_name; }
    uint32_t GetType() const { return m_type; }

    // The kept asset; else the prepare step's, kept from now on. Null without a prepare step, and
    // null with the warning "Cannot Prepare Asset [%s]" when the step makes nothing.
    static cRM_Asset* GetAsset(cRM_Resource* resource);

private:
    XString m_name;
    uint32_t m_type;
    PrepareFunc m_prepare;
    std::unique_ptr<cRM_Asset> m_asset;
};
