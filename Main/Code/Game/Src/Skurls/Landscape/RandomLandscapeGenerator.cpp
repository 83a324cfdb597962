/*
 * Carries a set of landscape rules through to a generated world, one step at a time. The Start
 * methods work out the next rules, raise step flags and publish the rules as current;
 * UpdateEveryFrame then lowers the flags one by one whenever the generator is idle. Rules set by
 * SetPendingTheme wait until UpdateScheduled finds no step raised and the generator and loader at
 * rest. The steps read the process-wide current rules, not a copy, so rules changed between two
 * steps affect the steps still to come.
 */
#include "Skurls/Landscape/RandomLandscapeGenerator.h"

#include <cstring>
#include <strings.h>
#include <memory>

#include <rapidjson/document.h>

#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Landscape/RLGWorldPort.h"
#include "Skurls/Landscape/ThemeMan.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Files/WS_ReadWholeFile.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XFile.h"
#include "XBase/HuxPtr.h"
#include "XWad/XWadSystem.h"
#include "XBase/XServiceClass.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Base/cIPB_String.h"

const CLSID CLSID_RandomLandscapeGenerator = {
    0xAA3C0A1B, 0xDC27, 0x4EDE, {0x86, 0xBD, 0xB7, 0xB5, 0x70, 0x86, 0xAD, 0x3F}};

HUX_GAME_CLASS_RECORD(RandomLandscapeGenerator, XServiceClass, Service)

namespace
{
// The two generator states in which it accepts a request; in any other state the steps wait.
constexpr uint8_t kGeneratorIdle = 1;
constexpr uint8_t kGeneratorCreated = 2;

// Theme names are the same in any letter case.
bool SameTheme(const char* a, const char* b)
{
    return strcasecmp(a, b) == 0;
}

// Holds a reference to the default storage for the length of a read.
class HeldStorage
{
public:
    HeldStorage() : m_storage(GetDefaultStorage()) {}

private:
    HuxPtr<IXStorage> m_storage;
};
} // namespace

RandomLandscapeGenerator::RandomLandscapeGenerator() : PublishedService(GetStaticClass())
{
    MountTemplates();
}

uint32_t RandomLandscapeGenerator::GetUpdateFlags()
{
    return kTaskUpdateFlag_Scheduled | kTaskUpdateFlag_EveryFrame;
}

XString RandomLandscapeGenerator::GetRulesText()
{
    RLGRules& rules = RLGRules::GetCurrent();
    if (!rules.IsSeedTextCurrent())
        rules.UpdateSeedText();
    return rules.GetSeedText();
}

void RandomLandscapeGenerator::SetRulesText(const char* text)
{
    // Changes the current rules only: no step is raised, the front-end cache is not refreshed and
    // the change mark is not raised.
    RLGRules::GetCurrent().SetSeedText(text);
}

bool RandomLandscapeGenerator::IsGeneratorIdle(uint8_t state)
{
    return state == kGeneratorIdle || state == kGeneratorCreated;
}

void RandomLandscapeGenerator::ReleaseIdleThemeOnce()
{
    const HuxPtr<XWadSystem> wads(XWadSystem::PeekInstance());
    RLGWorldPort* port = RLGWorldPort::Get();
    // A mark other than 0 means the release was already done. The mark is set only after the
    // release, so returning early here leaves the next call free to try again.
    if (!wads || wads->GetGameMark() != 0 || port == nullptr || !IsGeneratorIdle(port->GetGeneratorState()))
        return;
    port->ReleaseThemeResources(nullptr);
    wads->SetGameMark(1);
}

void RandomLandscapeGenerator::PublishRules(const RLGRules& rules)
{
    // Must come before the assignment below, which would make the two themes equal and the change
    // invisible.
    if (!SameTheme(rules.GetWorldTheme(), RLGRules::GetCurrent().GetWorldTheme()))
        m_RulesChanged.Raise();
    if (&rules != &RLGRules::GetCurrent())
        RLGRules::GetCurrent() = rules;
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
        cache->CustomLandscape = RLGRules::GetCurrent();
}

bool RandomLandscapeGenerator::ReadUserSeed(RLGRules* rules)
{
    // On false the caller's rules are untouched, which the Start methods rely on to keep their
    // own.
    const char* seed = nullptr;
    if (FAILED(GameVars::AsText("?UserSeed", &seed)) || seed == nullptr)
        return false;
    rules->SetSeedText(seed);
    return true;
}

void RandomLandscapeGenerator::StartGeneration(const RLGRules& rules)
{
    // Works on a copy, because the argument may be the current rules themselves and a user seed
    // may overwrite every field.
    RLGRules next(rules);
    ReadUserSeed(&next);
    // The theme is loaded only when the generator holds another one; the template and generate
    // steps are raised every time.
    m_bThemeStep = next.GetWorldTheme() != RLGWorldPort::Get()->GetGeneratorTheme();
    m_bTemplateStep = true;
    m_bGenerateStep = true;
    PublishRules(next);
}

void RandomLandscapeGenerator::StartRandomGeneration()
{
    RLGRules next(RLGRules::GetCurrent());
    // A user seed settles the theme too, so no random theme is drawn then.
    if (!ReadUserSeed(&next))
        next.PickRandomTheme();
    m_bThemeStep = next.GetWorldTheme() != RLGWorldPort::Get()->GetGeneratorTheme();
    m_bTemplateStep = true;
    m_bGenerateStep = true;
    PublishRules(next);
}

void RandomLandscapeGenerator::StartGenerationForTheme(const char* theme)
{
    const XString name(theme != nullptr ? theme : "");
    m_bThemeStep = !SameTheme(name, RLGWorldPort::Get()->GetGeneratorTheme());
    RLGRules next;
    // Draws type, template and size afresh for the theme; unlike the other two starts, this one
    // does not look at the user seed.
    next.SetTheme(name);
    m_bTemplateStep = true;
    m_bGenerateStep = true;
    PublishRules(next);
}

void RandomLandscapeGenerator::SetPendingTheme(const char* theme)
{
    const XString name(theme != nullptr ? theme : "");
    // Back to the current theme: a theme asked for in between is no longer wanted.
    if (SameTheme(name, RLGRules::GetCurrent().GetWorldTheme()))
    {
        m_bRulesPending = false;
        return;
    }
    // Each call draws new rules, so a second request before the first has started replaces it.
    m_PendingRules.SetTheme(name);
    m_bRulesPending = true;
}

void RandomLandscapeGenerator::RequestRelease()
{
    // Pending rules are left alone, so they can still start once the release is done.
    m_bReleaseStep = true;
    m_bThemeStep = false;
    m_bTemplateStep = false;
    m_bGenerateStep = false;
}

bool RandomLandscapeGenerator::IsBusy() const
{
    RLGWorldPort* port = RLGWorldPort::Get();
    return m_bRulesPending || !IsGeneratorIdle(port->GetGeneratorState()) || m_bReleaseStep || m_bThemeStep ||
           m_bTemplateStep || m_bGenerateStep || port->IsLoaderBusy();
}

void RandomLandscapeGenerator::NotifyRules(RLGRules) {}

float RandomLandscapeGenerator::UpdateScheduled(float)
{
    // -1 means nothing has been generated yet; the generate step sets 0 and the counting starts
    // from there.
    if (m_UpdateCount != -1)
        ++m_UpdateCount;
    RLGWorldPort* port = RLGWorldPort::Get();
    const bool stepRaised = m_bReleaseStep || m_bThemeStep || m_bTemplateStep || m_bGenerateStep;
    if (m_bRulesPending && IsGeneratorIdle(port->GetGeneratorState()) && !stepRaised && !port->IsLoaderBusy())
    {
        const RLGRules pending(m_PendingRules);
        // Raises the steps before the pending flag drops, so IsBusy stays true across the
        // handover. A user seed, when set, replaces the pending rules here.
        StartGeneration(pending);
        m_bRulesPending = false;
    }
    return kTaskLogicStep;
}

bool RandomLandscapeGenerator::ProcessRequestsFirst()
{
    RLGWorldPort* port = RLGWorldPort::Get();
    if (!port->HasGeneratorRequests())
        return false;
    // True tells the calling step to leave its flag raised, so the same step is tried again on a
    // later frame.
    port->ProcessGeneratorRequests();
    return true;
}

float RandomLandscapeGenerator::UpdateEveryFrame(float)
{
    RLGWorldPort* port = RLGWorldPort::Get();
    // A request that puts the generator to work holds the later steps here until it is idle again.
    if (m_bSuspended || !IsGeneratorIdle(port->GetGeneratorState()))
        return 0.0f;
    const RLGRules& rules = RLGRules::GetCurrent();
    if (m_bReleaseStep)
    {
        // Names the world's theme, not that of the rules, because the rules may already name the
        // next theme.
        port->ReleaseThemeResources(port->GetWorldTheme());
        m_bReleaseStep = false;
    }
    else if (m_bThemeStep)
    {
        if (!ProcessRequestsFirst())
        {
            port->RequestTheme(rules.GetWorldTheme());
            m_bThemeStep = false;
        }
    }
    else if (m_bTemplateStep)
    {
        if (!ProcessRequestsFirst())
        {
            const XString path = rules.GetWorldThemeTemplate();
            LoadTemplateWorld(path);
            m_bTemplateStep = false;
        }
    }
    else if (m_bGenerateStep)
    {
        if (!ProcessRequestsFirst())
        {
            // Recorded at the moment of the request, so later changes to the current rules do not
            // alter what the land was made with.
            m_MadeRules = rules;
            m_bMadeRules = true;
            // The seed is handed over before the generation that is to use it is requested.
            port->ChooseWorldSeed(rules.GetWorldSeed());
            port->RequestGenerate(rules.GetGenerationOptions());
            // Fort mode is read from the world the template step loaded. A fort world is not
            // marked as a cavern, even with the cavern landscape type.
            port->SetWorldCavern(!port->IsWorldFortMode() && rules.GetLandscapeType() == RLGRules::kCavernType);
            m_bGenerateStep = false;
            m_UpdateCount = 0;
        }
    }
    return 0.0f;
}

void RandomLandscapeGenerator::MountTemplates()
{
    cIPB_String worlds;
    if (!cIPB_PathSystem::GetInstance()->GetPath("[WORLDS]", "<WORLDS>", &worlds))
        worlds.Set("./");
    worlds.NormalisePath();
    XString folder(worlds.IsEmpty() ? "" : worlds.GetString());
    // Adds a slash only where one is missing: "data/worlds" gives "data/worlds/Seed_Templates/".
    // An empty folder stays empty, which keeps the result relative.
    if (folder.GetLength() != 0 && folder[folder.GetLength() - 1] != '/')
        folder += "/";
    folder += kTemplateFolder;
    IXStorage* storage = GetDefaultStorage();
    if (storage == nullptr)
        return;
    XString resolved;
    // A path the storage cannot resolve is mounted as it was built.
    const char* target = SUCCEEDED(storage->ResolvePath(folder, &resolved, nullptr)) ? resolved : folder;
    if (FAILED(storage->SetMount(kTemplateMount, target, nullptr)))
        GameLogError("random landscapes: the template folder %s could not be mounted as \"%s\"",
                     static_cast<const char*>(folder), kTemplateMount);
}

// Accepts "RLGTemplates:/a/b.json" and refuses "RLGTemplates:/a/../b.json",
// "RLGTemplates:/a//b.json" and paths of another mount. It looks at the text alone and does not
// check that the file exists.
bool RandomLandscapeGenerator::IsTemplatePath(const char* path)
{
    if (path == nullptr)
        return false;
    const size_t mount = std::strlen(kTemplateMount);
    if (std::strncmp(path, kTemplateMount, mount) != 0 || std::strncmp(path + mount, ":/", 2) != 0)
        return false;
    const char* rest = path + mount + 2;
    // A backslash or a second colon is refused, since the loop below splits at forward slashes
    // only and would miss a separator or mount written with them.
    if (*rest == '\0' || *rest == '/' || std::strchr(rest, '\\') != nullptr || std::strchr(rest, ':') != nullptr)
        return false;
    // No part of the rest may be empty or climb.
    for (const char* part = rest; *part != '\0';)
    {
        const char* end = std::strchr(part, '/');
        const size_t length = end != nullptr ? static_cast<size_t>(end - part) : std::strlen(part);
        if (length == 0 || (length == 2 && part[0] == '.' && part[1] == '.'))
            return false;
        // Moves past the slash, or onto the terminator after the last part, which ends the loop.
        part += length + (end != nullptr ? 1 : 0);
    }
    return true;
}

void RandomLandscapeGenerator::LoadTemplateWorld(const char* path)
{
    const RLGRules& rules = RLGRules::GetCurrent();
    const char* name = path != nullptr ? path : "";
    // Both tests must hold: the path lies under the mount and the current theme lists it. They
    // come before ResetWorld, so a refused path leaves the world as it was.
    if (!IsTemplatePath(name) || ThemeMan::FindTemplateType(rules.GetWorldTheme(), name) < 0)
    {
        GameLogError("random landscapes: the template \"%s\" is not one of theme \"%s\" under \"%s:/\"; it is "
                     "not read",
                     name, static_cast<const char*>(rules.GetWorldTheme()), kTemplateMount);
        return;
    }
    // From here the old world is gone, even when the file then fails to open.
    RLGWorldPort::Get()->ResetWorld();
    const HeldStorage held;
    XFile file;
    if (FAILED(file.Open(name, kXStorage_Read)))
        return;
    uint8_t* bytes = nullptr;
    uint32_t size = 0;
    const bool read = WS_ReadOpenFile(file, bytes, size);
    // Takes ownership of the array the read hands back, so it is freed on leaving; it must outlive
    // the parse below.
    const std::unique_ptr<uint8_t[]> buffer(bytes);
    file.Close();
    WSJsonDocument document;
    if (!read || !document.Parse(buffer.get(), size))
        WSRM_Printf("WS_App::SerialiserIn --> Problem Parsing World JSON File [%s]", name);
    ReadWorldDocument(document.GetRoot(), name);
    m_bTemplateLoaded = true;
}

void RandomLandscapeGenerator::ReadWorldDocument(const rapidjson::Value& root, const char*)
{
    // Stays 0 when the file has no numeric application version, and the warning then shows 0 as
    // the loaded version.
    double version = 0.0;
    bool current = false;
    if (root.IsObject())
    {
        const auto application = root.FindMember("application");
        if (application != root.MemberEnd() && application->value.IsObject())
        {
            const auto number = application->value.FindMember("version");
            if (number != application->value.MemberEnd() && number->value.IsNumber())
            {
                version = number->value.GetDouble();
                current = version == kWorldFileVersion;
            }
        }
    }
    // A different version is only reported; the world is read all the same.
    if (!current)
    {
        WSRM_Printf("Warning World File version inconsistency");
        WSRM_Printf("Current Version [%f] --> Loaded Version [%f]", kWorldFileVersion, version);
    }
    // Passed on when the root is no object or has no "World" member, so ReadWorld gets a JSON null
    // and not a missing reference.
    static const rapidjson::Value kNull;
    const rapidjson::Value* world = &kNull;
    if (root.IsObject())
        if (const auto member = root.FindMember("World"); member != root.MemberEnd())
            world = &member->value;
    RLGWorldPort::Get()->ReadWorld(*world);
}
