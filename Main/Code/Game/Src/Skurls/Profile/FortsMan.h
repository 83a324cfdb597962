// FortsMan: the service that knows the forts (the prebuilt bases of the fort worlds) and their
// definitions. The game flow makes it at boot, under the task manager's root, unless one exists
// already, and has it load the definitions. Until the content catalogue is built it knows no
// fort.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "XBase/XString.h"

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_FortsMan;

class FortsMan : public PublishedService<FortsMan>
{
public:
    FortsMan();
    static HuxClass* GetStaticClass();

    void LoadFortDefinitions() { m_loaded = true; }
    bool AreDefinitionsLoaded() const { return m_loaded; }

    // A fort: the name of its land prefab resource.
    struct FortDefinition
    {
        XString name;
    };
    // The entry of one fort extra type.
    struct ExtraType
    {
        uint32_t values[2];
    };
    // Extra types 1 to 5, addressed by the id's index itself (entry 0 is never named).
    static constexpr uint32_t kExtraTypeEntries = 6;

    uint32_t GetFortCount() const { return static_cast<uint32_t>(m_forts.size()); }
    // Null when missing.
    const FortDefinition* GetFort(uint32_t index) const { return index < m_forts.size() ? &m_forts[index] : nullptr; }
    void SetForts(std::vector<FortDefinition> forts) { m_forts = std::move(forts); }
    // Null at or beyond kExtraTypeEntries.
    const ExtraType* GetExtraType(uint32_t index) const
    {
        return index < kExtraTypeEntries ? &m_extraTypes[index] : nullptr;
    }

protected:
    ~FortsMan() override = default;

private:
    bool m_loaded = false;
    std::vector<FortDefinition> m_forts;
    ExtraType m_extraTypes[kExtraTypeEntries] = {};
};
