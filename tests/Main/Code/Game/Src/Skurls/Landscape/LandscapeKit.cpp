/*
 * Puts the script, theme and world state that landscape tests need in place, and takes it down
 * again through object lifetimes. BundleMounts maps the bundle's folders to mount names, and
 * Themes can then read the theme manifest through one of them. Themes fills two lists, the
 * resource groups from script entries and the world's themes from plain names. Both work on
 * process-wide singletons, so two overlapping instances would disturb each other.
 */
#include "LandscapeKit.h"

#include <rapidjson/document.h>

#include "HuxScript/DatumConvert.h"
#include "Skurls/Landscape/ThemeMan.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Theme.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "ui/Base/cIPB_PathSystem.h"

namespace LandscapeKit
{
IXUnknown* CreateByClassId(const CLSID& id)
{
    HuxRegisterClasses();
    return HuxCreateInstance(&id);
}

std::string BundleFolder()
{
    return HUX_BUNDLE_SOURCE_DIR;
}

HuxPtr<HuxScript::Datum> Parse(const std::string& text)
{
    return HuxScript::Datum::Load("test", text.data(), text.data() + text.size());
}

BundleMounts::BundleMounts() : scripts(SchemeTestKit::BundleScripts()), vfs(scripts.vfs)
{
    vfs->SetMount("bootScripts", (BundleFolder() + "/CommonData/").c_str(), nullptr);
    vfs->SetMount("uidata", (BundleFolder() + "/uidata/").c_str(), nullptr);
    // Comes after the uidata mount because the path system is started on "uidata:".
    cIPB_PathSystem::GetInstance()->Initialise("paths", "uidata:");
}

BundleMounts::~BundleMounts()
{
    cIPB_PathSystem::GetInstance()->Shutdown();
}

Themes::Themes(const std::vector<std::string>& worldThemes, bool bundleManifest)
{
    HuxScript::InitialiseDatums();
    groups = MakeByClassId<ResourceGroupMan>(CLSID_ResourceGroupMan);
    if (groups)
        groups->CreateControllers();
    // Needs the bootScripts mount that BundleMounts sets. A failed load marks the test failed but
    // carries on, since AddManifest adds nothing for a null root.
    if (bundleManifest)
    {
        HuxPtr<HuxScript::Datum> manifest = HuxScript::Datum::Load("bootScripts:/Scripts/Themes.txt");
        EXPECT_TRUE(manifest);
        AddManifest(manifest.Get());
    }
    WSRM_ThemeManager& list = WSRM_System::GetInstance()->GetThemeManager();
    list.Clear();
    list.Initialise();
    // Ids count from 1: {"A", "B"} gives A index 1 and B index 2.
    for (size_t i = 0; i < worldThemes.size(); ++i)
        if (WSRM_Theme* theme = list.CreateTheme(XID(WSRM_ThemeManager::kThemeType, static_cast<uint16_t>(i + 1))))
            theme->SetName(worldThemes[i].c_str());
    ThemeMan::ResetState();
}

Themes::~Themes()
{
    ThemeMan::ResetState();
    // The list this kit put in place of the one the resources read goes with it, and the
    // resources are left as not started: a game after this test reads its bundle's lists and
    // themes again instead of trusting a read whose themes are gone.
    WSRM_System* resources = WSRM_System::GetInstance();
    resources->GetThemeManager().Clear();
    resources->Reset();
    // Let go before the datums shut down, the reverse of the constructor's order.
    groups = nullptr;
    HuxScript::ShutdownDatums();
}

void Themes::AddManifest(HuxScript::Datum* root)
{
    for (uint32_t i = 0; root != nullptr && groups && i < root->GetChildCount(); ++i)
    {
        HuxScript::Datum* entry = root->GetChild(i);
        if (HuxScript::GetString(entry, "Type") == "Theme")
            groups->AddEntry(RGM_Theme, entry);
    }
}

void Themes::AddEntry(const std::string& text)
{
    HuxPtr<HuxScript::Datum> entry = Parse(text);
    // A parse failure leaves only this function; the calling test runs on.
    ASSERT_TRUE(entry) << text;
    if (groups)
        groups->AddEntry(RGM_Theme, entry.Get());
}

void FakeWorld::ReadWorld(const rapidjson::Value& world)
{
    std::string name = "(none)";
    // Each level's type is checked before it is searched, as FindMember may only be called on an
    // object. A missing or non-string name is logged as "read (none)".
    if (world.IsObject())
        if (const auto info = world.FindMember("WS_WorldInfo"); info != world.MemberEnd() && info->value.IsObject())
            if (const auto text = info->value.FindMember("m_WorldName");
                text != info->value.MemberEnd() && text->value.IsString())
                name = text->value.GetString();
    calls.push_back("read " + name);
}
} // namespace LandscapeKit
