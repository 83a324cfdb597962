/*
 * Stages a bundle with a small world of coloured tiles, builds match descriptions, reads texels of
 * the main canvas, and takes the staged world through the running program one display frame at a
 * time. Staging has to come before the run, because Load reads the files it wrote. OnDisplayFrame
 * moves from load to bake to start to the per-frame hooks, steered by the flags loadTried, loaded,
 * bakeStarted, started and done. Results are kept in the probe's members, so they outlive the
 * world that TakeDown resets. The resource list, the scene nodes and LoadTexture all form a
 * texture's id as kFirstTexture plus the tile's index and must agree.
 */
#include "platform/ios/skurls/worldkit/WorldProbe.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "HuxScript/Datum.h"
#include "Main/Code/Shared/WorldSystem/Random/RandomThemeData.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Render/EffectsHelper.h"
#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/ES_EntityManager.h"
#include "WorldSystem/Files/WS_ReadWholeFile.h"
#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "XBase/XFile.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/context/IXMetalRenderContext.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/textures/XTextureMap.h"
#include "host/NSBundle.h"
#include "ios/ViewController.h"
#include "metal/MTKView.h"
#include "metal/MTLTexture.h"
#include "platform/ios/skurls/StagingKit.h"

namespace fs = std::filesystem;
using RandomKit::NodeSpec;

namespace WorldKit
{
namespace
{
std::string TextureName(const Tile& tile)
{
    return "probe_" + std::to_string(tile.index) + ".tga";
}

// One collision rectangle over the whole image.
std::string WholeCover()
{
    std::string bytes = {'T', 'C', 'O', '1', 1, 0, 0, 0};
    // The vertical extent is negative because the image hangs down from its top edge at 0, the
    // same y-up sense in which FindCentres takes the top minus half the size.
    const float rect[4] = {0.0f, 0.0f, float(kTextureSize), -float(kTextureSize)};
    bytes.append(reinterpret_cast<const char*>(rect), sizeof rect);
    return bytes;
}

constexpr uint16_t kTriggerType = 2016;

// The event system is written beside "World", not inside it, because FinishWorldFromDocument looks
// it up at the document's root. An empty mission.eventSystem leaves the member out altogether.
std::string WorldDocument(const std::vector<Tile>& tiles, const Mission& mission)
{
    std::vector<NodeSpec> nodes;
    for (const Tile& tile : tiles)
    {
        NodeSpec node(2005, tile.index, 0, RandomKit::Full(RandomKit::kTextureKind, uint16_t(kFirstTexture + tile.index)),
                      tile.x, tile.y);
        node.tier = tile.tier;
        nodes.push_back(node);
    }
    for (const TriggerNode& trigger : mission.triggers)
    {
        NodeSpec node(kTriggerType, trigger.index, 0, 0, trigger.x, trigger.y, 32.0f, 32.0f);
        node.member = "\"m_Messages\": {\"m_ESID\": " + std::to_string(trigger.eventId) + "}";
        nodes.push_back(node);
    }
    const std::string graph = RandomKit::SceneDocument(nodes);
    const std::string script = mission.eventSystem.empty() ? "" : ", \"EventSystem\": " + mission.eventSystem;
    // SceneDocument's outer braces are cut off so that its members join the "World" object: {"a":
    // 1} becomes "a": 1. This needs the braces to be the very first and last characters of the
    // text.
    return "{\"application\": {\"version\": 1.0}, \"Master\": {\"Version\": 1}, \"World\": {"
           "\"system\": {\"m_bShowGrid\": false, \"m_bShowBakeableOnly\": false, \"m_GridUnit\": 64}, "
           "\"WS_WorldInfo\": {\"m_WorldName\": \"LandBakeProbe\", \"m_ThemeName\": \"china\"}, " +
           graph.substr(1, graph.size() - 2) + "}" + script + "}";
}
} // namespace

// An 18-byte header followed by one colour repeated for every pixel. LoadTexture compares the
// header of the file it reads with this one, so a change of layout here must be matched by its
// texel loop.
std::string Tga(const uint8_t rgba[4])
{
    std::string bytes(18, '\0');
    // Type 2 is uncompressed true colour. Width and height follow as 16-bit values, low byte
    // first.
    bytes[2] = 2;
    bytes[12] = char(kTextureSize & 0xFF);
    bytes[13] = char(kTextureSize >> 8);
    bytes[14] = char(kTextureSize & 0xFF);
    bytes[15] = char(kTextureSize >> 8);
    bytes[16] = 32;
    // 8 alpha bits (the low 0x08) and rows stored from the top (0x20).
    bytes[17] = 0x28;
    // TGA stores blue, green, red, alpha: {200, 60, 40, 255} is written as 40, 60, 200, 255.
    for (uint32_t i = 0; i < kTextureSize * kTextureSize; ++i)
        bytes += {char(rgba[2]), char(rgba[1]), char(rgba[0]), char(rgba[3])};
    return bytes;
}

// The test's own files are written first and the shipped ones linked in around them, so the
// bundle's folders are real directories wherever something of the test's must stand in place of a
// shipped entry.
void StageBundle(const fs::path& bundle, const std::vector<Tile>& tiles, const Mission& mission)
{
    using namespace StagingKit;
    const fs::path shipped = host::NSBundle::mainBundle().bundlePath();
    const fs::path ui = bundle / "uidata";
    // The shipped list is copied and extended rather than replaced, so the program still finds its
    // own resources as well as the tiles.
    std::string list = ReadText(shipped / "uidata/system/reslist.txt");
    list += "\n[DIR] themes/landbakeprobe/textures/\n";
    for (const Tile& tile : tiles)
    {
        list += "[TEXTURE] " + std::to_string(kFirstTexture + tile.index) + " \"" + TextureName(tile) + "\"\n";
        Write(ui / "themes/landbakeprobe/textures" / TextureName(tile), Tga(tile.colour));
        // The first seven characters of "probe_3.tga" are "probe_3", which gives the collision
        // file its texture's stem for one-digit indexes.
        Write(ui / "themes/landbakeprobe/textures/collision" / (TextureName(tile).substr(0, 7) + ".tco"),
              WholeCover());
    }
    Write(ui / "system/reslist.txt", list);
    Write(ui / "worlds/LandBakeProbe.wld", WorldDocument(tiles, mission));
    for (const char* folder : {"system", "themes", "worlds"})
        LinkEntries(shipped / "uidata" / folder, ui / folder);
    // Linked last: system, themes and worlds already exist here as real folders with the staged
    // files in them.
    LinkEntries(shipped / "uidata", ui);
    // A folder the test staged files of its own in keeps them, the rest linked beside them.
    for (const char* entry : {"CommonData", "DataIOS"})
        if (fs::is_directory(fs::symlink_status(bundle / entry)))
            LinkEntries(shipped / entry, bundle / entry);
        else
            fs::create_directory_symlink(fs::canonical(shipped / entry), bundle / entry);
    // The link's target is made absolute, so it resolves wherever the bundle lies. Creating it
    // throws if the bundle already has a Default.cfg, so a bundle is staged once.
    fs::create_symlink(fs::canonical(shipped / "Default.cfg"), bundle / "Default.cfg");
}

// The order matters: the run-time graph is filled from the world graph before that is cleared, and
// it registers with the event system only after the events have been read. Afterwards the world
// graph holds no nodes, so anything wanted from them, such as FindCentres' positions, has to be
// taken earlier.
void FinishWorldFromDocument(const rapidjson::Value& document)
{
    WS_System* world = WS_System::GetInstance();
    WS_SceneGraph& graph = world->GetWorldSceneGraph();
    if (WS_RunTimeSceneGraph* runtime = world->GetRunTimeSceneGraph())
        runtime->ED_InitFromSceneGraph(&graph);
    static const rapidjson::Value none;
    ES_System::GetInstance()->SerialiseIn(WSJson::get(document, "EventSystem", none));
    if (WS_RunTimeSceneGraph* runtime = world->GetRunTimeSceneGraph())
        runtime->RegisterToEventSystem();
    // The world graph's nodes leave the entity map only through the event system's own clear.
    ES_EntityManager::SetActive(false);
    graph.Clear();
    ES_EntityManager::SetActive(true);
}

// S_OK means that the match was asked for, not that it has begun. The request is made only when
// the level loaded and a GameState exists.
HRESULT RequestMatch(const std::string& levelText, const std::function<void()>& edit)
{
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    HuxPtr<HuxScript::Datum> description =
        HuxScript::Datum::Load("world probe level", levelText.data(), levelText.data() + levelText.size());
    const HRESULT loaded = description ? MatchSpec::LoadFromDatum(description) : E_FAIL;
    // Runs after the load, so its settings win over the level's, and before Validate, so they are
    // validated too. It runs even when the load failed.
    if (edit)
        edit();
    MatchSpec::Validate();
    MatchSpec::EndEdit();
    // Checked only after EndEdit, so that a failed load does not leave the edit open.
    if (FAILED(loaded))
        return loaded;
    GameState* state = GameState::Get();
    if (state == nullptr)
        return E_FAIL;
    state->Request(kGameState_InMatch);
    return S_OK;
}

// Eight tiles on tier 2, their x stepping by 128 from -512 to 384 at one height. The indexes run
// from 1 to 8, within the one digit StageBundle's collision names take.
std::vector<Tile> Floor()
{
    std::vector<Tile> tiles;
    for (uint16_t i = 0; i < 8; ++i)
        tiles.push_back({uint16_t(i + 1), 2, -512.0f + 128.0f * float(i), -256.0f, {70, 90, 70, 255}});
    return tiles;
}

HRESULT RequestQuickMatch(const std::vector<std::pair<float, float>>& at)
{
    return RequestMatch(LevelText(at), [] {
        MatchSpec::SetNumCratesPerTurn(0);
        MatchSpec::SetHotSeatTimeSecs(0);
    });
}

// Each position becomes a team of one skurl in an alliance of its own: two positions give teams 0
// and 1, and alliance 1 lists only team 1. A matchType of 0 writes no Type entry, leaving the type
// unset in the text.
std::string LevelText(const std::vector<std::pair<float, float>>& at, uint32_t matchType)
{
    std::string teams, alliances;
    for (size_t t = 0; t < at.size(); ++t)
    {
        const std::string index = std::to_string(t);
        teams += "[" + index + "] = MatchTeam { Skurls = List { Count = Size { Value = 1; } [0] = MatchTeamSkurl { "
                 "PlacementMode = eSkurlPlacementMode { Value = 0; } Position = XVector2f { Value = { X = " +
                 std::to_string(at[t].first) + "; Y = " + std::to_string(at[t].second) + "; } } } } } ";
        alliances += "[" + index + "] = MatchAlliance { Teams = List { Count = Size { Value = 1; } [0] = uint32 { Value = " +
                     index + "; } } } ";
    }
    const std::string count = std::to_string(at.size());
    const std::string type = matchType != 0 ? "Type = eMatchType { Value = " + std::to_string(matchType) + "; } " : "";
    return "g_Ms = MatchSpec { m_Match = Match { " + type + "Teams = List { Count = Size { Value = " + count + "; } " +
           teams + "} Alliances = List { Count = Size { Value = " + count + "; } " + alliances + "} } }";
}

// Null when any link from the render context to the Metal texture is absent, including a texture
// object with no Metal texture behind it. The caller borrows the pointer.
const HMetalTexture* Canvas()
{
    IXMetalRenderContext* context = XMetalRenderManager::GetInstance()->GetRenderContext();
    XTextureMap* map = context != nullptr ? context->FindRenderTexture("DRS_MainColour") : nullptr;
    const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
    const auto* texture = image != nullptr ? static_cast<const HMetalTexture*>(image->m_texture) : nullptr;
    return texture != nullptr && texture->GetMTLTexture() ? texture : nullptr;
}

// Four bytes, or an empty vector when there is no canvas, so callers can tell a missing canvas
// from a black texel by the size.
std::vector<uint8_t> CanvasTexel(uint32_t x, uint32_t y)
{
    // Drawing still under way on the device would otherwise be missed by the read.
    HMetalDevice::GetInstance()->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs);
    const HMetalTexture* canvas = Canvas();
    if (canvas == nullptr)
        return {};
    std::vector<uint8_t> rgba(4, 0);
    canvas->GetBytes(rgba.data(), 4, {x, y, 1, 1}, 0);
    return rgba;
}
} // namespace WorldKit

WorldProbe::WorldProbe(std::vector<WorldKit::Tile> tilesToPlace, uint32_t limit, bool signInFirst)
    : tiles(std::move(tilesToPlace)), frameLimit(limit), signIn(signInFirst)
{
}

// Defined where WSJsonDocument is a complete type, which deleting m_document through its
// unique_ptr requires.
WorldProbe::~WorldProbe() = default;

void WorldProbe::OnDisplayFrame()
{
    ++frames;
    if (signIn)
        press.Frame();
    // Read once, on the first frame; without a view or a device, backend keeps its initial value.
    if (frames == 1)
        if (ViewController* controller = ViewController::GetPublished(); controller != nullptr)
            if (host::MTKView* view = controller->GetMetalView(); view != nullptr && view->device())
                backend = view->device()->GetBackendKind();
    // Tried once only: loadTried is set before Load, so a failed load is not repeated, and with
    // loaded still false every later frame ends at the check below.
    if (frames >= kLoadFrame && !loadTried && FrontEndReady())
    {
        loadTried = true;
        Load();
    }
    if (!loaded || done)
        return;
    // The effects helper updates and renders the world in every frame of the program.
    WS_System* world = WS_System::GetInstance();
    // The helper steps the world by each frame's delta: its clock grows, never jumps back.
    timeGrows = timeGrows && world->GetAccumulatedTime() >= lastWorldTime;
    lastWorldTime = world->GetAccumulatedTime();
    lastDelta = std::max(lastDelta, world->GetLastFrameTime());
    WS_Baker* baker = world->GetBaker();
    if (!bakeStarted && baker->IsBakePassReady())
    {
        bakeStarted = true;
        // The callbacks only record, and the world is started by the check further down, outside
        // the baker's call. A progress of 0 is ignored, so 0.5, 1, 0 leaves 1. Each completion is
        // appended, so a second one would show. Both capture this, so the probe must outlive the
        // bake.
        bakeAccepted = baker->StartBaking(
            nullptr, [this](float p, bool, bool) { progress = p != 0.0f ? p : progress; },
            [this](bool success) { completions.push_back(success); });
        bakeStartFrame = frames;
    }
    // OnStartedFrame first runs on the frame after the start: with OnWorldStarted on frame 200, it
    // begins on 201.
    if (started)
        OnStartedFrame();
    else if (!completions.empty())
    {
        world->StartWorld();
        started = true;
        startFrame = frames;
        // Before both hooks: OnWorldStarted may aim cameras by the centres, and a hook that clears
        // the world graph would leave no nodes to measure.
        FindCentres();
        if (m_document != nullptr)
            OnWorldDocument(m_document->GetRoot());
        // The document is freed here, so OnWorldDocument must not keep references into it.
        m_document.reset();
        OnWorldStarted();
    }
    // With a limit of 1200 the world is taken down on frame 1199, while the program is still
    // running. The test of done avoids a second take-down when OnStartedFrame has just called
    // Finish.
    if (frames + 1 == frameLimit && !done)
        TakeDown();
}

bool WorldProbe::FrontEndReady() const
{
    GameFlow* flow = GameFlow::GetInstance();
    // The name is checked for null before strcmp reads it. The effects helper must exist because
    // it is what updates and draws the world once loaded.
    return (!signIn || press.SignedIn()) && flow != nullptr && flow->GetStep().name != nullptr &&
           std::strcmp(flow->GetStep().name, "WaitForRequest") == 0 && EffectsHelper::GetInstance() != nullptr;
}

// Any early return leaves loaded false. The textures come before the scene, so that the nodes find
// them ready when SerialiseIn reads them; texturesLoaded counts the successes and a failure does
// not stop the load.
void WorldProbe::Load()
{
    WS_System* world = WS_System::GetInstance();
    if (world == nullptr || !world->IsInitialised() || world->GetBaker() == nullptr)
        return;
    world->Reset();
    for (const WorldKit::Tile& tile : tiles)
        texturesLoaded += LoadTexture(tile) ? 1u : 0u;
    uint32_t length = 0;
    const std::unique_ptr<uint8_t[]> bytes(WS_ReadWholeFile(WorldKit::kWorldPath, length));
    auto document = std::make_unique<WSJsonDocument>();
    if (bytes == nullptr || !document->Parse(bytes.get(), length))
        return;
    static const rapidjson::Value none;
    read = world->SerialiseIn(WSJson::get(document->GetRoot(), "World", none));
    // Kept until the world starts, as the loading screen keeps it for its completion step.
    m_document = std::move(document);
    loaded = read;
}

// The texture as the world's nodes will take it: the program's load callback runs (it opens the
// file); its image decoder is not built yet (it gives no image), so the file read here stands in
// for it, as the start-up's decoded texture would.
bool WorldProbe::LoadTexture(const WorldKit::Tile& tile) const
{
    using WorldKit::kTextureSize;
    WSRM_Texture* texture =
        WSRM_System::GetInstance()->GetTexture(XID(RandomKit::kTextureKind, uint16_t(WorldKit::kFirstTexture + tile.index)));
    if (texture == nullptr || texture->Acquire() == nullptr)
        return false;
    // A texture that already has its handle needs nothing more and counts as loaded.
    if (texture->GetAPIHandle() != nullptr)
        return true;
    XFile file;
    std::string bytes(18 + kTextureSize * kTextureSize * 4, '\0');
    uint32_t got = 0;
    // Only the 18 header bytes are compared, not the colour: they confirm the size and the pixel
    // order that the loop below relies on. A short read fails as well.
    if (FAILED(file.Open(texture->GetFileName(), kXStorage_Read)) ||
        FAILED(file.Read(bytes.data(), uint32_t(bytes.size()), &got)) || got != bytes.size() ||
        bytes.compare(0, 18, WorldKit::Tga(tile.colour), 0, 18) != 0)
        return false;
    std::vector<uint8_t> texels;
    // Skips the header and swaps blue and red, turning the file's 40, 60, 200, 255 into 200, 60,
    // 40, 255.
    for (size_t i = 18; i < bytes.size(); i += 4)
        texels.insert(texels.end(), {uint8_t(bytes[i + 2]), uint8_t(bytes[i + 1]), uint8_t(bytes[i]), uint8_t(bytes[i + 3])});
    TextureDesc desc;
    desc.pixelFormat = 29; // RGBA8
    desc.width = desc.height = kTextureSize;
    HMetalTexture* made = HMetalDevice::GetInstance()->CreateTexture(nullptr, desc);
    if (made == nullptr)
        return false;
    made->ReplaceBytes({0, 0, kTextureSize, kTextureSize}, 0, texels.data(), kTextureSize * 4);
    // Given back by the program's release callback when the world lets the texture go.
    texture->SetAPIHandle(made);
    texture->SetSize(kTextureSize, kTextureSize);
    return true;
}

// Fills centres and centresWorld in the order of tiles, so entry i belongs to tile i. It stops at
// the first missing node, leaving fewer entries than tiles, which users of the lists can check by
// size.
void WorldProbe::FindCentres()
{
    WS_SceneGraph& graph = WS_System::GetInstance()->GetWorldSceneGraph();
    for (const WorldKit::Tile& tile : tiles)
    {
        const WS_SGNodeBase* node = graph.GetNode(tile.index);
        if (node == nullptr)
            return;
        const XMatrix4f& m = node->GetGlobalMatrix();
        const float u = node->GetBounds().left + WorldKit::kTextureSize / 2.0f;
        const float v = node->GetBounds().top - WorldKit::kTextureSize / 2.0f;
        // Row-vector convention: the matrix's fourth row holds the translation.
        const float x = u * m.m[0][0] + v * m.m[1][0] + m.m[3][0];
        const float y = u * m.m[0][1] + v * m.m[1][1] + m.m[3][1];
        // Shifts world coordinates to the unsigned ones the land info is read with: (-2048, -1024)
        // becomes (2048, 1024). A centre must not lie below -4096 in x or -2048 in y, as a
        // negative float has no defined unsigned value.
        centres.push_back({uint32_t(x + 4096.0f), uint32_t(y + 2048.0f)});
        centresWorld.push_back({x, y});
    }
}

// Lets a probe end its world before the frame limit; once done is set, later frames return before
// they touch the world.
void WorldProbe::Finish()
{
    TakeDown();
    done = true;
}

void WorldProbe::TakeDown()
{
    // The hook runs while the world still exists, so a probe can put back what it changed.
    OnTakeDown();
    if (WS_Baker* baker = WS_System::GetInstance()->GetBaker())
    {
        // Land info and the solid count are read before Reset. Clearing first keeps one entry per
        // centre if this runs again.
        landInfo.clear();
        for (const auto& [x, y] : centres)
            landInfo.push_back(baker->GetLandInfo().Get(x, y));
        solidCount = WS_System::GetInstance()->GetCollisionManager()->GetSolidPixelCount();
    }
    // Frames already submitted may still use the world's textures, so the device is waited for
    // before Reset lets them go.
    HMetalDevice::GetInstance()->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs);
    WS_System::GetInstance()->Reset();
    tornDown = true;
}
