/*
 * While an instance lives it is the installed TurnServices, so the turn logic's calls land here.
 * Calls that change something are written to the harness's log, and a few also move the state that
 * the header's queries answer from: a notice can shorten a dying list or count a kill, and a lock
 * call sets the lock. Positions and unlisted alliances are worked out from the index alone, so a
 * test can predict them with no set-up.
 */
#include "FakeTurnServices.h"

#include <algorithm>

#include "FakeLog.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"

namespace MatchHarness
{
namespace
{
void Drop(std::vector<int32_t>& list, int32_t index)
{
    // Every entry equal to the index goes, so a creature listed twice is dropped by one notice. An
    // index that isn't listed changes nothing.
    list.erase(std::remove(list.begin(), list.end(), index), list.end());
}
} // namespace

FakeTurnServices::FakeTurnServices()
{
    TurnServices::Install(this);
}

FakeTurnServices::~FakeTurnServices()
{
    TurnServices::Install(nullptr);
}

void FakeTurnServices::Tell(Notice notice, int32_t argument)
{
    switch (notice)
    {
    case kNotice_EventRenderUpdate:
        // Once per render walk: kept out of the log.
        return;
    // FindDyingSkurl answers the front of this list, so the drop moves it on: with 5 and 2 listed
    // it answers 5, after the notice for 5 it answers 2, and after the one for 2 it answers -1.
    case kNotice_SkurlStartDeath:
        Drop(dyingSkurls, argument);
        break;
    case kNotice_VehicleStartDeath:
        Drop(dyingVehicles, argument);
        break;
    case kNotice_SkurlCountEnemyKill:
        ++enemyKills;
        break;
    // Kills are counted per activation: the count starts again whenever a creature is made the
    // active one.
    case kNotice_SkurlActivateTurnSkurl:
        enemyKills = 0;
        break;
    // The turn and team are read as the notice arrives. Returning here keeps the general line
    // below from logging the notice a second time.
    case kNotice_TallyEvent:
        Record("Turn.TallyEvent(%d, turn %u, team %d)", argument, BaseTurnStats::GetTurnNumber(),
               BaseTurnStats::GetCurrentTeam());
        return;
    default:
        break;
    }
    Record("Turn.%s(%d)", GetNoticeName(notice), argument);
}

void FakeTurnServices::LogStateChange(const char* mainState, const char* subState, float turnClock)
{
    Record("Turn.LogStateChange(%s, %s, %.4f)", mainState, subState, turnClock);
    states.push_back(std::string(mainState) + "/" + subState);
}

void FakeTurnServices::AddSyncLogLine(const char* line)
{
    Record("Turn.SyncLogLine(%s)", line);
}

int32_t FakeTurnServices::GetSkurlAlliance(int32_t creature)
{
    const auto found = alliances.find(creature);
    // Unlisted creatures are grouped in fours: 0 to 3 give alliance 0, and 5 gives 1.
    return found != alliances.end() ? found->second : creature / 4;
}

bool FakeTurnServices::GetSkurlPosition(int32_t creature, float* x, float* y)
{
    // On false the outputs are left as they were. Otherwise creature 3 stands at (30, 1).
    if (creature < 0)
        return false;
    *x = 10.0f * float(creature);
    *y = 1.0f;
    return true;
}

void FakeTurnServices::Say(const char* line)
{
    Record("Turn.Say(%s)", line);
}

bool FakeTurnServices::GetVehiclePosition(int32_t vehicle, float* x, float* y)
{
    // Vehicles stand at x = -100 and below, apart from the creatures at 0 and above: vehicle 2 is
    // at (-102, 2).
    if (vehicle < 0)
        return false;
    *x = -100.0f - float(vehicle);
    *y = 2.0f;
    return true;
}

void FakeTurnServices::SetEquipVariantMarks(bool rank1, bool rank5)
{
    Record("Turn.EquipVariantMarks(%d, %d)", rank1 ? 1 : 0, rank5 ? 1 : 0);
    // The switches are the equipment's own, not a neighbour's: they are set as in the game.
    TurnServices::SetEquipVariantMarks(rank1, rank5);
}

void FakeTurnServices::SetBusVolume(uint32_t bus, float volume)
{
    // The fade sets it every frame: only the cut to silence is logged.
    if (volume == 0.0f)
        Record("Turn.BusVolume(%u, 0)", bus);
    // One value serves every bus: it is the last volume set, whichever bus it was for.
    busVolume = volume;
}

void FakeTurnServices::PlaySound(const char* name)
{
    Record("Turn.PlaySound(%s)", name);
}

XString FakeTurnServices::GetMusicTrack(uint32_t channel)
{
    return XString(channel < 3 ? tracks[channel].c_str() : "");
}

void FakeTurnServices::SetMusic(uint32_t channel, uint32_t layer, const char* group, const char* track, bool start)
{
    Record("Turn.Music(%u, %u, %s, %s, %d)", channel, layer, group, track, start ? 1 : 0);
    // Only layer 0 decides what GetMusicTrack answers. A track set on layer 1 is logged, but the
    // channel keeps its earlier name.
    if (channel < 3 && layer == 0)
        tracks[channel] = track;
}

bool FakeTurnServices::GetThemeValue(const char* key, XString* out)
{
    // A key the test didn't list gives false and leaves out untouched.
    const auto found = theme.find(key);
    if (found == theme.end())
        return false;
    *out = XString(found->second.c_str());
    return true;
}

bool FakeTurnServices::PlayPostEffect(const char* name)
{
    const std::string text(name);
    // The name's last character is its number, so the name must not be empty. With postEffects at
    // 2, a name ending in 2 exists and one ending in 3 doesn't.
    const uint32_t n = uint32_t(text.back() - '0');
    const bool exists = n <= postEffects;
    Record("Turn.PlayPostEffect(%s) -> %d", name, exists ? 1 : 0);
    return exists;
}

void FakeTurnServices::SetTint(const float (&colour)[4], float strength)
{
    Record("Turn.Tint(%.3f, %.3f, %.3f, %.3f, %.3f)", colour[0], colour[1], colour[2], colour[3], strength);
}

void FakeTurnServices::SetVignette(float value)
{
    Record("Turn.Vignette(%.3f)", value);
}

void FakeTurnServices::ShakeCamera(float mx, float my, float fx, float fy, float duration, float fadeOff)
{
    Record("Turn.Shake(%.3f, %.3f, %.3f, %.3f, %.3f, %.3f)", mx, my, fx, fy, duration, fadeOff);
}

void FakeTurnServices::RegisterInputHandler(const char* name, uint32_t id)
{
    Record("Turn.RegisterInputHandler(%s, %u)", name, id);
}

void FakeTurnServices::AttachInputHandler(uint32_t id, uint32_t node)
{
    Record("Turn.AttachInputHandler(%u, %u)", id, node);
}

void FakeTurnServices::DetachInputHandler(uint32_t id, uint32_t node)
{
    Record("Turn.DetachInputHandler(%u, %u)", id, node);
}

void FakeTurnServices::SetNodeUserMask(uint32_t node, uint32_t mask)
{
    Record("Turn.NodeUserMask(%u, 0x%x)", node, mask);
}

void FakeTurnServices::SetNodeEnabled(uint32_t node, bool on)
{
    Record("Turn.NodeEnabled(%u, %d)", node, on ? 1 : 0);
}

void FakeTurnServices::SetTurnInputLock(bool on)
{
    Record("Turn.TurnInputLock(%d)", on ? 1 : 0);
    turnInputLocked = on;
}

void FakeTurnServices::ApplyPlayerBindings(uint32_t player)
{
    Record("Turn.ApplyPlayerBindings(%u)", player);
}
} // namespace MatchHarness
