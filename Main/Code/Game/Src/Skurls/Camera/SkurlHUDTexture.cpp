#include "Skurls/Camera/SkurlHUDTexture.h"

#include "ui/cRM_Resource.h"
#include "ui/cRM_System.h"

namespace
{
SkurlHUDTexture From(cRM_Resource* resource)
{
    SkurlHUDTexture texture;
    if (resource == nullptr)
        return texture;
    texture.name = resource->GetName();
    texture.found = true;
    // Only a prepared texture knows its size; any other asset keeps 0.
    if (const auto* asset = dynamic_cast<const cRM_TextureAsset*>(cRM_Resource::GetAsset(resource)))
    {
        texture.width = asset->GetWidth();
        texture.height = asset->GetHeight();
        for (int i = 0; i < 4; ++i)
            texture.uv[i] = asset->uv[i];
    }
    return texture;
}
} // namespace

SkurlHUDTexture SkurlHUDTexture::ByName(const char* fileName)
{
    return From(cRM_System::GetResourceByName(cRM_System::GetInstance(), fileName, cRM_System::kType_Texture));
}

SkurlHUDTexture SkurlHUDTexture::ById(uint32_t id)
{
    return From(cRM_System::GetResource(cRM_System::GetInstance(), id));
}
