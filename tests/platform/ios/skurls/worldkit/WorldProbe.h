// A world of the data tree loaded in the running program as the loading screen will load it: the
// world system reset, the world document's "World" member read, the scene graph baked in the
// frames, the world started. The world system's frame calls are made by the probe (the game does
// not make them yet). The data tree is the program's own with a few textures of one colour each
// and a world placing them, staged in a folder the run mounts as its bundle. A program's test
// derives its probe from WorldProbe and looks at the started world in its own frames.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/fwd.h>

#include "XBase/HuxTypes.h"
#include "host/DisplayLink.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "metal/MTLDevice.h"

class HMetalTexture;
class WSJsonDocument;

namespace WorldKit
{
// Texture indices after the shipped theme's textures.
constexpr uint16_t kFirstTexture = 101;
// Every tile's texture is this many texels square; the world shows a texel as a unit.
constexpr uint32_t kTextureSize = 128;
constexpr const char* kWorldPath = "uidata:worlds/LandBakeProbe.wld";

// One texture node of the world: its scene node index, its tier (1 background, 2 middle, 3
// front), where it is placed and its colour.
struct Tile
{
    uint16_t index;
    int tier;
    float x, y;
    uint8_t colour[4];
};

// A trigger node of a mission's world: its scene node index, the event id it is stored with and
// where it is placed.
struct TriggerNode
{
    uint16_t index;
    uint32_t eventId;
    float x, y;
};

// What a mission adds to the world document: its trigger nodes and its "EventSystem" member (the
// member's JSON value; none when empty).
struct Mission
{
    std::vector<TriggerNode> triggers;
    std::string eventSystem;
};

// Eight middle-land tiles side by side from x -512, their bottom at -256, of a grey green no HUD
// colour is near: a floor whose top is kFloorTop.
std::vector<Tile> Floor();
constexpr float kFloorTop = -256.0f + float(kTextureSize);

// An uncompressed 32-bit image, top row first, every texel the colour.
std::string Tga(const uint8_t rgba[4]);

// The program's bundle in the folder, with the tiles' textures listed after the theme's own and
// a world placing the tiles (and the mission's nodes and script, when given). Files the test
// staged below "CommonData" or "DataIOS" beforehand stay, the shipped entries linked beside them.
void StageBundle(const std::filesystem::path& bundle, const std::vector<Tile>& tiles, const Mission& mission = {});

// What the loading screen does once a world document's bake is done: the run-time graph set up
// from the world graph, the mission script read from the document's "EventSystem" member, the
// run-time triggers registered with the event system, and the world graph cleared with the event
// system's entity map switched off.
void FinishWorldFromDocument(const rapidjson::Value& document);

// The match description read from the level text, as the automatic start loads a level, and the
// match requested; the description's load result (S_OK, or the failure, nothing requested). The
// edit, when given, writes more of the description inside the same editing bracket.
HRESULT RequestMatch(const std::string& levelText, const std::function<void()>& edit = {});

// A level of one team a creature at each point, each team in an alliance of its own; the match
// of the type given.
std::string LevelText(const std::vector<std::pair<float, float>>& at, uint32_t matchType = 0);
// That level's match requested with every turn starting at once (no crate falls first, nobody
// waits to hand the phone over), so a run stays short; the description's load result.
HRESULT RequestQuickMatch(const std::vector<std::pair<float, float>>& at);

// The main canvas ("DRS_MainColour") and the RGBA of its texel at (x, y), after the device has
// finished; empty when there is no canvas.
const HMetalTexture* Canvas();
std::vector<uint8_t> CanvasTexel(uint32_t x, uint32_t y);
} // namespace WorldKit

// Runs before the Metal view in every display frame: loads the world once the start-up is done,
// makes the world system's frame calls, starts the bake when its pass is ready and the world when
// the bake is done; then hands each frame to the derived probe until it calls Finish.
class WorldProbe : public host::FrameSource
{
public:
    static constexpr uint32_t kLoadFrame = 20;

    // The run's last frame: the world is taken down there if the probe has not finished by then.
    // With signIn the world waits until start was pressed on the title and a player signed in.
    WorldProbe(std::vector<WorldKit::Tile> tiles, uint32_t frameLimit, bool signIn = false);
    ~WorldProbe() override;

    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override;

    // The game flow waits in the front end: its set-up resets the world, and the effects helper
    // that steps it is one of the game services; the player is signed in when the run asks it.
    bool FrontEndReady() const;

    const std::vector<WorldKit::Tile> tiles;
    const uint32_t frameLimit;
    const bool signIn;
    // Start pressed on the title when the run signs a player in (a touch unless the probe gives
    // it a pad).
    TitlePressKit::StartPress press;
    uint32_t frames = 0;
    host::MTLBackendKind backend = host::MTLBackendKind::None;
    uint32_t texturesLoaded = 0;
    bool loadTried = false, read = false, loaded = false, bakeStarted = false, bakeAccepted = false;
    bool started = false, done = false, tornDown = false;
    uint32_t bakeStartFrame = 0, startFrame = 0;
    float progress = 0.0f;
    std::vector<bool> completions;
    // The world's clock grows frame by frame, never jumps back; the largest frame delta.
    bool timeGrows = true;
    float lastWorldTime = 0.0f;
    float lastDelta = 0.0f;
    // The tiles' centres: land pixels and world positions, in the tiles' order.
    std::vector<std::pair<uint32_t, uint32_t>> centres;
    std::vector<std::pair<float, float>> centresWorld;
    // Read as the world goes: the land info at each centre and the collision's solid pixels.
    std::vector<uint8_t> landInfo;
    uint32_t solidCount = 0;

protected:
    // Once, in the frame the world started, before OnWorldStarted: the parsed world document,
    // freed after it (the loading screen's completion step reads the world's script there).
    virtual void OnWorldDocument(const rapidjson::Value& document) { (void)document; }
    // Once, in the frame the world started.
    virtual void OnWorldStarted() {}
    // Every later frame until Finish.
    virtual void OnStartedFrame() {}
    // Just before the world goes: what the probe changed is put back.
    virtual void OnTakeDown() {}
    // Once the front end is ready: the world system reset and the staged world read into it,
    // `loaded` set when it was. A probe whose world comes another way (a generated level) sets
    // `loaded` itself once its world graph is complete; the bake follows.
    virtual void Load();
    // The world taken down and the probe done.
    void Finish();

private:
    bool LoadTexture(const WorldKit::Tile& tile) const;
    void FindCentres();
    void TakeDown();

    std::unique_ptr<WSJsonDocument> m_document;
};
