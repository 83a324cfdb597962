/*
 * Fills the records of the simpler resource types from their entries' datums. AddEntry in the
 * controller template refuses a null datum before it calls a ParseEntry here, and it ignores the
 * result, so an entry is stored even when its block is missing. The methods differ mainly in where
 * the keys sit: on the entry itself or in a named block inside it.
 */
#include "Skurls/Catalogue/ResourceGroupController.h"

#include "HuxScript/Token.h"
#include "Skurls/Catalogue/RecordKeys.h"

using HuxScript::Datum;
using RecordKeys::Bool;
using RecordKeys::Number64;
using RecordKeys::Text;

HRESULT RGScheme::ParseEntry(SchemeStructDEF& record, const ResourceGroupEntry& entry)
{
    record.Id = entry.datum->GetNameText();
    Text(entry.datum.Get(), "SchemeFile", &record.SchemeFile);
    return S_OK;
}

HRESULT RGEquipEnabled::ParseEntry(EquipEnabledStructDEF& record, const ResourceGroupEntry& entry)
{
    record.Id = entry.datum->GetNameText();
    Bool(entry.datum.Get(), "Enabled", &record.Enabled);
    Bool(entry.datum.Get(), "EnabledInSinglePlayer", &record.EnabledInSinglePlayer);
    return S_OK;
}

HRESULT RGDlc::ParseEntry(DLCStructDEF& record, const ResourceGroupEntry& entry)
{
    const Datum* block = RecordKeys::BlockThenId(entry.datum.Get(), "DLC", record);
    // The entry is still stored, but with a null Id, which is why FindByName passes over it.
    if (block == nullptr)
        return S_OK;
    Text(block, "Prerequisite", &record.Prerequisite);
    return S_OK;
}

// Scans the records because FindRecord goes by the entry's name and would also find an entry
// without a "DLC" block. Names are compared by hash, not by text. The pointer leads into the
// controller's storage, so use it before entries are added or removed.
const DLCStructDEF* RGDlc::FindByName(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    const uint32_t hash = HuxScript::Hash(name);
    for (uint32_t i = 0; i < GetCount(); ++i)
    {
        const DLCStructDEF& record = GetRecord(i);
        if (record.Id != nullptr && HuxScript::Hash(record.Id) == hash)
            return &record;
    }
    return nullptr;
}

HRESULT RGUgc::ParseEntry(UGCStructDEF& record, const ResourceGroupEntry& entry)
{
    const Datum* from = entry.datum.Get();
    record.Id = from->GetNameText();
    Text(from, "Title", &record.Title);
    Text(from, "Description", &record.Description);
    Text(from, "?Author", &record.Author);
    // Goes through decimal text to keep all 64 bits; the integer Number readers hold only 32.
    Number64(from, "OwnerID", &record.OwnerID);
    Text(from, "UGCHandle_t", &record.UGCHandle_t);
    Number64(from, "PFileID_t", &record.PFileID);
    RecordKeys::Number(from, "?UGCVersion_t", &record.UGCVersion_t);
    return S_OK;
}

HRESULT RGUGCMissions::ParseEntry(UGCMissionStructDEF& record, const ResourceGroupEntry& entry)
{
    // The Id is set even when the block is missing; Name and MappedPath then stay null.
    if (const Datum* block = RecordKeys::IdThenBlock(entry.datum.Get(), "Mission", record))
    {
        Text(block, "Name", &record.Name);
        Text(block, "MappedPath", &record.MappedPath);
    }
    return S_OK;
}

HRESULT RGVehicleEnabled::ParseEntry(VehicleEnabledStructDEF& record, const ResourceGroupEntry& entry)
{
    record.Id = entry.datum->GetNameText();
    Bool(entry.datum.Get(), "Enabled", &record.Enabled);
    return S_OK;
}

HRESULT RGUGCBuilding::ParseEntry(UGCBuildingStructDEF& record, const ResourceGroupEntry& entry)
{
    const Datum* from = entry.datum.Get();
    if (from == nullptr)
        return E_FAIL;
    record.Id = from->GetNameText();
    Text(from, "MappedPath", &record.MappedPath);
    Text(from, "Name_Back", &record.Name_Back);
    Text(from, "Name_Mid", &record.Name_Mid);
    Text(from, "Name_Front", &record.Name_Front);
    return S_OK;
}
