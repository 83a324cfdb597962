/*
 * Keeps images in a list searched name by name, beside a rectangle copied in and out whole.
 * Lookup, removal and adding share one search, which reads each image's current name.
 */
#include "XRender/resources/XTextureRegistry.h"

#include <cstring>

XTextureRegistry::XTextureRegistry() = default;

XTextureRegistry::~XTextureRegistry() = default;

int32_t XTextureRegistry::IndexOf(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (size_t i = 0; i < m_textures.size(); ++i)
        if (std::strcmp(static_cast<const char*>(m_textures[i]->m_name), name) == 0)
            return static_cast<int32_t>(i);
    return -1;
}

XImage* XTextureRegistry::FindTexture(const char* name) const
{
    const int32_t index = IndexOf(name);
    return index >= 0 ? m_textures[static_cast<size_t>(index)].Get() : nullptr;
}

bool XTextureRegistry::RemoveTexture(const char* name)
{
    const int32_t index = IndexOf(name);
    if (index < 0)
        return false;
    // Later entries move down by one, so an index from IndexOf holds only until the next removal.
    m_textures.erase(m_textures.begin() + index);
    return true;
}

HRESULT XTextureRegistry::AddTexture(XImage* image)
{
    if (image == nullptr || image->m_name.IsEmpty())
        return E_INVALIDARG;
    // One image per name: a second one under the same name would never be found.
    const int32_t index = IndexOf(image->m_name);
    // The new image takes the old one's slot, so order and count stay the same.
    if (index >= 0)
        m_textures[static_cast<size_t>(index)] = image;
    else
        m_textures.emplace_back(image);
    return S_OK;
}

void XTextureRegistry::Clear()
{
    m_textures.clear();
}

void XTextureRegistry::SetWorldRect(const float rect[4])
{
    // Sized by the member, since the array parameter is really a pointer.
    std::memcpy(m_worldRect, rect, sizeof(m_worldRect));
}

void XTextureRegistry::GetWorldRect(float out[4]) const
{
    std::memcpy(out, m_worldRect, sizeof(m_worldRect));
}
