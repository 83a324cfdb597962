// UI textures for tests, made as the resource list makes them but sized by the test: the texture
// type's create callback answers the resource itself, as the program's does.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ui/cRM_System.h"
#include "ui/cRM_Texture.h"

namespace UiTextureKit
{
inline void* Prepared(cRM_Resource* resource)
{
    return resource;
}

// Starts the system in game mode with the texture callbacks above.
inline void Start(cRM_System& system)
{
    system.Initialise(nullptr, cRM_System::kLoadMode_Game, false);
    system.RegisterTypeCallbacks(cRM_System::kType_Texture, &Prepared, nullptr, nullptr, false);
}

inline std::unique_ptr<cRM_System> StartedUi()
{
    auto system = std::make_unique<cRM_System>();
    Start(*system);
    return system;
}

// A texture of the system under the id, named and sized; its rectangle the whole image.
inline cRM_Texture* AddTexture(cRM_System& system, uint32_t id, const char* name, uint32_t width, uint32_t height)
{
    auto* texture = static_cast<cRM_Texture*>(system.CreateResource(cRM_System::kType_Texture, static_cast<int32_t>(id)));
    texture->SetPath(name);
    texture->SetImageSize(width, height);
    return texture;
}

// A list file at a path of this process, removed with the object.
struct ListFile
{
    explicit ListFile(const std::string& text)
        : path("/tmp/ui_list_" + std::to_string(getpid()) + "_" + std::to_string(Next()) + ".txt")
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    ~ListFile() { std::remove(path.c_str()); }
    static int Next()
    {
        static int count = 0;
        return ++count;
    }
    std::string path;
};

struct Listed
{
    uint32_t id;
    std::string name;
    uint32_t width;
    uint32_t height;
};

// Reads a resource list naming the textures into the started system, as the UI start-up reads
// its list, then sizes each; false when the list is not read or a texture is not made.
inline bool ReadTextures(cRM_System& system, const std::vector<Listed>& textures)
{
    std::string list;
    for (const Listed& texture : textures)
        list += "[TEXTURE] " + std::to_string(texture.id) + " " + texture.name + "\n";
    const ListFile file(list + "[END]\n");
    if (!system.LoadResourceList(file.path.c_str()))
        return false;
    for (const Listed& texture : textures)
    {
        auto* made = dynamic_cast<cRM_Texture*>(system.GetResource(uint32_t(cRM_System::kType_Texture) << 16 | texture.id));
        if (made == nullptr)
            return false;
        made->SetImageSize(texture.width, texture.height);
    }
    return true;
}
} // namespace UiTextureKit
