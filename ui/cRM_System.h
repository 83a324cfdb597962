// cRM_System: the UI resource system, which holds the UI's resources by type and name. The UI
// start-up makes its single instance and fills it as it loads the UI's textures; widgets and the
// touch controls look resources up by name. The newest live one is current. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "XBase/HuxPublished.h"
#include "ui/cRM_Resource.h"

class cRM_System : public HuxPublished<cRM_System>
{
public:
    // Type numbers count from 9000.
    static constexpr uint32_t kType_First = 9000;
    static constexpr uint32_t kType_Texture = 9000;

    cRM_System() = default;
    virtual ~cRM_System() = default;
    cRM_System(const cRM_System&) = delete;
    cRM_System& operator=(const cRM_System&) = delete;

    // The live instance, or null.
    static cRM_System* GetInstance() { return GetPublished(); }

    // The type a name's extension gives ("png", "dds" and "tga": textures); 0 for none.
    static uint32_t GetTypeFromName(const char* name);

    // A new resource of the type (0: by its name's extension); null when the type is none.
    cRM_Resource* AddResource(const char* name, uint32_t type, cRM_Resource::PrepareFunc prepare);

    // The resource of the type (0: by the name's extension) whose name is exactly the given one
    // once its separators are made plain; null when there is none. Borrowed: the system owns it.
    static cRM_Resource* GetResourceByName(cRM_System* system, const char* name, uint32_t type);

    // The resource of the id: its type in the high 16 bits, its place among the resources of
    // that type (in the order they were added) in the low 16; null when there is none.
    static cRM_Resource* GetResource(cRM_System* system, uint32_t id);

    // Look-ups made so far.
    uint32_t GetLookupCount() const { return m_lookups; }

private:
    std::vector<std::unique_ptr<cRM_Resource>> m_resources;
    uint32_t m_lookups = 0;
};
