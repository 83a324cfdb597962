// What the scheme tests share: the datum system and a "scripts" mount over a folder (a fixture
// folder or the bundle's own data), the log and the datum language's error record watched, and
// test stand-ins for the services the scheme list calls: the content catalogue reading a
// manifest, the players' save data, and signed-in players.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../GameTestKit.h"
#include "../Match/Harness/SeatedUsersKit.h"
#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "HuxScript/DatumError.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Schemes/SchemeList.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XMultiStorage.h"
#include "ios/XDefaultIOSStorage.h"

namespace SchemeTestKit
{
inline std::string BundleScripts()
{
    return std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData";
}

// The datum system started, "scripts:" mounted on a folder, the log and error record emptied.
class ScriptsMount
{
public:
    explicit ScriptsMount(const std::string& folder)
    {
        GameTestKit::Log().text.clear();
        HuxScript::InitialiseDatums();
        HuxScript::ClearErrors();
        XDefaultIOSStorage::Install();
        SetDefaultStorage(nullptr);
        HuxPtr<IXStorage> platform = GetDefaultStorage();
        vfs = XMultiStorage::Create();
        vfs->AddStorage(platform);
        vfs->SetPrimaryStorage(platform);
        vfs->SetMount("scripts", (folder + "/").c_str(), nullptr);
        SetDefaultStorage(vfs);
    }
    ~ScriptsMount()
    {
        SetDefaultStorage(nullptr);
        HuxScript::ShutdownDatums();
    }
    ScriptsMount(const ScriptsMount&) = delete;
    ScriptsMount& operator=(const ScriptsMount&) = delete;

    HuxPtr<XMultiStorage> vfs;
};

// Every line the game logged and every failure the datum language recorded since the mount.
inline std::string Reports()
{
    std::string text = GameTestKit::Log().text;
    for (uint32_t i = 0; i < HuxScript::GetErrorCount(); ++i)
        text += std::string(HuxScript::GetError(i));
    return text;
}

// A datum tree from text.
inline HuxPtr<HuxScript::Datum> Parse(const std::string& text)
{
    return HuxScript::Datum::Load("test", text.data(), text.data() + text.size());
}

// The content catalogue's calls over one manifest, as its reader lays one out: an optional
// header first, then one entry per statement with a Type; the scheme entries are kept.
class ManifestCatalogue final : public SchemeList::Catalogue
{
public:
    void LoadManifest(const char* folder, const char* file) override
    {
        loads.push_back(std::string(folder) + file);
        HuxPtr<HuxScript::Datum> root = HuxScript::Datum::Load((std::string(folder) + file).c_str());
        for (uint32_t i = 0; root && i < root->GetChildCount(); ++i)
        {
            HuxScript::Datum* entry = root->GetChild(i);
            const char* type = nullptr;
            if (i == 0 && std::string(entry->GetNameText()) == "Header")
                continue;
            if (SUCCEEDED(HuxScript::AsText(entry, "Type", &type)) && std::string(type) == "Scheme")
                schemes.emplace_back(entry);
        }
    }
    uint32_t GetEntryCount(uint32_t type) const override
    {
        return type == SchemeList::kSchemeResourceType ? static_cast<uint32_t>(schemes.size()) : 0;
    }
    const HuxScript::Datum* GetEntryDatum(uint32_t, uint32_t index) const override { return schemes[index]; }
    uint32_t GetEntryNameHash(uint32_t, uint32_t index) const override
    {
        return schemes[index]->GetNameHash();
    }

    std::vector<std::string> loads;
    std::vector<HuxPtr<HuxScript::Datum>> schemes;
};

// Players 0 to 3 signed in as real users, user p on player p with the gamer code 100 + p, user 0
// primary.
class SignedInPlayers final
{
public:
    SignedInPlayers()
    {
        for (uint32_t p = 0; p < 4; ++p)
            MatchHarness::SeatedUsers::Seat(p, GamerSibling(HuxPlatform::Gamer(100 + p, 0), 0), p);
        UserMan::SetPrimaryUser(0);
    }

private:
    MatchHarness::SeatedUsers m_users;
};

// Built-in schemes of the names (the first the default) written into the folder under
// "Scripts/Schemes/" with their manifest, and the list loaded from them through the catalogue.
inline void LoadBuiltInSchemes(const GameTestKit::ScratchFolder& folder, const std::vector<std::string>& names)
{
    std::string manifest = "SchemeList = {\n    Header = { Version = 1; }\n";
    for (size_t i = 0; i < names.size(); ++i)
    {
        const std::string file = "Builtin" + std::to_string(i) + ".txt";
        folder.Write("Scripts/Schemes/" + file, "Scheme = { Name = \"" + names[i] + "\"; Default = " +
                                                    (i == 0 ? "1" : "0") + "; TurnTime = \"60\"; }");
        manifest += "    Entry" + std::to_string(i) +
                    " = { Type = \"Scheme\"; Platforms = \"ALL\"; SchemeFile = \"scripts:/Scripts/Schemes/" + file +
                    "\"; }\n";
    }
    folder.Write("Scripts/Schemes/SchemeList.txt", manifest + "}\n");
    SchemeList::Load();
}

// The scheme list shut down, the working copy emptied and unchanged, the list's changed mark
// taken and its catalogue and storage let go: what a test that loaded the list leaves behind.
inline void ShutdownSchemeList()
{
    SchemeList::Shutdown();
    g_CurrentScheme = g_EmptyScheme;
    g_CurrentScheme.SetModified(false);
    SchemeList::TakeListChanged();
    SchemeList::SetCatalogue(nullptr);
    SchemeList::SetStorage(nullptr);
}

// The players' save data and the save manager, in memory.
class MemoryStorage final : public SchemeList::Storage
{
public:
    struct Save
    {
        std::vector<HuxPtr<HuxScript::Datum>> schemes;
        std::string defaultScheme; // empty: the save names none
    };

    bool IsIdle() const override { return idle; }
    void RequestSave() override { ++saves; }
    void SetSchemeCount(const HuxPlatform::Gamer& gamer, uint32_t count) override
    {
        saved[gamer.GetGamerCode()].schemes.resize(count);
    }
    void SetScheme(const HuxPlatform::Gamer& gamer, uint32_t index, const HuxScript::Datum* tree) override
    {
        saved[gamer.GetGamerCode()].schemes.at(index) = tree->Clone(false);
    }
    XString GetUserDefaultScheme(const HuxPlatform::Gamer& gamer) const override
    {
        const auto found = saved.find(gamer.GetGamerCode());
        return found == saved.end() || found->second.defaultScheme.empty()
                   ? XString(SchemeList::kFallbackDefaultScheme)
                   : XString(found->second.defaultScheme.c_str());
    }
    void SetUserDefaultScheme(const HuxPlatform::Gamer& gamer, const char* name) override
    {
        saved[gamer.GetGamerCode()].defaultScheme = name;
    }

    bool idle = true;
    uint32_t saves = 0;
    std::map<uint64_t, Save> saved;
};
} // namespace SchemeTestKit
