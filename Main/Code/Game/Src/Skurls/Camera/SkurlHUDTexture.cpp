/*
 * Copies what the HUD needs from a UI resource into a plain value. Both lookups pass their result
 * to Of, which turns a null resource into the defaults, with found false.
 */
#include "Skurls/Camera/SkurlHUDTexture.h"

#include "ui/Resources/cRM_Texture.h"
#include "ui/Resources/cRM_System.h"

SkurlHUDTexture SkurlHUDTexture::Of(cRM_Resource* resource)
{
    SkurlHUDTexture texture;
    if (resource == nullptr)
        return texture;
    // A resource without a file name still counts as found, with an empty name.
    texture.name = resource->GetFileName().IsEmpty() ? "" : resource->GetFileName().GetString();
    texture.found = true;
    // Only a texture with an asset knows its size and rectangle; any other resource keeps 0.
    auto* image = dynamic_cast<cRM_Texture*>(resource);
    if (image != nullptr && image->GetAsset() != nullptr)
    {
        texture.width = static_cast<float>(image->GetWidth());
        texture.height = static_cast<float>(image->GetHeight());
        for (int i = 0; i < 4; ++i)
            texture.uv[i] = image->GetTextureRect()[i];
    }
    return texture;
}

SkurlHUDTexture SkurlHUDTexture::ByName(const char* fileName)
{
    return Of(cRM_System::GetInstance()->GetResourceByName(fileName, cRM_System::kType_Texture));
}

SkurlHUDTexture SkurlHUDTexture::ById(uint32_t id)
{
    // No type is asked for here, so Of's cast decides whether the resource has a size.
    return Of(cRM_System::GetInstance()->GetResource(id));
}
