/*
 * Forwards the calls of the random-landscape service to the level generator and world system
 * singletons. The port keeps no state and looks the singletons up on each call, so it can be built
 * before main without touching them. Get decides on each call which port answers.
 */
#include "Skurls/Landscape/RLGWorldPort.h"

#include <rapidjson/document.h>

#include "WorldSystem/Random/WS_RandomGenerator.h"
#include "WorldSystem/Driver/WS_System.h"

namespace
{
class ProgramPort final : public RLGWorldPort
{
public:
    uint8_t GetGeneratorState() override { return Generator()->GetState(); }
    XString GetGeneratorTheme() override { return Generator()->GetCurrentTheme(); }
    // Work is waiting when the generator reports itself resolved; ProcessGeneratorRequests then
    // asks it to release against the world scene graph.
    bool HasGeneratorRequests() override { return Generator()->IsResolved(); }
    void ProcessGeneratorRequests() override { Generator()->RequestRelease(&World()->GetWorldSceneGraph()); }
    void RequestTheme(const char* theme) override { Generator()->RequestTheme(theme); }
    void ReleaseThemeResources(const char* theme) override { Generator()->ReleaseThemeResources(theme); }
    void ChooseWorldSeed(uint32_t seed) override { Generator()->ChooseWorldSeed(seed); }
    void RequestGenerate(const RLGGenerationOptions& options) override
    {
        Generator()->RequestGenerate(&World()->GetWorldSceneGraph(), options.buildings, options.worldSize, false);
    }
    // The world runtime has no random-resource loader yet: nothing is ever in progress.
    bool IsLoaderBusy() override { return false; }
    XString GetWorldTheme() override { return World()->GetWorldInfo().GetThemeName(); }
    bool IsWorldFortMode() override { return World()->GetWorldInfo().IsFortMode(); }
    uint32_t CountWorldForts() override
    {
        const WS_WorldInfo& info = World()->GetWorldInfo();
        // Place 0 built and place 1 empty give 1; the result is 0, 1 or 2.
        return (info.IsFortLocationBuilt(0) ? 1u : 0u) + (info.IsFortLocationBuilt(1) ? 1u : 0u);
    }
    void SetWorldCavern(bool cavern) override { World()->GetWorldInfo().SetCavern(cavern, true); }
    void ResetWorld() override { World()->Reset(); }
    void ReadWorld(const rapidjson::Value& world) override { World()->SerialiseIn(world); }

private:
    static WS_RandomGenerator* Generator() { return WS_RandomGenerator::GetInstance(); }
    static WS_System* World() { return WS_System::GetInstance(); }
};

// Made before main, so that it is the first published and every port a test makes stands over it.
ProgramPort s_program;
} // namespace

RLGWorldPort* RLGWorldPort::Get()
{
    // Falls back to the static port when none is published, so the result is never null. A caller
    // should not keep it, as a newer port may take over.
    RLGWorldPort* port = GetPublished();
    return port != nullptr ? port : &s_program;
}
