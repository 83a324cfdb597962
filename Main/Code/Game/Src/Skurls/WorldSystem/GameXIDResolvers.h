// GameXIDResolvers: the game's resolvers of identified objects, which let scripts and UI
// fields find the game's own objects (creatures, teams, gadgets) by their ids. The
// application's start-up registers them once. Until the resolver table is built none is
// registered, but the registration is still counted once.
#pragma once

class GameXIDResolvers
{
public:
    // Once; later calls do nothing. Answers whether this call registered them.
    static bool Register();
    static bool IsRegistered();
};
