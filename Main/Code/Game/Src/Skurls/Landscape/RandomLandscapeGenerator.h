// RandomLandscapeGenerator: the service that turns random-landscape rules into a world. It
// mounts the template folder, and once a frame drives the level generator thread through four
// steps, at most one a frame, each only while the generator is idle: release the previous
// theme's resources, load the theme's, read the template world into the world runtime, and
// generate. The game flow makes it at boot under the task manager's root; the front end starts
// generations and waits while it is busy. The current rules are copied into the front-end
// cache whenever they change, and a replay file carries their seed text, so that a played-back
// match gets the same land. Main thread only.
#pragma once

#include <rapidjson/fwd.h>

#include "Skurls/App/ChangeMark.h"
#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/TaskTree/PublishedService.h"
#include "XBase/XString.h"

extern const CLSID CLSID_RandomLandscapeGenerator;

class RandomLandscapeGenerator : public PublishedService<RandomLandscapeGenerator>
{
public:
    // The mount the template worlds are read from, and the folder below the worlds folder.
    static constexpr const char* kTemplateMount = "RLGTemplates";
    static constexpr const char* kTemplateFolder = "Seed_Templates/";
    // The world file version the templates are written in.
    static constexpr double kWorldFileVersion = 1.0;

    RandomLandscapeGenerator();
    static HuxClass* GetStaticClass();

    // The current rules' seed text, brought up to date from the fields first when it is not.
    static XString GetRulesText();
    // The current rules from a seed text.
    static void SetRulesText(const char* text);

    // ---- the front end's requests ----
    // The "UserSeed" game variable's rules when it is set, else a copy of these.
    void StartGeneration(const RLGRules& rules);
    // The current rules again with a random theme (or the "UserSeed" rules).
    void StartRandomGeneration();
    // Fresh rules of that theme.
    void StartGenerationForTheme(const char* theme);
    // Rules of that theme, started once the generator is idle, unless the theme is current.
    void SetPendingTheme(const char* theme);
    // The theme's resources are released next; the other steps are dropped.
    void RequestRelease();
    void SetSuspended(bool suspended) { m_bSuspended = suspended; }
    // A generation is pending or under way.
    bool IsBusy() const;
    // Called by the front end after starting a generation.
    void NotifyRules(RLGRules rules);

    const RLGRules& GetRules() const { return RLGRules::GetCurrent(); }
    // The rules the land the generator holds (or is making) was generated with; null before the
    // first generation. The current rules may have moved on since (a seed text set without a
    // generation, a generation asked for and dropped), so a match checks its land against these.
    const RLGRules* GetMadeRules() const { return m_bMadeRules ? &m_MadeRules : nullptr; }
    const RLGRules& GetPendingRules() const { return m_PendingRules; }
    bool AreRulesPending() const { return m_bRulesPending; }
    int32_t GetUpdateCount() const { return m_UpdateCount; }
    // Raised when the current rules take another theme, for the screens that show them (taken
    // when read).
    ChangeMark& GetRulesChangedMark() { return m_RulesChanged; }

    // ---- the steps (the every-frame update runs them) ----
    bool IsReleaseStepRaised() const { return m_bReleaseStep; }
    bool IsThemeStepRaised() const { return m_bThemeStep; }
    bool IsTemplateStepRaised() const { return m_bTemplateStep; }
    bool IsGenerateStepRaised() const { return m_bGenerateStep; }
    bool IsSuspended() const { return m_bSuspended; }
    bool IsTemplateLoaded() const { return m_bTemplateLoaded; }

    // The template folder below the UI's worlds folder, mounted as kTemplateMount.
    static void MountTemplates();
    // Reads a template world the current rules' theme lists, under the template mount, into the
    // world runtime; any other path is refused with a report and nothing is read.
    void LoadTemplateWorld(const char* path);
    // Whether a path names a file below the template mount: "RLGTemplates:/" and a relative
    // path after it that climbs out of nothing.
    static bool IsTemplatePath(const char* path);

    // Counts the updates since the last generation and starts pending rules once idle; again
    // after one logic step.
    float UpdateScheduled(float time) override;
    // One step, while not suspended and the generator is idle.
    float UpdateEveryFrame(float time) override;
    // Both updates.
    uint32_t GetUpdateFlags() override;

    // Whether a generator in that state takes requests (idle, or made and not yet started).
    static bool IsGeneratorIdle(uint8_t state);
    // Once for the wad system's game mark: the level generator's pieces of its current theme
    // go, a screen with no level to generate from them having no use for them, and the mark is
    // set. A generator at work keeps them, as its thread uses them; the next call tries again.
    static void ReleaseIdleThemeOnce();

protected:
    ~RandomLandscapeGenerator() override = default;

private:
    // The rules become current and go to the front-end cache; another theme raises the mark.
    void PublishRules(const RLGRules& rules);
    // The rules of the "UserSeed" game variable; false when it is not set.
    static bool ReadUserSeed(RLGRules* rules);
    // A step waits while the generator has requests to work through first.
    static bool ProcessRequestsFirst();
    void ReadWorldDocument(const rapidjson::Value& root, const char* path);

    bool m_bThemeStep = false;
    bool m_bTemplateStep = false;
    bool m_bGenerateStep = false;
    bool m_bReleaseStep = false;
    bool m_bSuspended = false;
    bool m_bTemplateLoaded = false;
    int32_t m_UpdateCount = -1;
    RLGRules m_PendingRules;
    bool m_bRulesPending = false;
    ChangeMark m_RulesChanged;
    RLGRules m_MadeRules;
    bool m_bMadeRules = false;
};
