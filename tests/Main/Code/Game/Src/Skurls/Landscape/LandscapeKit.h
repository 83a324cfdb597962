// What the random-landscape and theme tests share: the bundle's folders mounted as the game
// mounts them ("bootScripts", "uidata", and the UI file system on "uidata:"), the content
// catalogue's theme group made by class id and filled from the bundle's theme manifest (and any
// further entries a test writes), the world resources' theme list, and a level generator and
// world runtime that only record what they are told.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Schemes/SchemeTestKit.h"
#include "HuxScript/Datum.h"
#include "Skurls/Landscape/RLGWorldPort.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "XBase/HuxPtr.h"
#include "XBase/XMultiStorage.h"

namespace LandscapeKit
{
IXUnknown* CreateByClassId(const CLSID& id);
template <class T> HuxPtr<T> MakeByClassId(const CLSID& id)
{
    IXUnknown* made = CreateByClassId(id);
    return HuxPtr<T>(made != nullptr ? dynamic_cast<T*>(static_cast<IXSerializable*>(made)) : nullptr);
}

std::string BundleFolder();
HuxPtr<HuxScript::Datum> Parse(const std::string& text);

// The bundle's folders on a virtual file system that is the default storage while it lives,
// and the UI's path roots over them, given back at its end.
class BundleMounts
{
public:
    BundleMounts();
    ~BundleMounts();
    BundleMounts(const BundleMounts&) = delete;
    BundleMounts& operator=(const BundleMounts&) = delete;
    SchemeTestKit::ScriptsMount scripts;
    HuxPtr<XMultiStorage> vfs;
};

// The theme group with the bundle's manifest read into it (unless told otherwise), the world
// resources' theme list holding the names in order (indices from 1), the theme state as at start.
// At its end the world resources are left as not started, their theme list empty.
class Themes
{
public:
    explicit Themes(const std::vector<std::string>& worldThemes = {"china", "fort", "jungle"},
                    bool bundleManifest = true);
    ~Themes();
    Themes(const Themes&) = delete;
    Themes& operator=(const Themes&) = delete;

    // The manifest's theme entries (a root whose children are a header and entries).
    void AddManifest(HuxScript::Datum* root);
    // One entry from its text ("name = { Type = "Theme"; ... }").
    void AddEntry(const std::string& text);

    HuxPtr<ResourceGroupMan> groups;
};

// The world's theme, the generator's state and requests, and the reading of a world, recorded.
class FakeWorld final : public RLGWorldPort
{
public:

    uint8_t GetGeneratorState() override { return state; }
    XString GetGeneratorTheme() override { return generatorTheme.c_str(); }
    bool HasGeneratorRequests() override { return requestList; }
    void ProcessGeneratorRequests() override { calls.push_back("process"); }
    void RequestTheme(const char* theme) override { calls.push_back(std::string("theme ") + theme); }
    void ReleaseThemeResources(const char* theme) override
    {
        calls.push_back(std::string("release ") + (theme != nullptr ? theme : "(current)"));
    }
    void ChooseWorldSeed(uint32_t seed) override { calls.push_back("seed " + std::to_string(seed)); }
    void RequestGenerate(const RLGGenerationOptions& options) override
    {
        calls.push_back("generate " + std::to_string(options.buildings) + " " + std::to_string(options.worldSize));
    }
    bool IsLoaderBusy() override { return loaderBusy; }
    XString GetWorldTheme() override { return worldTheme.c_str(); }
    bool IsWorldFortMode() override { return fortMode; }
    uint32_t CountWorldForts() override { return forts; }
    void SetWorldCavern(bool cavern) override { calls.push_back(cavern ? "cavern" : "no cavern"); }
    void ResetWorld() override { calls.push_back("reset"); }
    void ReadWorld(const rapidjson::Value& world) override;

    uint8_t state = 1;
    std::string generatorTheme;
    bool requestList = false;
    bool loaderBusy = false;
    std::string worldTheme;
    bool fortMode = false;
    uint32_t forts = 2;
    std::vector<std::string> calls;
};
} // namespace LandscapeKit
