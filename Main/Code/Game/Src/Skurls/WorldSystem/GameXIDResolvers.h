// GameXIDResolvers: the game's resolvers of identified objects, which let mission scripts and UI
// fields find the game's own objects (creatures, missions, players, leaderboard entries, news
// items, rank tiers, forts) by their ids. The application's start-up registers them once, after
// the type registry exists. The resolvers keep no state: they read the managers when called, so
// an id resolves only while the manager holding its object exists, and answer null for a wrong
// type, index 0, an index past the end of its list or a missing manager. Main thread only.
#pragma once

class XID_TypeIDSystem;

class GameXIDResolvers
{
public:
    // Attaches the resolvers to the registry, once per process; later calls do nothing. Answers
    // whether this call registered them (false also when no registry can be built).
    static bool Register();
    static bool IsRegistered();
    // The attaching itself, into the given registry: the game types' resolvers set by number.
    static void Install(XID_TypeIDSystem& registry);
};
