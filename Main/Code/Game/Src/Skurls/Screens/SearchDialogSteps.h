// The steps every online search dialog is made of: the cancel press, the ready step with its
// resend timer, the host's scheme and landscape rules published through the lobby options and
// the other machines reading them back (checked: they are another machine's data), the host's
// "EnterGame" word, and the bookkeeping before the match. The one-against-one, matchmaking,
// four-player and quick-match dialogs run on top of them, on the logic thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "XBase/HuxPublished.h"

class NetSetup;
class UserTeam;
class cIP2_2DP;
class cIP2_2DScene;
struct SceneItemRef;

namespace SearchDialogSteps
{
// The ready announcements are repeated this often while a dialog waits.
constexpr float kReadyResendSeconds = 3.0f;
// The option tables the two carriers of the rules use.
constexpr uint32_t kSeedTextTable = 2;
constexpr uint32_t kOptionFormTable = 0;
// Lobby errors the dialogs tell apart.
constexpr uint32_t kError_Cancelled = 1;
constexpr uint32_t kError_ServiceFailure = 2;
constexpr uint32_t kError_NoPlayersFound = 8;
constexpr uint32_t kError_HostMigrationFailed = 15;
// The primary user's gamer's involvement bit a search marks.
constexpr uint32_t kSearchInvolvedBit = 1;

// The open dialogs of one kind, each by its root item: a process that plays two machines keeps
// one record for each. A record names its root in "root" (null: free).
template <class Record, size_t Count = 4> class DialogRecords
{
public:
    // The record of the root; with claim a free one taken for it; null when none.
    Record* Find(cIP2_2DP* root, bool claim)
    {
        for (Record& record : m_records)
            if (record.root == root)
                return &record;
        for (Record& record : m_records)
            if (claim && record.root == nullptr)
            {
                record.root = root;
                return &record;
            }
        return nullptr;
    }

private:
    std::array<Record, Count> m_records{};
};

// The list scheme after the first set skill attribute (beginner, intermediate, pro, then fort
// when asked); the beginner scheme when none is set.
const char* SkillSchemeName(const NetSetup& lobby, bool withFort);
// The list scheme of that display name becomes the lobby's match scheme; none such: it stays.
void AssignListSchemeNamed(NetSetup& lobby, const char* displayName);
// The team into this machine's first lobby player slot (null: the default team).
void SeatPrimaryTeam(NetSetup& lobby, const UserTeam* team);
// The lobby is left for a new search (its state cleared when it cannot leave at once).
void LeaveForRestart(NetSetup& lobby);

// The dialogs' clocks (seconds and milliseconds); the engine's unless a test sets its own (null
// puts the engine's back).
void SetClock(float (*seconds)(), int64_t (*ticks)());
float Now();
int64_t Ticks();

// Where the dialogs' analytics reports go: the newest live sink, else the application's.
class AnalyticsSink : public HuxPublished<AnalyticsSink>
{
public:
    virtual ~AnalyticsSink() = default;
    // A null label is none.
    virtual void Event(const char* name, const char* category, const char* label, int32_t value) = 0;
    virtual void Timing(const char* name, const char* category, int64_t milliseconds) = 0;
    virtual void Error(const char* text) = 0;
};
void LogEvent(const char* name, const char* category, const char* label, int32_t value);
void LogTiming(const char* name, const char* category, int64_t milliseconds);
void LogError(const char* text);

// Accept was the last input and the scene's cancel button took it.
bool IsCancelPressed(cIP2_2DScene* scene, const SceneItemRef& cancel);

// The ready step: with resend every rival is marked ready again; without, the first local
// player is made ready when it is not yet and the resend timer armed. Nothing without an active
// session.
struct ReadyTimer
{
    float next = 0.0f;
    void Arm() { next = Now() + kReadyResendSeconds; }
    // In a waiting state: once the time has passed, armed again and the resend run.
    void Tick(NetSetup& lobby);
};
void ReadyStep(NetSetup& lobby, bool resend, ReadyTimer& timer);

// The host's scheme by the start kind (1 the list's "Pro", 3 the beginner scheme, 2 the first
// set skill attribute's), into the lobby's match scheme.
void ChooseHostScheme(NetSetup& lobby);
// The host's rules in the seed-text form: a random theme, world size 1 below 4 distinct colour
// choices else 2, buildings; handed to the generator and published as option 57's text.
void HostSetSeedTextRules(NetSetup& lobby, const char* logName);
// The other machines' side; false (nothing handed on) when the text is not a host's code.
bool RivalGetSeedTextRules(NetSetup& lobby);
// The option form (options 4 to 9 of table 0): world size 1, buildings, option 7 the seed.
void HostSetOptionRules(NetSetup& lobby);
bool RivalGetOptionRules(NetSetup& lobby);

// Takes the host's "EnterGame" words; true once one holding 1 came. Words from others, of
// another size or another value are dropped.
bool TakeEnterGame();
// Drains "Ready" and "EnterGame"; sends the timing since the start tick (then forgotten).
void StartBookkeeping(int64_t& startTick, const char* timingName, const char* category);

// A landscape is ready: a generator exists and is not busy.
bool IsLandscapeReady();
// The generator's hold (its update does nothing while held).
void HoldGenerator(bool hold);
// The flow's system-dialog flag the lobby scenes set and the searches clear.
void SetFlowDialogsAllowed(bool allowed);
// Clears the search's involvement bit of the primary user's gamer.
void ClearSearchInvolved();
} // namespace SearchDialogSteps
