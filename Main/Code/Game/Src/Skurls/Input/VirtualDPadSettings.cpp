/*
 * Fills two static copies of the button settings, one from game variables and one from the save
 * datum, and writes the second back to the save. The defaults have to be loaded before the live
 * settings, because a save without settings copies s_defaults as it stands. Edits made through
 * GetVirtualDPadSettings stay in memory until SaveVirtualDPadSettings builds a datum from them and
 * asks for a save.
 */
#include "Skurls/Input/VirtualDPadSettings.h"

#include <cmath>

#include "HuxScript/DatumConvert.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Input/PrimaryGamer.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"

const char* const kVirtualDPadSettingsKey = "VirtualDPadControlsSettings";
const char* const kVirtualDPadSettingKey = "controlSetting";

namespace
{
VirtualDPadSettings s_defaults;
VirtualDPadSettings s_live;

// Same order as VirtualDPadEntry, since one index picks both the variable and the entry it fills.
const char* const kDefaultKeys[kVDPadEntryCount] = {
    "?DefaultDPadLeftPos", "?DefaultDPadRightPos", "?DefaultDPadUpPos", "?DefaultDPadDownPos",
    "?DefaultXBtnPos",     "?DefaultYBtnPos",      "?DefaultRBBtnPos",  "?DefaultABtnPos",
};

// The child's number into value when it reads as a finite one (and, for a scale, above 0).
void ReadSaved(const HuxScript::Datum* child, const char* name, bool scale, float* value)
{
    const HuxScript::Datum* field = HuxScript::GetDatum(child, name);
    float read = 0.0f;
    // An early return leaves the caller's value untouched, so a bad field costs only itself and
    // not the whole entry.
    if (field == nullptr || HuxScript::ToNumber(field, &read) < 0 || !std::isfinite(read))
        return;
    if (scale && !(read > 0.0f))
        return;
    *value = read;
}

// "%f", or more decimals when six would not give the value back.
void AddSavedNumber(HuxScript::Datum* parent, const char* name, float value)
{
    HuxScript::AddNumber(parent, name, value);
}

} // namespace

void LoadVirtualDPadDefaults()
{
    float scale = 0.0f;
    // One scale is shared by the eight entries, and a failed read makes it 0 rather than keeping
    // the old one, unlike the positions.
    if (GameVars::ToFloat("?DefaultButtonScale", &scale) < 0)
        scale = 0.0f;
    for (uint32_t i = 0; i < kVDPadEntryCount; ++i)
    {
        // Starts from the position held now, entry by entry.
        XVector2f position(s_defaults.entries[i].x, s_defaults.entries[i].y);
        if (GameVars::ToVector2(kDefaultKeys[i], &position) >= 0)
        {
            s_defaults.entries[i].x = position.x;
            s_defaults.entries[i].y = position.y;
        }
        s_defaults.entries[i].scale = scale;
    }
}

void LoadVirtualDPadSettings(const HuxScript::Datum* saveData)
{
    const HuxScript::Datum* saved = saveData != nullptr ? HuxScript::GetDatum(saveData, kVirtualDPadSettingsKey) : nullptr;
    if (saved == nullptr || saved->GetChildCount() == 0)
    {
        s_live = s_defaults;
        return;
    }
    // Bounds the loop by both sides: ten children read eight entries, and three children read
    // entries 0 to 2 while the others keep their live values.
    const uint32_t count = saved->GetChildCount() < kVDPadEntryCount ? saved->GetChildCount() : kVDPadEntryCount;
    for (uint32_t i = 0; i < count; ++i)
    {
        // Children are matched by position; their name is not looked at.
        const HuxScript::Datum* child = saved->GetChild(i);
        VirtualDPadSetting& entry = s_live.entries[i];
        ReadSaved(child, "x", false, &entry.x);
        ReadSaved(child, "y", false, &entry.y);
        ReadSaved(child, "scale", true, &entry.scale);
    }
}

HuxPtr<HuxScript::Datum> BuildVirtualDPadSettingsDatum()
{
    HuxPtr<HuxScript::Datum> datum(HuxScript::Datum::Create());
    datum->SetName(kVirtualDPadSettingsKey);
    for (const VirtualDPadSetting& entry : s_live.entries)
    {
        // Written in entry order, which the loader relies on because it reads children by index.
        HuxScript::Datum* child = datum->AddChild(kVirtualDPadSettingKey, "");
        AddSavedNumber(child, "x", entry.x);
        AddSavedNumber(child, "y", entry.y);
        AddSavedNumber(child, "scale", entry.scale);
    }
    return datum;
}

void SaveVirtualDPadSettings()
{
    const HuxPtr<HuxScript::Datum> datum = BuildVirtualDPadSettingsDatum();
    uint64_t gamerCode = 0;
    // Without a primary gamer or main data the datum built above is simply dropped, and no save is
    // asked for.
    if (!PrimaryGamerCode(&gamerCode) || SaveData::GetMainData(gamerCode) == nullptr)
        return;
    SaveData::SetVirtualDPadSettings(gamerCode, datum.Get());
    SaveGameMan::RequestSave();
}

void LoadVirtualDPadSettingsAtFrontEnd()
{
    LoadVirtualDPadDefaults();
    uint64_t gamerCode = 0;
    HuxPtr<HuxScript::Datum> mainData;
    // With no primary gamer mainData stays null, which the loader takes as no saved settings and
    // answers with the defaults.
    if (PrimaryGamerCode(&gamerCode))
        mainData = SaveData::GetMainData(gamerCode);
    LoadVirtualDPadSettings(mainData.Get());
}

VirtualDPadSettings& GetVirtualDPadSettings()
{
    return s_live;
}

const VirtualDPadSettings& GetVirtualDPadDefaults()
{
    return s_defaults;
}

void ResetVirtualDPadSettings()
{
    s_defaults = VirtualDPadSettings();
    s_live = VirtualDPadSettings();
}
