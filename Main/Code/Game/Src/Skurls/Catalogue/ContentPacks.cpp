/*
 * Turns the platform's list of installed packs into loaded content. ContentPackListMount::Step
 * sends the request, polls the answer and hands it to MountContentPacks, which passes the entries
 * marked valid to MountPack one by one. The packs share a single mount name, so a pack's manifest
 * has to be read before the next pack is mounted. The sound, shader and tracker passes wait until
 * that loop is over, because they rely on the catalogue and the pack record it fills. The shader
 * loader is a replaceable function pointer held for the whole process.
 */
#include "Skurls/Catalogue/ContentPacks.h"

#include <cstring>
#include <string>

#include "HuxScript/DatumConvert.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/ResourceGroups.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Rewards/Progress/ProgressTracking.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "XBase/HuxPtr.h"
#include "XBase/XDefaultStorage.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace
{
// Has to name the same mount as kContentPackMount: MountPack sets that one and then resolves and
// reads through this prefix.
constexpr const char* kManifestPrefix = "dlc:/";
constexpr const char* kManifestFile = "DLC.txt";

HRESULT LoadThroughGraphicalResources(const char* path)
{
    XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance();
    return resources != nullptr ? resources->LoadShaderLibrary(path) : E_FAIL;
}

// Never null, since SetShaderLibraryLoader swaps a null for the default; LoadShaderLibrary
// therefore calls it without a check.
ContentPacks::ShaderLibraryLoader s_loadShaderLibrary = &LoadThroughGraphicalResources;

// The entry's text under the key; empty when it has none (reported by the datum layer).
const char* EntryText(const HuxScript::Datum* entry, const char* key)
{
    const char* text = nullptr;
    return entry != nullptr && SUCCEEDED(HuxScript::AsText(entry, key, &text)) && text != nullptr ? text : "";
}

// Points "dlc" at the pack's folder and reads its manifest; a folder that may not be mounted, or
// a mount the storage refuses, leaves the pack out.
void MountPack(IXStorage* storage, ResourceGroupMan* groups, const std::string& folder, const std::string& name)
{
    if (!ContentPacks::IsMountableFolder(folder.c_str()))
    {
        GameLogError("content packs: the pack \"%s\" names the folder \"%s\", which is not mounted", name.c_str(),
                     folder.c_str());
        return;
    }
    XString root;
    // The order matters: the mount is set first, and only then does resolving the bare prefix give
    // this pack's real root folder.
    if (storage == nullptr || FAILED(storage->SetMount(kContentPackMount, folder.c_str(), nullptr, 0)) ||
        FAILED(storage->ResolvePath(kManifestPrefix, &root, nullptr)))
    {
        GameLogError("content packs: the folder of the pack \"%s\" did not mount; its manifest is not read",
                     name.c_str());
        return;
    }
    // The root is recorded before the manifest is read and even without a catalogue;
    // LoadShaderLibraries later tests library paths against the recorded packs.
    ResourceGroups::RecordPack(root, name.c_str());
    if (groups == nullptr)
        return;
    // The manifest's entries need controllers to take them, so these are created before the first
    // manifest if nobody has done so yet.
    if (!groups->HasControllers())
        groups->CreateControllers();
    groups->LoadManifest(kManifestPrefix, kManifestFile);
}

void RaiseContentChanged()
{
    NUI_Cache* cache = NUI_Cache::GetInstance();
    // The flag is raised only with a team manager, a cache and an active primary user; otherwise
    // the change goes unannounced here.
    if (UserTeamMan::GetInstance() != nullptr && cache != nullptr && UserMan::IsUserActive(UserMan::GetPrimaryUser()))
        cache->ContentChanged = 1;
}

void LoadSoundEventFiles(const ResourceGroupMan* groups)
{
    SoundResourceMan* sounds = SoundResourceMan::GetInstance();
    // A missing catalogue or sound manager makes the count 0, so the loop body can use both
    // pointers unchecked.
    const uint32_t count = groups != nullptr && sounds != nullptr ? groups->GetEntryCount(RGM_SoundEventFile) : 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const HuxScript::Datum* entry = groups->GetEntryDatum(RGM_SoundEventFile, i);
        const char* media = EntryText(entry, "MediaPath");
        const char* file = EntryText(entry, "FileName");
        // The pass covers every sound event entry of the catalogue, not just those of new packs,
        // so banks that are already loaded are skipped.
        if (!sounds->IsBankLoaded(SoundResourceMan::EventFileBankName(file)))
            sounds->LoadEventFile(media, file);
    }
}

// A library is compiled code: only one that lies in a mounted pack's own folder is loaded, and
// each once.
void LoadShaderLibraries(IXStorage* storage, const ResourceGroupMan* groups)
{
    const uint32_t count = groups != nullptr && storage != nullptr ? groups->GetEntryCount(RGM_ShaderLibrary) : 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const char* path = EntryText(groups->GetEntryDatum(RGM_ShaderLibrary, i), "ShaderLibPath");
        XString resolved;
        IXStorage* archive = nullptr;
        // Refused are a path with a parent part, one that does not resolve, one that resolves into
        // an archive, and one outside the recorded pack folders. The folder test runs on the
        // resolved path, which is also the one loaded, so the check and the load concern the same
        // file.
        if (ResourceGroups::HasParentPart(path) || FAILED(storage->ResolvePath(path, &resolved, &archive)) ||
            archive != nullptr || !ResourceGroups::IsInsidePackFolder(resolved))
        {
            GameLogError("content packs: the shader library \"%s\" lies outside the mounted packs; it is not loaded",
                         path);
            continue;
        }
        // The library is marked before it is loaded, so one that fails to load stays marked.
        if (ResourceGroups::MarkShaderLibraryLoaded(resolved) && FAILED(ContentPacks::LoadShaderLibrary(resolved)))
            GameLogError("content packs: the shader library \"%s\" did not load", path);
    }
}

void RebuildTrackers()
{
    for (const HuxPlatform::Gamer& gamer : Platform::GetPortal().GetGamers())
        if (gamer.IsValid())
            ProgressTracking::RefreshTracker(gamer);
}
} // namespace

void MountContentPacks(const HuxPlatform::Gopher& answer)
{
    // Held to the end: the mounts below go to this storage even if the default is replaced.
    const HuxPtr<IXStorage> storage(GetDefaultStorage());
    // Stays false when the variable cannot be read, so packs are mounted unless it is explicitly
    // true. The early return also skips the passes after the loop.
    bool disabled = false;
    if (SUCCEEDED(GameVars::ToBool("?DisableDLC", &disabled)) && disabled)
        return;
    ResourceGroupMan* groups = ResourceGroupMan::GetInstance();
    for (uint32_t i = 0; i < answer.GetAnswerCount(); ++i)
    {
        const HuxPlatform::DataPage page = answer.GetAnswer(i);
        std::string folder;
        std::string name;
        // An answer page without a "Valid" value counts as not valid, and its pack is left out.
        bool valid = false;
        page.GetString("Path", &folder);
        page.GetString("DisplayName", &name);
        page.GetBool("Valid", &valid);
        if (valid)
            MountPack(storage.Get(), groups, folder, name);
    }
    RaiseContentChanged();
    LoadSoundEventFiles(groups);
    LoadShaderLibraries(storage.Get(), groups);
    RebuildTrackers();
}

HuxPlatform::Gopher RequestContentPackList()
{
    HuxPlatform::Gopher answer;
    Platform::GetPortal().SendRequest(HuxPlatform::DataPage("ListDLCEnumReq"), &answer);
    return answer;
}

bool ContentPackListMount::Step()
{
    if (m_done)
        return true;
    // The first call sends the request and goes straight on to look at the answer, so a platform
    // that answers at once is finished within that same call.
    if (!m_asked)
    {
        m_asked = true;
        m_answer = RequestContentPackList();
    }
    if (m_answer.GetResult() == HuxPlatform::kResult_Pending)
    {
        // With kWaitSteps at 300, pending calls 1 to 299 return false; the 300th brings m_steps to
        // 300, logs the warning and ends the wait.
        if (++m_steps < kWaitSteps)
            return false;
        GameLogWarning("content packs: the platform did not answer the list of installed packs; none is mounted");
    }
    else
    {
        GameLog("content packs: the platform reports %u installed packs", m_answer.GetAnswerCount());
        MountContentPacks(m_answer);
    }
    // Both outcomes, mounted or given up, release the answer here; m_done then makes further calls
    // return true without asking again.
    m_answer.Release();
    m_done = true;
    return true;
}

// "packs/extra" passes, while "dlc:/extra" and "C:/extra" are refused for their colon. The null
// and empty tests come first because the later ones read the text.
bool ContentPacks::IsMountableFolder(const char* folder)
{
    // A mount prefix would put the pack over another mount's files.
    return folder != nullptr && folder[0] != '\0' && std::strchr(folder, ':') == nullptr &&
           !ResourceGroups::HasParentPart(folder);
}

ContentPacks::ShaderLibraryLoader ContentPacks::SetShaderLibraryLoader(ShaderLibraryLoader loader)
{
    ShaderLibraryLoader previous = s_loadShaderLibrary;
    // Passing null puts the default loader back, so a test can restore it without knowing its
    // name.
    s_loadShaderLibrary = loader != nullptr ? loader : &LoadThroughGraphicalResources;
    return previous;
}

HRESULT ContentPacks::LoadShaderLibrary(const char* path)
{
    return s_loadShaderLibrary(path);
}
