/*
 * Looks up theme datums in the resource catalogue and switches a theme's graphics bundle, music
 * and ambience on and off through a ThemeServices object. Title, template and world-theme lookups
 * go through FindThemeDatum, which returns the cached theme or searches the group and moves the
 * cache to what it finds. Loading compares the wanted hash with the one recorded for each kind,
 * unloads the old theme's resource, starts the new one and then records it. The empty name's hash
 * marks a kind with nothing loaded.
 */
#include "Skurls/Landscape/ThemeMan.h"

#include <cstring>
#include <strings.h>

#include "HuxScript/DatumConvert.h"
#include "HuxScript/Token.h"
#include "Skurls/Landscape/RLGWorldPort.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "XBase/HuxStringHelpers.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace
{
// A missing graphics manager makes LoadBundle fail, which LoadResourcesFor passes on; a missing
// sound manager just leaves the call without effect.
class ProgramServices final : public ThemeServices
{
public:
    HRESULT LoadBundle(const char* name) override
    {
        XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance();
        return manager != nullptr ? manager->LoadBundle(name, nullptr, 0) : E_FAIL;
    }
    void UnloadBundle(const char* name) override
    {
        if (XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance())
            manager->UnloadBundle(name);
    }
    void PlayMusic(uint32_t channel, const char* soundGroup, const char* track) override
    {
        if (SoundResourceMan* sounds = SoundResourceMan::GetInstance())
            sounds->PlayMusic(channel, soundGroup, track, 0);
    }
    void FadeOutMusic(uint32_t channel, uint32_t layer) override
    {
        if (SoundResourceMan* sounds = SoundResourceMan::GetInstance())
            sounds->FadeOutMusic(channel, layer);
    }
    void SetReverb(const char* reverb) override
    {
        if (SoundResourceMan* sounds = SoundResourceMan::GetInstance())
            sounds->ActivateSnapshot(reverb);
    }
    // The post-processing chain ignores bloom defaults, and keeps no vignette yet.
    void SetBloomDefaults(float, float, float) override {}
    void SetVignetteIntensity(float) override {}
    bool IsBossLevel() override { return MatchSpec::IsBossLevel(); }
};

// Positions in s_loaded. The public kResource flags are the bits 1, 4 and 8, made for combining,
// so GetLoadedThemeHash maps them to these one by one.
enum Kind
{
    kKind_Bundle,
    kKind_Music,
    kKind_Ambience,
    kKindCount
};

// Made before main, so that they are the first published.
ProgramServices s_program;
HuxPtr<HuxScript::Datum> s_current;
// Per Kind, the name hash of the theme whose resource is loaded. Start overwrites the zeros with
// the mark for none.
uint32_t s_loaded[kKindCount] = {};
XString s_reverb;
bool s_started = false;

uint32_t EmptyHash()
{
    return HuxScript::Hash("");
}

// Runs its body once until ResetState clears s_started. The functions that read or change s_loaded
// call it first, so that they find the marks in place.
void Start()
{
    if (s_started)
        return;
    s_started = true;
    for (uint32_t& hash : s_loaded)
        hash = EmptyHash();
}

ResourceGroupMan* Groups()
{
    return ResourceGroupMan::GetInstance();
}

// The theme of that hash, or null.
HuxScript::Datum* FindByHash(uint32_t hash)
{
    ResourceGroupMan* groups = Groups();
    uint32_t index = 0;
    return groups != nullptr && SUCCEEDED(groups->FindEntryByHash(RGM_Theme, hash, &index))
               ? groups->GetEntryDatum(RGM_Theme, index)
               : nullptr;
}

HuxScript::Datum* FirstTheme()
{
    ResourceGroupMan* groups = Groups();
    return groups != nullptr ? groups->GetEntryDatum(RGM_Theme, 0) : nullptr;
}

// A text key of the datum; "" when missing.
const char* Text(const HuxScript::Datum* datum, const char* key)
{
    const HuxScript::Datum* child = datum != nullptr ? HuxScript::GetDatum(datum, key) : nullptr;
    const char* text = child != nullptr ? child->GetValueText() : nullptr;
    return text != nullptr ? text : "";
}

const HuxScript::Datum* Templates(const char* theme)
{
    const HuxScript::Datum* datum = ThemeMan::FindThemeDatum(theme);
    return datum != nullptr ? HuxScript::GetDatum(datum, "RandomTemplates") : nullptr;
}

// Type child number type of the theme's template list, or null.
const HuxScript::Datum* TypeChild(const char* theme, uint32_t type)
{
    // Counts every child of the list, whatever its name, while LocateTemplate counts only those
    // named Type; the two numberings agree as long as the list holds nothing else.
    const HuxScript::Datum* list = Templates(theme);
    return list != nullptr && type < list->GetChildCount() ? list->GetChild(type) : nullptr;
}

bool IsTemplate(const HuxScript::Datum* child)
{
    return std::strcmp(child->GetNameText(), "Template") == 0;
}

// In the first "Type" child holding the template: its position among the "Type" children and
// the template's among that child's "Template" children.
bool LocateTemplate(const char* theme, const char* name, int32_t* type, int32_t* index)
{
    const HuxScript::Datum* list = Templates(theme);
    if (list == nullptr || name == nullptr)
        return false;
    // With the children Type(A, B) and Type(C, D), D is found at type 1, index 1; other children
    // of a type, such as FETitle, do not advance the index.
    int32_t types = 0;
    for (uint32_t i = 0; i < list->GetChildCount(); ++i)
    {
        const HuxScript::Datum* child = list->GetChild(i);
        if (strcasecmp(child->GetNameText(), "Type") != 0)
            continue;
        int32_t templates = 0;
        for (uint32_t j = 0; j < child->GetChildCount(); ++j)
        {
            const HuxScript::Datum* entry = child->GetChild(j);
            if (!IsTemplate(entry))
                continue;
            if (std::strcmp(entry->GetValueText(), name) == 0)
            {
                *type = types;
                *index = templates;
                return true;
            }
            ++templates;
        }
        ++types;
    }
    return false;
}
} // namespace

ThemeServices* ThemeMan::GetServices()
{
    ThemeServices* services = ThemeServices::GetPublished();
    return services != nullptr ? services : &s_program;
}

void ThemeMan::ResetState()
{
    // Only the records are cleared: nothing is unloaded or faded out here. s_started must be false
    // before Start runs, or the old hashes would stay.
    s_current = nullptr;
    s_reverb = "";
    s_started = false;
    Start();
}

HuxScript::Datum* ThemeMan::FindThemeDatum(const char* name)
{
    const char* wanted = name != nullptr ? name : "";
    // A null or empty name keeps the cached theme, and so does that theme's own name, without a
    // search of the group. With Desert cached, an empty name and Desert both return it, while
    // Arctic leads to a search.
    if (s_current && (wanted[0] == '\0' || HuxScript::Hash(wanted) == s_current->GetNameHash()))
        return s_current.Get();
    HuxScript::Datum* found = FindByHash(HuxScript::Hash(wanted));
    // The result replaces the cache even when it is the fallback, so an unknown name makes the
    // first entry current, and an empty group leaves the cache null.
    s_current = found != nullptr ? found : FirstTheme();
    return s_current.Get();
}

HuxScript::Datum* ThemeMan::GetCurrentThemeDatum()
{
    return FindThemeDatum(RLGWorldPort::Get()->GetWorldTheme());
}

uint32_t ThemeMan::GetCurrentThemeHash()
{
    return s_current ? s_current->GetNameHash() : EmptyHash();
}

uint32_t ThemeMan::GetLoadedThemeHash(uint32_t kind)
{
    Start();
    switch (kind)
    {
    case kResource_Bundle:
        return s_loaded[kKind_Bundle];
    case kResource_Music:
        return s_loaded[kKind_Music];
    case kResource_Ambience:
        return s_loaded[kKind_Ambience];
    default:
        return EmptyHash();
    }
}

const XString& ThemeMan::GetCurrentReverb()
{
    return s_reverb;
}

HRESULT ThemeMan::LoadResources(uint32_t flags)
{
    const HuxScript::Datum* theme = GetCurrentThemeDatum();
    return LoadResourcesFor(flags, theme != nullptr ? theme->GetNameHash() : EmptyHash());
}

void ThemeMan::UnloadResources(uint32_t flags)
{
    const HuxScript::Datum* theme = GetCurrentThemeDatum();
    UnloadResourcesFor(flags, theme != nullptr ? theme->GetNameHash() : EmptyHash());
}

HRESULT ThemeMan::LoadResourcesFor(uint32_t flags, uint32_t hash)
{
    Start();
    // The hash is looked up strictly here, without the first-entry fallback, and a miss leaves the
    // cache as it was.
    HuxScript::Datum* theme = FindByHash(hash);
    if (theme == nullptr)
        return E_FAIL;
    // The cache moves before anything can fail: after a bundle failure the current theme is the
    // new one while the bundle's record says none.
    s_current = theme;
    ThemeServices* services = GetServices();
    if ((flags & kResource_Bundle) != 0 && s_loaded[kKind_Bundle] != hash)
    {
        // The old bundle goes first, named through its recorded hash. If the new one then fails,
        // the record stays at none, so a later call tries again, and music and ambience are not
        // reached.
        UnloadResourcesFor(kResource_Bundle, s_loaded[kKind_Bundle]);
        if (FAILED(services->LoadBundle(Text(theme, "BundleName"))))
            return E_FAIL;
        s_loaded[kKind_Bundle] = hash;
    }
    if ((flags & kResource_Music) != 0 && s_loaded[kKind_Music] != hash)
    {
        const XString track = Text(theme, services->IsBossLevel() ? "MusicTrackBoss" : "MusicTrack");
        const XString group = Text(theme, "MusicSoundGroup");
        // Must come before PlayMusic and the new record: it fades channel 0, which would hit the
        // new track, and sets the record to none.
        UnloadResourcesFor(kResource_Music, s_loaded[kKind_Music]);
        services->PlayMusic(0, group, track);
        s_loaded[kKind_Music] = hash;
    }
    if ((flags & kResource_Ambience) != 0 && s_loaded[kKind_Ambience] != hash)
    {
        const XString ambient = Text(theme, "AmbientTrack");
        s_reverb = Text(theme, "AmbientReverb");
        const XString water = Text(theme, "WaterSound");
        UnloadResourcesFor(kResource_Ambience, s_loaded[kKind_Ambience]);
        const XString group = Text(theme, "AmbientSoundGroup");
        services->SetBloomDefaults(HuxScript::GetFloat(theme, "BloomDefaults", "BlurSize"),
                                   HuxScript::GetFloat(theme, "BloomDefaults", "Intensity"),
                                   HuxScript::GetFloat(theme, "BloomDefaults", "Threshold"));
        services->SetVignetteIntensity(HuxScript::GetFloat(theme, "VignetteIntensity"));
        // Ambient and water share one sound group but have channels of their own, 1 and 2, beside
        // the music's 0; UnloadResourcesFor fades the same numbers.
        services->PlayMusic(1, group, ambient);
        services->PlayMusic(2, group, water);
        services->SetReverb(s_reverb);
        s_loaded[kKind_Ambience] = hash;
    }
    return S_OK;
}

// Whether a kind is unloaded depends on its record, not on hash, which only picks the datum that
// supplies the bundle name. LoadResourcesFor therefore passes the recorded hash, so that the name
// is the old theme's.
void ThemeMan::UnloadResourcesFor(uint32_t flags, uint32_t hash)
{
    Start();
    const uint32_t none = EmptyHash();
    const HuxScript::Datum* theme = nullptr;
    if (hash != none)
    {
        theme = FindByHash(hash);
        if (theme == nullptr)
            theme = FirstTheme();
    }
    ThemeServices* services = GetServices();
    if ((flags & kResource_Bundle) != 0 && s_loaded[kKind_Bundle] != none)
    {
        if (theme != nullptr)
            services->UnloadBundle(Text(theme, "BundleName"));
        s_loaded[kKind_Bundle] = none;
    }
    if ((flags & kResource_Music) != 0 && s_loaded[kKind_Music] != none)
    {
        services->FadeOutMusic(0, 0);
        s_loaded[kKind_Music] = none;
    }
    if ((flags & kResource_Ambience) != 0 && s_loaded[kKind_Ambience] != none)
    {
        services->FadeOutMusic(1, 0);
        services->FadeOutMusic(2, 0);
        s_loaded[kKind_Ambience] = none;
    }
    HuxDebugPrintf("ThemeMan::UnloadResources: %u %u\n", flags, hash);
}

HRESULT ThemeMan::GetThemeInfo(const char* name, ThemeInfo* info)
{
    *info = ThemeInfo();
    ResourceGroupMan* groups = Groups();
    uint32_t index = 0;
    // Unlike FindThemeDatum, this neither falls back to the first entry nor moves the cache, so
    // asking about a theme does not make it current.
    if (groups == nullptr || FAILED(groups->FindEntry(RGM_Theme, name, &index)))
        return E_FAIL;
    FillThemeInfo(info, index);
    return S_OK;
}

void ThemeMan::FillThemeInfo(ThemeInfo* info, uint32_t entryIndex)
{
    ResourceGroupMan* groups = Groups();
    const HuxScript::Datum* theme = groups != nullptr ? groups->GetEntryDatum(RGM_Theme, entryIndex) : nullptr;
    // Leaves info as the caller passed it, so a caller that reuses a struct clears it first, as
    // GetThemeInfo does.
    if (theme == nullptr)
        return;
    info->name = theme->GetNameText();
    info->nameHash = theme->GetNameHash();
    info->frontendResource = Text(theme, "FrontendResource");
    info->frontendBackground = Text(theme, "FrontendBackground");
    info->entryIndex = entryIndex;
    info->title = Text(theme, "Title");
    info->levelEditorLightSet = Text(theme, "LevelEditorLightSet");
    info->resultsResource = Text(theme, "ResultsResource");
    info->resultsBanner = Text(theme, "ResultsBanner");
    info->frontendMusic = Text(theme, "FrontendMusic");
    info->frontendAmbient = Text(theme, "FrontendAmbient");
    info->ambientTrack = Text(theme, "AmbientTrack");
    info->loadingScreen = Text(theme, "LoadingScreen");
}

const char* ThemeMan::GetThemeTitle(const char* name)
{
    return Text(FindThemeDatum(name), "Title");
}

uint32_t ThemeMan::GetTemplateTypeCount(const char* theme)
{
    const HuxScript::Datum* list = Templates(theme);
    return list != nullptr ? list->GetChildCount() : 0;
}

uint32_t ThemeMan::GetTemplateCount(const char* theme, uint32_t type)
{
    const HuxScript::Datum* child = TypeChild(theme, type);
    uint32_t count = 0;
    for (uint32_t i = 0; child != nullptr && i < child->GetChildCount(); ++i)
        count += IsTemplate(child->GetChild(i)) ? 1 : 0;
    return count;
}

const char* ThemeMan::GetTemplateTypeTitle(const char* theme, uint32_t type)
{
    return Text(TypeChild(theme, type), "FETitle");
}

XString ThemeMan::GetRandomTemplate(const char* theme, uint32_t type, uint32_t index)
{
    const HuxScript::Datum* child = TypeChild(theme, type);
    // Child 0 is the type's title, so index is shifted by one. With the title and 3 templates,
    // index 2 reads child 3 and index 3 gives the empty string. The sum is 64-bit because
    // 0xFFFFFFFF + 1 would wrap to 0 in 32 bits and pass the check.
    if (child == nullptr || uint64_t(index) + 1 >= child->GetChildCount())
        return XString();
    return XString(child->GetChild(index + 1)->GetValueText());
}

int32_t ThemeMan::FindTemplateType(const char* theme, const char* templateName)
{
    int32_t type = -1;
    int32_t index = -1;
    return LocateTemplate(theme, templateName, &type, &index) ? type : -1;
}

int32_t ThemeMan::FindTemplateIndex(const char* theme, const char* templateName)
{
    int32_t type = -1;
    int32_t index = -1;
    return LocateTemplate(theme, templateName, &type, &index) ? index : -1;
}
