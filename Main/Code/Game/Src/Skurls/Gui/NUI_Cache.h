// NUI_Cache: the front-end cache service: what the menus remember between screens and matches.
// The game flow makes it at boot under the task manager's root. Its HUD byte is cleared while
// an instant replay plays, so the HUD stays hidden; its connection-lost flag is set when a
// network match loses its connection, for the front end to tell the player. A mission's round
// reads the mission index and the course's time limit, and marks the mission failed or won.
// The random-landscape service leaves a copy of its current rules whenever it makes rules current.
#pragma once

#include <cstdint>

#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/TaskTree/PublishedService.h"
#include "XBase/XString.h"

extern const CLSID CLSID_NUI_Cache;

class NUI_Cache : public PublishedService<NUI_Cache>
{
public:
    NUI_Cache();
    static HuxClass* GetStaticClass();

    void SetHudByte(uint8_t value) { m_hud = value; }
    // Set by the HUD manager while an instant replay plays; the HUD byte is not touched.
    void SetReplayPlaying(bool playing) { m_replayPlaying = playing; }
    bool IsReplayPlaying() const { return m_replayPlaying; }
    uint8_t GetHudByte() const { return m_hud; }
    // The off-screen activity arrows stay hidden while set.
    void SetActivityArrowsHidden(bool hidden) { m_activityArrowsHidden = hidden; }
    bool AreActivityArrowsHidden() const { return m_activityArrowsHidden; }
    void SetConnectionLost(bool lost) { m_connectionLost = lost; }
    bool IsConnectionLost() const { return m_connectionLost; }
    void SetMissionIndex(uint16_t index) { m_missionIndex = index; }
    uint16_t GetMissionIndex() const { return m_missionIndex; }
    // Seconds a timed course may run.
    void SetCourseTimeLimit(float seconds) { m_courseTimeLimit = seconds; }
    float GetCourseTimeLimit() const { return m_courseTimeLimit; }
    void SetMissionFailed(bool failed) { m_missionFailed = failed; }
    bool IsMissionFailed() const { return m_missionFailed; }
    void SetMissionWon(bool won) { m_missionWon = won; }
    bool IsMissionWon() const { return m_missionWon; }
    // The text id of the failed-mission screen's title; a mission script may name its own.
    void SetFailureTitle(const char* id) { m_failureTitle = id != nullptr ? id : ""; }
    const char* GetFailureTitle() const { return m_failureTitle; }
    void SetRules(const RLGRules& rules) { m_rules = rules; }
    const RLGRules& GetRules() const { return m_rules; }
    // What a round tells the menus: a round is on, the profile was saved after it, a match is
    // running, the rounds each team has won; the mission's name.
    void SetInRound(bool on) { m_inRound = on; }
    bool IsInRound() const { return m_inRound; }
    void SetSaved(bool saved) { m_saved = saved; }
    bool IsSaved() const { return m_saved; }
    void SetMatchRunning(bool running) { m_matchRunning = running; }
    bool IsMatchRunning() const { return m_matchRunning; }
    static constexpr uint32_t kTeams = 4;
    void AddRoundWon(uint32_t team)
    {
        if (team < kTeams)
            ++m_roundsWon[team];
    }
    uint32_t GetRoundsWon(uint32_t team) const { return team < kTeams ? m_roundsWon[team] : 0; }
    // A modal screen is up over the match: the camera takes no input while it shows.
    void SetModalScreen(bool on) { m_modalScreen = on; }
    bool IsModalScreen() const { return m_modalScreen; }
    // The touch scheme the player chose: 1 the touch controls, 0 the virtual pad (until the
    // options screen sets it).
    void SetControlSchemeByte(uint8_t scheme) { m_controlScheme = scheme; }
    uint8_t GetControlSchemeByte() const { return m_controlScheme; }
    void SetMissionName(const char* name) { m_missionName = name != nullptr ? name : ""; }
    const char* GetMissionName() const { return m_missionName; }

protected:
    ~NUI_Cache() override = default;

private:
    uint8_t m_hud = 1;
    uint8_t m_controlScheme = 0;
    bool m_replayPlaying = false;
    bool m_activityArrowsHidden = false;
    bool m_connectionLost = false;
    uint16_t m_missionIndex = 0;
    float m_courseTimeLimit = 0.0f;
    bool m_missionFailed = false;
    bool m_missionWon = false;
    XString m_failureTitle = "FE.TrainingFailed.Title";
    RLGRules m_rules;
    bool m_inRound = false;
    bool m_saved = false;
    bool m_matchRunning = false;
    uint32_t m_roundsWon[kTeams] = {};
    XString m_missionName;
    bool m_modalScreen = false;
};
