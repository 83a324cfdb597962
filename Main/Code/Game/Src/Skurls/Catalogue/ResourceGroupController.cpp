#include "Skurls/Catalogue/ResourceGroupController.h"

#include <cstdlib>

#include "HuxScript/DatumConvert.h"
#include "HuxScript/Token.h"

namespace
{
using HuxScript::Datum;

// The key's text into the field; a missing key leaves the field (reported unless optional).
void Text(const Datum* from, const char* key, const char** field)
{
    const char* text = nullptr;
    if (SUCCEEDED(HuxScript::AsText(from, key, &text)))
        *field = text;
}

void Bool(const Datum* from, const char* key, bool* field)
{
    bool value = false;
    if (SUCCEEDED(HuxScript::ToBool(from, key, &value)))
        *field = value;
}

// A decimal text as a 64-bit number.
void Number64(const Datum* from, const char* key, uint64_t* field)
{
    const char* text = nullptr;
    if (SUCCEEDED(HuxScript::AsText(from, key, &text)) && text != nullptr)
        *field = std::strtoull(text, nullptr, 10);
}
} // namespace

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
    const Datum* block = entry.datum->Find("DLC");
    if (block == nullptr)
        return S_OK;
    record.Id = entry.datum->GetNameText();
    Text(block, "Prerequisite", &record.Prerequisite);
    return S_OK;
}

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
    Number64(from, "OwnerID", &record.OwnerID);
    Text(from, "UGCHandle_t", &record.UGCHandle_t);
    Number64(from, "PFileID_t", &record.PFileID);
    float version = 0.0f;
    if (SUCCEEDED(HuxScript::ToNumber(from, "?UGCVersion_t", &version)))
        record.UGCVersion_t = version;
    return S_OK;
}

HRESULT RGUGCMissions::ParseEntry(UGCMissionStructDEF& record, const ResourceGroupEntry& entry)
{
    record.Id = entry.datum->GetNameText();
    if (const Datum* block = entry.datum->Find("Mission"))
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
