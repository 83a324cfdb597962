// The course of the whole computer match in one number, and the course its tests recorded: the
// frames from the match's request to the flow's leaving it, and a hash of the snapshot hash at
// each turn's start (the whole game's state, at its frame from the request) and of the match's
// end. The match's tests check a run against the record, and so does its benchmark (which takes
// no checksum every frame), so that no speed work changes a bit of the match.
#pragma once

#include <cstdint>
#include <ostream>

#include "platform/ios/skurls/aimatch/ComputerMatchKit.h"

namespace MatchCourse
{
struct Course
{
    uint32_t frames;
    uint32_t hash;
    bool operator==(const Course&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Course& course)
{
    return out << course.frames << " frames, hash " << course.hash;
}

inline void Mix(uint32_t* hash, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        *hash ^= (value >> (8 * i)) & 0xFFu;
        *hash *= 16777619u;
    }
}

// The course the probe saw; frames 0 when the match did not end.
inline Course Of(const ComputerMatchKit::MatchWatch& probe)
{
    const uint32_t from = probe.requestFrame;
    uint32_t hash = 2166136261u;
    for (const ComputerMatchKit::AtFrame& at : probe.turnHashes)
        Mix(&hash, at.frame - from), Mix(&hash, at.value);
    Mix(&hash, uint32_t(probe.winner));
    Mix(&hash, probe.matchOver ? 1u : 0u);
    for (int32_t won : probe.roundsWon)
        Mix(&hash, uint32_t(won));
    return {probe.endFrame != 0 ? probe.endFrame - from : 0u, hash};
}

// The courses of the shipped options' match, whatever the pool's size: on the tile floor and on
// the random level. The snapshots hold the front end's state too, which the player signed in at
// the title (its slot, its settings, its save) now fills; the frames are the same as before.
// The match is asked for once the front end's menu has settled: asked for earlier, the menu's
// entry marked the match ender ended for good (a result the snapshots hold, the play unchanged)
// before the first turn on the tile floor, and on the random level before or after a turn's
// start as the level's making and the front end's pace fell, so only the hashes moved. Since
// every weapon's and tool's use starts the turn's replay recording (a computer's turn too, which
// is recorded though never replayed), the snapshots hold each turn's recording: the frames are
// the same, the hashes moved again.
constexpr Course kTileFloor = {5685, 2278428251u};
// The random level's match as the kit's own steps start it (its benchmark's).
constexpr Course kRandomLevel = {6874, 4129455253u};
// The random level's match started from the set-up screen's lobby: the loading screen's match
// description (the lobby's scheme and fixed fields, its two computer players of two creatures,
// the logical seed 0 the lobby gives), with health 1 and the placement seed the test's. Each
// cause measured alone: the creatures drowning where they wait for their placement ended the
// match in its first turn (1581 frames); the kit's logical seed gives 9834 frames, hash
// 2936703362; the lobby's least health (50) instead of 1 gives 10938 frames, hash 2233713034.
// Its end is the round's hand-over to the results (which a match of computers started from the
// menus waits out for two minutes), 12 frames before the flow used to leave the match. Its
// snapshots hold each turn's replay recording too (see above): the same frames, a new hash.
constexpr Course kRandomLevelFromTheLobby = {8632, 3534633645u};

inline Course Recorded(ComputerMatchKit::Land land)
{
    return land == ComputerMatchKit::Land::TileFloor ? kTileFloor : kRandomLevel;
}
} // namespace MatchCourse
