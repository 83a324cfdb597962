// ResourceGroupController: the keeper of one manifest resource type's entries. Every entry a
// manifest hands over is parsed into the type's record; an entry named (case-insensitively) as
// a stored one replaces it unless its manifest's version is lower, keeping the first position.
// Records hold pointers into their entry's datum, which the entry keeps alive.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "HuxScript/Datum.h"
#include "HuxScript/Token.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxTypes.h"

// What a manifest hands a controller: its header's version (0 without one) and the entry's
// statement, named by the entry's id.
struct ResourceGroupEntry
{
    uint32_t Version = 0;
    HuxPtr<HuxScript::Datum> datum;
};

class ResourceGroupControllerBase
{
public:
    virtual ~ResourceGroupControllerBase() = default;
    // E_FAIL for a null datum or for a stored namesake of a higher version (nothing changes).
    virtual HRESULT AddEntry(const ResourceGroupEntry& entry) = 0;
    // No range check: index below GetCount.
    virtual const ResourceGroupEntry* GetEntry(uint32_t index) const = 0;
    virtual uint32_t GetType() const = 0;
    virtual uint32_t GetCount() const = 0;
    // False past the count; later entries move down by one.
    virtual bool RemoveEntry(uint32_t index) = 0;
    virtual void Clear() = 0;
};

template <class Record, uint32_t Type> class ResourceGroupController : public ResourceGroupControllerBase
{
public:
    struct Stored
    {
        Record record;
        ResourceGroupEntry entry;
    };

    HRESULT AddEntry(const ResourceGroupEntry& entry) override
    {
        if (!entry.datum)
            return E_FAIL;
        const uint32_t hash = entry.datum->GetNameHash();
        const auto found = m_byHash.find(hash);
        if (found != m_byHash.end())
        {
            Stored& stored = m_entries[found->second];
            if (entry.Version < stored.entry.Version)
                return E_FAIL;
            // Parsed afresh from the defaults: a key the newer entry lacks must not keep
            // pointing into the datum released here.
            Record fresh{};
            ParseEntry(fresh, entry);
            stored.record = fresh;
            stored.entry = entry;
            return S_OK;
        }
        Stored added{Record{}, entry};
        ParseEntry(added.record, entry);
        m_byHash.emplace(hash, static_cast<uint32_t>(m_entries.size()));
        m_entries.push_back(added);
        return S_OK;
    }
    const ResourceGroupEntry* GetEntry(uint32_t index) const override { return &m_entries[index].entry; }
    uint32_t GetType() const override { return Type; }
    uint32_t GetCount() const override { return static_cast<uint32_t>(m_entries.size()); }
    bool RemoveEntry(uint32_t index) override
    {
        if (index >= m_entries.size())
            return false;
        m_entries.erase(m_entries.begin() + index);
        Reindex();
        return true;
    }
    void Clear() override
    {
        m_entries.clear();
        m_byHash.clear();
    }
    // No range check: index below GetCount.
    const Record& GetRecord(uint32_t index) const { return m_entries[index].record; }
    // The record of the entry named so (case-insensitively); null when none is.
    const Record* FindRecord(const char* name) const
    {
        return name != nullptr ? FindRecordByHash(HuxScript::Hash(name)) : nullptr;
    }
    const Record* FindRecordByHash(uint32_t hash) const
    {
        const auto found = m_byHash.find(hash);
        return found != m_byHash.end() ? &m_entries[found->second].record : nullptr;
    }

protected:
    // Fills the record from the entry's datum; what it answers is not looked at.
    virtual HRESULT ParseEntry(Record& record, const ResourceGroupEntry& entry) = 0;

private:
    void Reindex()
    {
        m_byHash.clear();
        for (uint32_t i = 0; i < m_entries.size(); ++i)
            m_byHash.emplace(m_entries[i].entry.datum->GetNameHash(), i);
    }

    std::vector<Stored> m_entries;
    // Name hash to position, so that a large manifest is stored in linear time.
    std::unordered_map<uint32_t, uint32_t> m_byHash;
};

// ---- the records: texts point into the entry's datum, null when the manifest gives none ----
struct NoDataStructDEF
{
};
// The records of types that keep only the entry's id.
struct IdStructDEF
{
    const char* Id = nullptr;
};
using ThemeStructDEF = IdStructDEF;
struct SchemeStructDEF
{
    const char* Id = nullptr;
    const char* SchemeFile = nullptr;
};
struct EquipEnabledStructDEF
{
    const char* Id = nullptr;
    bool Enabled = false;
    bool EnabledInSinglePlayer = false;
};
struct DLCStructDEF
{
    const char* Id = nullptr;
    const char* Prerequisite = nullptr;
};
struct UGCStructDEF
{
    const char* Id = nullptr;
    const char* Title = nullptr;
    const char* Description = nullptr;
    const char* Author = nullptr;
    uint64_t OwnerID = 0;
    const char* UGCHandle_t = nullptr;
    uint64_t PFileID = 0;
    float UGCVersion_t = 0.0f;
};
struct UGCMissionStructDEF
{
    const char* Id = nullptr;
    const char* Name = nullptr;
    const char* MappedPath = nullptr;
};
struct VehicleEnabledStructDEF
{
    const char* Id = nullptr;
    bool Enabled = false;
};
struct UGCBuildingStructDEF
{
    const char* Id = nullptr;
    const char* MappedPath = nullptr;
    const char* Name_Back = nullptr;
    const char* Name_Mid = nullptr;
    const char* Name_Front = nullptr;
};

// ---- the controllers ----
// A controller whose records hold the entry's id alone.
template <uint32_t Type> class RGIdOnly : public ResourceGroupController<IdStructDEF, Type>
{
protected:
    HRESULT ParseEntry(IdStructDEF& record, const ResourceGroupEntry& entry) override
    {
        record.Id = entry.datum->GetNameText();
        return S_OK;
    }
};
// A controller that stores the entries alone; readers use each entry's datum.
template <uint32_t Type> class RGNoData : public ResourceGroupController<NoDataStructDEF, Type>
{
protected:
    HRESULT ParseEntry(NoDataStructDEF&, const ResourceGroupEntry&) override { return S_OK; }
};

class RGTheme final : public RGIdOnly<0>
{
};
class RGSoundEventFile final : public RGNoData<17>
{
};
class RGProgressLocks final : public RGNoData<21>
{
};
class RGShaderLibrary final : public RGNoData<22>
{
};

class RGScheme final : public ResourceGroupController<SchemeStructDEF, 3>
{
protected:
    HRESULT ParseEntry(SchemeStructDEF& record, const ResourceGroupEntry& entry) override;
};
class RGEquipEnabled final : public ResourceGroupController<EquipEnabledStructDEF, 18>
{
protected:
    HRESULT ParseEntry(EquipEnabledStructDEF& record, const ResourceGroupEntry& entry) override;
};
class RGDlc final : public ResourceGroupController<DLCStructDEF, 20>
{
public:
    // The first entry whose id (given only with its "DLC" block) is the name, case-insensitively;
    // null when none is.
    const DLCStructDEF* FindByName(const char* name) const;

protected:
    HRESULT ParseEntry(DLCStructDEF& record, const ResourceGroupEntry& entry) override;
};
class RGUgc final : public ResourceGroupController<UGCStructDEF, 23>
{
protected:
    HRESULT ParseEntry(UGCStructDEF& record, const ResourceGroupEntry& entry) override;
};
class RGUGCMissions final : public ResourceGroupController<UGCMissionStructDEF, 26>
{
protected:
    HRESULT ParseEntry(UGCMissionStructDEF& record, const ResourceGroupEntry& entry) override;
};
class RGVehicleEnabled final : public ResourceGroupController<VehicleEnabledStructDEF, 28>
{
protected:
    HRESULT ParseEntry(VehicleEnabledStructDEF& record, const ResourceGroupEntry& entry) override;
};
class RGUGCBuilding final : public ResourceGroupController<UGCBuildingStructDEF, 29>
{
protected:
    HRESULT ParseEntry(UGCBuildingStructDEF& record, const ResourceGroupEntry& entry) override;
};
