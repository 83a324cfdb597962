// The user teams a gamer keeps: the MainData list "UserTeamList" of "UserTeam" datums and the
// key "LastActiveTeam" naming the selected one. Both come with the defaults; none is made here.
#include <cstring>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveDataLock.h"
#include "Skurls/Rewards/RewardSlots.h"

using HuxScript::Datum;

namespace
{
constexpr const char* kTeamList = "UserTeamList";
constexpr const char* kLastActiveTeam = "LastActiveTeam";

bool HasTeamName(const Datum* team, const char* name)
{
    XString stored;
    return SUCCEEDED(HuxScript::ToString(team, "?TeamName", &stored)) && std::strcmp(stored, name) == 0;
}

// The stored teams of that name out of the list, an index kept in place past each removal so
// that two adjacent ones both go.
void RemoveNamed(Datum* list, const char* name)
{
    for (uint32_t i = 0; i < list->GetChildCount();)
        if (HasTeamName(list->GetChild(i), name))
            list->RemoveChild(i);
        else
            ++i;
}
} // namespace

std::unique_ptr<UserTeam[]> SaveData::ReadUserTeams(uint64_t gamerCode, uint32_t* count)
{
    if (count != nullptr)
        *count = 0;
    HuxPtr<Datum> mainData = SaveDataRead(gamerCode);
    HuxPtr<Datum> list(SaveDataChild(mainData.Get(), kTeamList));
    if (!list)
        return nullptr;
    // One look-up of the equipped rewards serves every team.
    RewardSlots rewards;
    rewards.LoadFromSave(gamerCode);
    const uint32_t teams = list->GetChildCount();
    std::unique_ptr<UserTeam[]> out(new UserTeam[teams]);
    for (uint32_t i = 0; i < teams; ++i)
    {
        out[i] = UserTeam::FromDatum(list->GetChild(i));
        out[i].GetRewards() = rewards;
    }
    if (count != nullptr)
        *count = teams;
    return out;
}

std::unique_ptr<UserTeam[]> SaveData::ReadUserTeams(const HuxPlatform::Gamer& gamer, uint32_t* count)
{
    if (gamer.GetGamerCode() == 0)
        return nullptr;
    return ReadUserTeams(gamer.GetGamerCode(), count);
}

void SaveData::WriteUserTeam(const GamerSibling& sibling, const UserTeam* team)
{
    if (team == nullptr || sibling.GetGamer() == 0)
        return;
    const HuxPtr<Datum> written = team->MakeDatum();
    // The entry stored under the shown name; a waiting rename goes out under the new one.
    const XString name = team->GetDisplayTeamName();
    SaveDataEditGroup(sibling.GetGamer(), kTeamList,
                      [&](Datum* list)
                      {
                          bool replaced = false;
                          for (uint32_t i = 0; i < list->GetChildCount(); ++i)
                              if (HasTeamName(list->GetChild(i), name))
                              {
                                  list->SetChild(i, written->Clone(false).Get());
                                  replaced = true;
                              }
                          if (!replaced)
                              list->AddChild(written.Get());
                          return S_OK;
                      });
}

void SaveData::DeleteUserTeam(const GamerSibling& sibling, const char* name)
{
    if (name == nullptr || sibling.GetGamer() == 0)
        return;
    SaveDataEditGroup(sibling.GetGamer(), kTeamList,
                      [&](Datum* list)
                      {
                          RemoveNamed(list, name);
                          return S_OK;
                      });
}

void SaveData::SetLastActiveTeam(const GamerSibling& sibling, const char* name)
{
    if (name == nullptr || sibling.GetGamer() == 0)
        return;
    SaveDataEdit(sibling.GetGamer(),
                 [&](Datum* mainData) -> SaveDataChange
                 {
                     Datum* key = SaveDataChild(mainData, kLastActiveTeam);
                     if (key == nullptr)
                     {
                         GameLogWarning("SaveData: \"%s\" is not defined", kLastActiveTeam);
                         return {E_FAIL, false};
                     }
                     key->SetValue(name);
                     return {S_OK, true};
                 });
}

XString SaveData::GetLastActiveTeam(const GamerSibling& sibling)
{
    if (sibling.GetGamer() == 0)
        return XString();
    HuxPtr<Datum> mainData = SaveDataRead(sibling.GetGamer());
    XString name;
    if (FAILED(HuxScript::ToString(SaveDataChild(mainData.Get(), kLastActiveTeam), &name)))
        return XString();
    return name;
}
