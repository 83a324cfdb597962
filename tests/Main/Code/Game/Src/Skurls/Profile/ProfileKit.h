// A signed-in gamer with the shipped save defaults, an idle save service and a profile service
// over small game variables, as the program has them once the gamer is known.
#pragma once

#include <string>

#include "../Physics/Collision/MaskTestKit.h"
#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "SaveDataKitScope.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Profile/PlayerProfile.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"

namespace ProfileKit
{
constexpr uint64_t kGamer = 41;

template <class T> HuxPtr<T> Make(const CLSID& id)
{
    HuxRegisterClasses();
    IXUnknown* made = HuxCreateInstance(&id);
    return HuxPtr<T>(made != nullptr ? dynamic_cast<T*>(static_cast<IXSerializable*>(made)) : nullptr);
}

// The game variables' text, inside "GameOptions"; gone again with the scope.
struct Variables
{
    explicit Variables(const std::string& text)
    {
        const std::string whole = "GameOptions = { " + text + " }";
        HuxPtr<HuxScript::Datum> root = HuxScript::Datum::Load("vars", whole.data(), whole.data() + whole.size());
        GameVars::Set(root.Get());
    }
    ~Variables() { GameVars::Set(nullptr); }
};

struct SignedIn
{
    explicit SignedIn(const std::string& vars = "XPRewards = { CampaignMissionReplayed = 7; }")
        : variables(vars)
    {
        SaveData::AddDefaultGamer(kGamer);
        saves = Make<SaveGameMan>(CLSID_SaveGameMan);
        profiles = Make<ProfileMan>(CLSID_ProfileMan);
        // What the milestone pass builds once the milestones are read.
        profiles->SetXPMilestones({{"FirstBlood", 250}});
    }
    // The MainData child at the dotted path, as text; "-" when missing.
    static std::string Stored(const char* path)
    {
        const HuxScript::Datum* found = SaveData::FindMainDataEntry(kGamer, path);
        return found != nullptr ? found->GetValueText() : "-";
    }
    // Edits the gamer's MainData in place of the installed one.
    template <class Edit> static void EditMainData(Edit&& edit)
    {
        HuxPtr<HuxScript::Datum> copy = SaveData::LockMainData(kGamer);
        edit(copy.Get());
        SaveData::SetMainData(kGamer, copy.Get());
        SaveData::Unlock();
    }

    MaskTestKit::MountedBundle bundle;
    FreshSaveTree tree;
    Variables variables;
    HuxPtr<SaveGameMan> saves;
    HuxPtr<ProfileMan> profiles;
};
} // namespace ProfileKit
