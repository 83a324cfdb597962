// RLGWorldPort: the level generator thread and the world runtime as the random-landscape service
// and the level themes drive them: the generator's state, theme and requests, the runtime's
// loader, theme name, fort and cavern switches, and the reading of a world document. The
// program's port speaks to the world system's singletons; a port a test makes stands in for it
// while it lives (the newest is current). Main thread.
#pragma once

#include <cstdint>

#include <rapidjson/fwd.h>

#include "XBase/HuxPublished.h"
#include "XBase/XString.h"

// What the level generator is told to generate with: the buildings switch, then the world size.
struct RLGGenerationOptions
{
    uint8_t buildings = 1;
    int32_t worldSize = 2;
};
static_assert(sizeof(RLGGenerationOptions) == 8, "the generator takes an 8-byte option record");

class RLGWorldPort : public HuxPublished<RLGWorldPort>
{
public:
    virtual ~RLGWorldPort() = default;

    // The port in use: the newest live one, else the program's.
    static RLGWorldPort* Get();

    // ---- the level generator ----
    virtual uint8_t GetGeneratorState() = 0;
    // The theme whose random pieces the generator holds.
    virtual XString GetGeneratorTheme() = 0;
    // Work the generator must do before it takes another request (a generated level to release).
    virtual bool HasGeneratorRequests() = 0;
    // That work, on the world scene graph.
    virtual void ProcessGeneratorRequests() = 0;
    virtual void RequestTheme(const char* theme) = 0;
    virtual void ReleaseThemeResources(const char* theme) = 0;
    // All bits set: a fresh seed.
    virtual void ChooseWorldSeed(uint32_t seed) = 0;
    virtual void RequestGenerate(const RLGGenerationOptions& options) = 0;

    // ---- the world runtime ----
    // The random-resource loader has work in progress or pending.
    virtual bool IsLoaderBusy() = 0;
    virtual XString GetWorldTheme() = 0;
    virtual bool IsWorldFortMode() = 0;
    // How many of the world's two fort places hold a built fort.
    virtual uint32_t CountWorldForts() = 0;
    // The world's cavern flag, marked as given by the generator.
    virtual void SetWorldCavern(bool cavern) = 0;
    virtual void ResetWorld() = 0;
    // A world document (a world file's "World" member; null when it had none).
    virtual void ReadWorld(const rapidjson::Value& world) = 0;
};
