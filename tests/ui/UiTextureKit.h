// UiTextureKit: UI textures for a test, held by the UI resource system the way the UI start-up
// holds them, so that whatever looks a texture up by name or id (the HUD, the touch controls)
// finds it. Textures are made from pixels in memory; with no GPU device started they still
// have their size. Main thread only.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_Texture.h"
#include "ui/Resources/cRM_TextureLoaders.h"

namespace UiTextureKit
{
// Whether the living resource system has been set up (by the UI start-up or by Start).
inline bool StartedUi()
{
    const cRM_System* system = cRM_System::PeekInstance();
    return system != nullptr && system->IsLoaded();
}

// The living resource system, set up as the UI start-up sets it up when nothing did yet.
inline cRM_System* Start()
{
    cRM_System* system = cRM_System::GetInstance();
    if (!system->IsLoaded())
    {
        system->Initialise(cIPB_PathSystem::GetInstance(), cRM_System::kLoadMode_Game, false);
        system->RegisterTypeCallbacks(cRM_System::kType_Texture, &cRM_CreateTextureAsset,
                                      &cRM_ReleaseTextureAsset, nullptr, true);
    }
    return system;
}

// A resource system of the test's own, living and set up while it is held.
inline std::unique_ptr<cRM_System> OwnUi()
{
    auto system = std::make_unique<cRM_System>();
    Start();
    return system;
}

// A texture of the name, width x height pixels of one colour (RGBA), under the id given or the
// next free one, its asset prepared; a texture of that name already held is replaced. Null
// when the system refuses it.
inline cRM_Texture* AddTexture(const char* name, uint32_t width, uint32_t height, int32_t id = -1,
                               uint32_t rgba = 0xFFFFFFFFu)
{
    cRM_System* system = Start();
    while (cRM_Resource* old = system->GetResourceByName(name, cRM_System::kType_Texture))
        system->DeleteResource(old->GetID()->GetFull());
    auto* texture = static_cast<cRM_Texture*>(system->CreateResource(cRM_System::kType_Texture, id));
    if (texture == nullptr)
        return nullptr;
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(rgba >> (8 * (3 - i % 4)));
    if (!texture->CreateFromMemory(pixels.data(), width, height, 4, name) || texture->GetAsset() == nullptr)
    {
        system->DeleteResource(texture->GetID()->GetFull());
        return nullptr;
    }
    return texture;
}

// Reads a resource list of the text given into the living system (set up first when needed);
// false when it could not be read.
inline bool ReadTextures(const std::string& list)
{
    cRM_System* system = Start();
    const std::string path = "/tmp/uitextures_" + std::to_string(getpid()) + ".txt";
    std::ofstream(path, std::ios::binary) << list;
    const bool read = system->LoadResourceList(path.c_str());
    std::remove(path.c_str());
    return read;
}

// Removes the textures of the names given from the living system.
inline void RemoveTextures(const std::vector<std::string>& names)
{
    cRM_System* system = cRM_System::PeekInstance();
    if (system == nullptr)
        return;
    for (const std::string& name : names)
        while (cRM_Resource* old = system->GetResourceByName(name.c_str(), cRM_System::kType_Texture))
            system->DeleteResource(old->GetID()->GetFull());
}
} // namespace UiTextureKit
