// cRM_Manager: the UI resource manager. On the UI file system it reads the UI resource list,
// loads the UI's asset groups (textures, atlases) through the load and release callbacks of
// each resource kind, and decodes UI textures for whoever asks (the world resources, the wad
// pages). The UI start-up sets it up. The newest live one is current; the process has one
// from its first use on. Until the UI library is built the list and the groups hold nothing:
// reading and loading succeed, and no texture decodes.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPublished.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXUnknown.h"
#include "XBase/XString.h"

class cIPB_FileSystem;
class HMetalTexture;
class IXStream;

// A decoded UI texture: the GPU texture, its size, the image record the loader keeps (the
// texture is released through it when there is one) and the regions of an atlas (four floats
// each: u, v, width, height).
struct cRM_Texture
{
    HMetalTexture* texture = nullptr;
    float width = 0.0f;
    float height = 0.0f;
    HuxPtr<IXUnknown> image;
    std::vector<float> regions;
};

class cRM_Manager : public HuxPublished<cRM_Manager>
{
public:
    // The resource kind of UI textures.
    static constexpr uint32_t kType_Texture = 0;
    // The asset groups the UI loads at start, in order.
    static constexpr uint32_t kAssetGroupCount = 3;

    cRM_Manager() = default;
    virtual ~cRM_Manager() = default;

    static cRM_Manager* GetInstance();

    // Resolves its paths through the file system.
    virtual void SetUp(cIPB_FileSystem* fileSystem) { m_pFileSystem = fileSystem; }
    // Its own load and release become those of the resource kind: UI textures of that kind
    // are decoded by DecodeTexture.
    virtual void RegisterCallbacks(uint32_t type);
    // Reads the resource list; false when it cannot be read.
    virtual bool LoadResourceList(const char* path);
    // Loads the group's assets; false when one failed.
    virtual bool LoadAssetGroup(uint32_t group);
    // From now on the assets of later screens load as they are asked for.
    virtual void InstallAssetHooks() { m_hooksInstalled = true; }
    // Decodes the texture file the stream holds; false when it does not decode.
    virtual bool DecodeTexture(IXStream* stream, cRM_Texture* out);

    cIPB_FileSystem* GetFileSystem() const { return m_pFileSystem; }
    const XString& GetResourceList() const { return m_resourceList; }
    bool AreAssetHooksInstalled() const { return m_hooksInstalled; }
    bool HasCallbacks(uint32_t type) const { return type == kType_Texture && m_textureCallbacks; }

private:
    cIPB_FileSystem* m_pFileSystem = nullptr;
    XString m_resourceList;
    bool m_hooksInstalled = false;
    bool m_textureCallbacks = false;
};
