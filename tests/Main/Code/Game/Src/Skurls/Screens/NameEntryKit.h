// What the tests of the name dialogs and the name keyboards share: the primary user's teams and
// user schemes made and read back as lists of names, texts of repeated characters, and the
// shared text-entry dialog's check and confirm as its buttons call them.
#pragma once

#include <cstdint>
#include <string>

#include "Skurls/DataFields/TextEntryFields.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Schemes/SchemeList.h"
#include "ui/DataBinding/cNDS_CallbackData.h"

namespace NameEntryKit
{
inline std::string Repeat(const std::string& character, uint32_t count)
{
    std::string text;
    for (uint32_t i = 0; i < count; ++i)
        text += character;
    return text;
}

// User 0 holds teams "Team 1" .. "Team n" and edits the first.
inline void HoldTeams(NUI_Cache& cache, uint32_t count)
{
    UserTeamMan* teams = UserTeamMan::GetInstance();
    teams->RemoveTeams(0);
    for (uint32_t i = 1; i <= count; ++i)
    {
        UserTeam team;
        team.SetTeamName(("Team " + std::to_string(i)).c_str());
        teams->AddTeam(0, team);
    }
    if (count > 0)
        cache.EditedTeam = teams->GetTeam(0, 0);
}

// User 0 makes user schemes "Mine 1" .. "Mine n"; the first is made current.
inline void HoldSchemes(uint32_t count)
{
    for (uint32_t i = 1; i <= count; ++i)
    {
        const std::string text = "Scheme = { Name = \"Mine " + std::to_string(i) + "\"; TurnTime = \"60\"; }";
        SchemeList::AddUserScheme(0, HuxScript::Datum::Load("test", text.data(), text.data() + text.size()));
    }
    if (count > 0)
        SchemeList::SelectScheme(SchemeList::GetCount() - count);
}

inline std::string TeamNames()
{
    const UserTeamMan* teams = UserTeamMan::GetInstance();
    std::string names;
    for (uint32_t i = 0; i < teams->GetNumTeams(0); ++i)
        names += std::string(i > 0 ? "," : "") +
                 static_cast<const char*>(teams->GetTeam(0, int32_t(i)).GetTeamName());
    return names;
}

inline std::string SchemeNames()
{
    std::string names;
    for (uint32_t i = 0; i < SchemeList::GetCount(); ++i)
    {
        XString name;
        SchemeList::GetDisplayName(i, &name);
        names += std::string(i > 0 ? "," : "") + static_cast<const char*>(name);
    }
    return names;
}

// The installed check with the text typed, the body set to "before" first; the body it left.
inline uint32_t Check(const char* text, std::string* body)
{
    TextEntryRequest& request = TextEntryFields::GetRequest();
    request.EnteredText = text;
    request.Body = "before";
    const uint32_t answer = TextEntryFields::CallCheck();
    *body = static_cast<const char*>(request.Body);
    return answer;
}

// The installed confirm with the text typed, called as the confirm button calls it.
inline uint32_t Confirm(const char* text, cNDS_FieldRequest* request)
{
    TextEntryFields::GetRequest().EnteredText = text;
    return TextEntryFields::CallConfirm(request);
}
} // namespace NameEntryKit
