// What the poser's tests share: the match harness (task manager, fake sounds, game variables),
// the bundle's "scripts:" over its own data, and a bundle of curve-clip meshes loaded into the
// graphical resource manager: "SkurlReduced" with every clip the poser names (the landing ends
// on frame 15, the recovery and skid on 30, the surrender on 120), the thought bubble, a
// gravestone with its "Go" clip, the surrender flag, a gadget with its phase clips, two hats
// and the plunger. Recorders take every clip play, effect, speech line and one-shot sound. A
// content catalogue holds the cosmetic items a test stocks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../../Catalogue/CatalogueKit.h"
#include "../../Match/Harness/MatchHarness.h"
#include "../../Schemes/SchemeTestKit.h"
#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/SkurlSpeechMan.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Profile/ResourceGroups.h"
#include "Skurls/Render/EffectsMan.h"
#include "XRender/scenescript/SceneScript.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace PoserTest
{
struct ClipCall
{
    XMeshInstance* mesh;
    int32_t clip;
    float time; // -1: a weight alone
    float weight;
};

struct EffectCall
{
    std::string what;
    int32_t handle;
};

class FakeEffects : public EffectsMan
{
public:
    FakeEffects() : EffectsMan(GetStaticClass()) {}
    std::vector<EffectCall> calls;
    int32_t next = 0;

protected:
    int32_t DoCreateEffect(const char* name, int32_t, const float*) override;
    void DoStartEffectAt(int32_t handle, const XVector2f&, uint32_t) override;
    void DoStopEffect(int32_t handle, uint32_t) override;
    void DoReleaseEffectDelayed(int32_t handle) override;
    void DoSpawnTransientEffect3D(const char* name, int32_t, const XVector3f&, const float*) override;
};

class FakeSpeech : public SkurlSpeechMan
{
public:
    FakeSpeech() : SkurlSpeechMan(GetStaticClass()) {}
    void Say(int32_t speaker, int32_t kind, int32_t) override { lines.push_back({speaker, kind}); }
    std::vector<std::pair<int32_t, int32_t>> lines;
};

// Creatures 0..7 play for team 0, 8..15 for team 1.
class TwoTeams : public TeamLogic
{
public:
    int32_t FindTeamOfSkurl(uint32_t creature) override { return creature < 8 ? 0 : creature < 16 ? 1 : -1; }
};

struct MeshSpec
{
    const char* name;
    std::vector<std::pair<const char*, float>> clips;
};

class Poser : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A poser made by class id under the harness's root, set up as creature index.
    HuxPtr<SkurlPoser> Make(int32_t index = 3);
    // One frame: game time, the poser's logic update, the render walk.
    void Step(SkurlPoser* poser, int frames = 1);
    // Clip calls on a mesh since the last Clear, for one clip.
    std::vector<ClipCall> CallsOf(XMeshInstance* mesh, int32_t clip) const;
    void ClearCalls();
    int32_t Clip(SkurlPoser* poser, const char* name) const { return poser->FindClipIndex(name); }

    std::unique_ptr<MatchHarness::Harness> harness;
    std::unique_ptr<SchemeTestKit::ScriptsMount> scripts;
    XGraphicalResourceManager* manager = nullptr;
    HuxPtr<SceneScript> script;
    HuxPtr<FakeEffects> effects;
    HuxPtr<FakeSpeech> speech;
    // A task like the team logic it stands for, so made on the heap and let go of by count.
    HuxPtr<TwoTeams> teamsHeld{new TwoTeams};
    TwoTeams& teams{*teamsHeld};
    // the creature's logic inputs
    float position[2] = {100.0f, 50.0f};
    float direction[2] = {1.0f, 0.0f};
    bool facingRight = true;
    bool visible = true;
    bool active = false;
    bool supported = true;
    float renderTime = 0.0f;
    // The catalogue the poser takes its items from: the test's own attachments and stones.
    HuxPtr<ResourceGroupMan> groups;
    void Stock(const std::vector<CatalogueKit::Attachment>& attachments);
    void StockGravestone(const char* id, const char* resource);
};

// The clip calls recorded, and the one-shot sounds.
std::vector<ClipCall>& Calls();
std::vector<std::string> OneShots();
// A task's snapshot, as a peer would receive it.
std::vector<uint8_t> Saved(TaskObject* task);
// The meshes of the fixture bundle.
std::vector<MeshSpec> FixtureMeshes();
} // namespace PoserTest
