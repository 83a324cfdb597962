// The UI texture a style or a scene names, looked up by name and prepared for drawing.
#pragma once

#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_Texture.h"

// Null for a null or empty name, a name the resources do not hold (or no resources), and a
// texture that cannot be prepared.
inline cRM_Texture* IP2_PreparedTexture(const char* name)
{
    cRM_System* system = cRM_System::PeekInstance();
    if (system == nullptr || name == nullptr || name[0] == '\0')
        return nullptr;
    auto* texture = static_cast<cRM_Texture*>(system->GetResourceByName(name, cRM_System::kType_Texture));
    return texture != nullptr && texture->GetAsset() != nullptr ? texture : nullptr;
}
