// ThemeMan: the level themes: the look and sound set of a landscape (its bundle of graphics,
// music, ambience and water sounds, post-processing defaults, front-end and results screens)
// and the template worlds it offers random landscapes. Themes are the entries of the content
// catalogue's theme group, each a datum named by the theme. ThemeMan loads and unloads a
// theme's bundle, music and ambience as the match and the front end ask, remembering the theme
// each kind belongs to, and answers questions about a theme's texts and templates. Process-wide
// functions and state, main thread only. A theme is known by its name's case-insensitive hash.
#pragma once

#include <cstdint>

#include "HuxScript/Datum.h"
#include "XBase/HuxPublished.h"
#include "XBase/HuxTypes.h"
#include "XBase/XString.h"

// A theme as the front end shows it; the texts point into the theme's datum.
struct ThemeInfo
{
    const char* name = nullptr;
    uint32_t nameHash = 0;
    const char* frontendResource = nullptr;
    const char* frontendBackground = nullptr;
    uint32_t entryIndex = 0;
    const char* title = nullptr;
    const char* levelEditorLightSet = nullptr;
    const char* resultsResource = nullptr;
    const char* resultsBanner = nullptr;
    const char* frontendMusic = nullptr;
    const char* frontendAmbient = nullptr;
    const char* ambientTrack = nullptr;
    const char* loadingScreen = nullptr;
    const char* reserved[3] = {};
};

// The services a theme's resources load through: the graphical bundles, the sound channels and
// the post-processor. The program's go to the engine and the game's services; services a test
// makes stand in for them while they live (the newest are current).
class ThemeServices : public HuxPublished<ThemeServices>
{
public:
    virtual ~ThemeServices() = default;
    // Negative on failure.
    virtual HRESULT LoadBundle(const char* name) = 0;
    virtual void UnloadBundle(const char* name) = 0;
    virtual void PlayMusic(uint32_t channel, const char* soundGroup, const char* track) = 0;
    virtual void FadeOutMusic(uint32_t channel, uint32_t layer) = 0;
    virtual void SetReverb(const char* reverb) = 0;
    virtual void SetBloomDefaults(float blurSize, float intensity, float threshold) = 0;
    virtual void SetVignetteIntensity(float intensity) = 0;
    // The match is a boss level.
    virtual bool IsBossLevel() = 0;
};

namespace ThemeMan
{
// Resource kinds; they combine.
constexpr uint32_t kResource_Bundle = 1;
constexpr uint32_t kResource_Music = 4;
constexpr uint32_t kResource_Ambience = 8;

// The services in use: the newest live ones, else the program's.
ThemeServices* GetServices();
// The process's start: no theme cached or loaded, no reverb.
void ResetState();

// The theme the world names; the cached one while the world's name is empty or the cached
// theme's. A name the group lacks gives its first entry; null for an empty group.
HuxScript::Datum* GetCurrentThemeDatum();
// The same rule for a name (empty: the cached theme).
HuxScript::Datum* FindThemeDatum(const char* name);
uint32_t GetCurrentThemeHash();
// The theme whose resources are loaded, by kind (one of the kinds above); the empty name's
// hash when none.
uint32_t GetLoadedThemeHash(uint32_t kind);
const XString& GetCurrentReverb();

HRESULT LoadResources(uint32_t flags);
void UnloadResources(uint32_t flags);
// The kinds of the theme of that hash, each unless already loaded for it; 0x80004005 when the
// group has no such theme or its bundle fails (the later kinds are then left as they were).
HRESULT LoadResourcesFor(uint32_t flags, uint32_t hash);
// The loaded kinds among flags unloaded (the bundle by the theme's name for it).
void UnloadResourcesFor(uint32_t flags, uint32_t hash);

// Cleared, then filled from the named theme; 0x80004005 when the group lacks it.
HRESULT GetThemeInfo(const char* name, ThemeInfo* info);
void FillThemeInfo(ThemeInfo* info, uint32_t entryIndex);
const char* GetThemeTitle(const char* name);

// ---- the templates: "RandomTemplates" holds a "Type" child per type, each an "FETitle" then
// its "Template" children ----
uint32_t GetTemplateTypeCount(const char* theme);
uint32_t GetTemplateCount(const char* theme, uint32_t type);
const char* GetTemplateTypeTitle(const char* theme, uint32_t type);
// The template at index of the type; empty when there is none.
XString GetRandomTemplate(const char* theme, uint32_t type, uint32_t index);
// Among the "Type" children only: the first holding the template exactly; -1 when none.
int32_t FindTemplateType(const char* theme, const char* templateName);
// Its position among that type's "Template" children; -1 when none.
int32_t FindTemplateIndex(const char* theme, const char* templateName);
} // namespace ThemeMan
