/*
 * Runs a world bake as a queue of GPU jobs, or loads the same kind of result from a stream.
 * StartBaking fills the queue; ProcessBakeJobs then finishes the job drawn earlier and begins the
 * next. Finishing reads the pass target into one bake image, which becomes the land-info map with
 * its collision plane, or one layer's tiles, kept here or written to the output. EndBakingProcess
 * runs once the queue is empty. ReadBakedWorld fills the tile sets and the map from the stream and
 * derives the plane from the map. UpdateBakePassState must have brought the process-wide pass
 * state to 3 before a bake can start.
 */
#include "WorldSystem/Bake/WS_Baker.h"

#include <cstring>

#include "WorldSystem/Bake/WS_BakeStream.h"
#include "WorldSystem/Bake/WS_SceneBakePass.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"
#include "WorldSystem/Nodes/WS_SGNodeTexture.h"
#include "WorldSystem/SceneGraph/WS_SceneGraph.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "WorldSystem/Buildings/WS_BuildingManager.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Destruction/WS_DestructionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Landscape/LandLayerGeometry.h"
#include "XBase/IXStream.h"
#include "XCtr/HuxArray.h"

namespace
{
// The bake pass's set-up is the process's: 0 not set up, 2 waiting for its target, 3 ready.
int32_t g_bakePassState = 0;
// Bakes between their start and their end: the texture nodes draw bake records meanwhile.
int32_t g_bakesRunning = 0;

// Handed to the texture nodes as a plain function pointer, so it can only look at process-wide
// state. A count rather than a flag keeps it true while a second baker is still running.
bool AnyBakeRunning()
{
    return g_bakesRunning > 0;
}

// In these run modes KeepAlive stays silent and a game bake leaves the layer geometry unbuilt.
bool IsEditorMode(int32_t runMode)
{
    return runMode == 1 || runMode == 2 || runMode == 4;
}

// World (0, 0) lies at the middle of the map, so world coordinates may be negative while map
// columns and rows start at 0.
constexpr int32_t kMapOriginX = int32_t(LandInfoMap::kWidth / 2);
constexpr int32_t kMapOriginY = int32_t(LandInfoMap::kHeight / 2);
} // namespace

WS_Baker::WS_Baker(WS_System* owner) : m_pOwner(owner), m_pass(new WS_SceneBakePass)
{
    WS_SGNodeTexture::SetBakingQuery(&AnyBakeRunning);
    for (int32_t layer = 1; layer <= 3; ++layer)
        TileSetOf(layer);
}

// A baker destroyed in mid-bake takes itself out of the running count here, since EndBakingProcess
// will not run for it; otherwise AnyBakeRunning would stay true for the rest of the process.
WS_Baker::~WS_Baker()
{
    if (m_baking != 0)
        --g_bakesRunning;
    if (m_pBakeImage != nullptr)
        m_pBakeImage->Release();
}

WS_System& WS_Baker::World() const
{
    return m_pOwner != nullptr ? *m_pOwner : *WS_System::GetInstance();
}

// Takes ownership; a null pass brings back the scene bake pass. The state falls to 0 for every
// baker in the process, so no bake starts or advances until UpdateBakePassState has reached 3
// again.
void WS_Baker::SetBakePass(std::unique_ptr<WS_BakePass> pass)
{
    m_pass = pass ? std::move(pass) : std::unique_ptr<WS_BakePass>(new WS_SceneBakePass);
    g_bakePassState = 0;
}

int32_t WS_Baker::GetBakePassState()
{
    return g_bakePassState;
}

bool WS_Baker::IsBakePassReady() const
{
    return g_bakePassState == 3;
}

// Takes one set-up step a call and stops asking the pass once it is ready, so it can be called
// every update.
void WS_Baker::UpdateBakePassState()
{
    if (g_bakePassState != 3)
        g_bakePassState = m_pass->Advance(g_bakePassState);
}

// Makes the set on first use, so no null entry stays in the map for ClearJobs or ReleaseTiles to
// trip over. The keep-alive lambda holds this baker's address, which holds good because the baker
// cannot be copied and owns the sets.
LandTileSet& WS_Baker::TileSetOf(int32_t layer)
{
    std::unique_ptr<LandTileSet>& set = m_tileSets[layer];
    if (!set)
        set.reset(new LandTileSet([this] { KeepAlive(); }));
    return *set;
}

// Looks up with find, not the index operator, so asking for an unknown layer adds no empty entry.
LandTileSet* WS_Baker::GetTileSet(int32_t layer)
{
    auto it = m_tileSets.find(layer);
    return it != m_tileSets.end() ? it->second.get() : nullptr;
}

uint8_t* WS_Baker::GetBakeImage()
{
    if (m_pBakeImage == nullptr)
    {
        // The baker holds one reference until its destructor. A failed allocation leaves the
        // pointer null, so the next call tries again.
        m_pBakeImage = HuxArrayManager::Plain().Allocate(uint64_t(kWidth) * kHeight * 4, HuxArray::kFlag_Reservable);
        if (m_pBakeImage != nullptr)
            m_pBakeImage->AddRef();
    }
    return m_pBakeImage != nullptr ? m_pBakeImage->GetElementsAs<uint8_t>() : nullptr;
}

// The fixed arguments say nothing of the bake's state: the false is no failure, the call only
// gives the callback a turn during long tile conversions.
void WS_Baker::KeepAlive()
{
    if (m_progress && !IsEditorMode(World().GetRunMode()))
        m_progress(0.0f, false, false);
}

void WS_Baker::ClearJobs()
{
    m_success = 1;
    m_jobs.clear();
    for (auto& entry : m_tileSets)
        entry.second->Reset();
    m_buildingIds.clear();
}

void WS_Baker::ReleaseTiles()
{
    for (auto& entry : m_tileSets)
        entry.second->ReleaseTiles();
}

bool WS_Baker::StartBaking(IXStream* output, ProgressCallback progress, CompletionCallback completion)
{
    if (!IsBakePassReady() || GetBakeImage() == nullptr)
        return false;
    WS_System* world = &World();
    m_baked = 0;
    // A restart while a bake is still running must not count twice, because EndBakingProcess takes
    // off only one.
    if (m_baking == 0)
        ++g_bakesRunning;
    m_baking = 1;
    m_output = output;
    world->GetBuildingManager().Clear();
    m_frameWait = 0;
    m_progress = std::move(progress);
    m_completion = std::move(completion);
    // Must come before the header is written and the buildings are registered: it sets the success
    // flag that a failed write clears, and empties the id list that RegisterBuildings is given.
    ClearJobs();
    if (output != nullptr &&
        !(WS_BakeStream::WriteU32(output, kFormatVersion) && WS_BakeStream::WriteU32(output, kLayerCount)))
        m_success = 0;
    world->GetWorldSceneGraph().RegisterBuildings(&m_buildingIds);
    std::memset(GetBakeImage(), 0, size_t(kWidth) * kHeight * 4);
    m_landInfo.Clear();
    m_landInfoDone = 0;
    // Each pair is {layer key, job type}. Type 2 meets the keys in the order 1, 2, 3, so the
    // background comes before the middle layer, whose geometry uses the background's textures.
    static constexpr uint32_t kJobs[9][2] = {{3, 3}, {4, 1}, {3, 3}, {1, 2}, {3, 3}, {2, 2}, {3, 3}, {3, 2}, {3, 3}};
    for (const auto& job : kJobs)
        m_jobs.push_back(BakeJob{kWidth, kHeight, 0, job[0], job[1]});
    m_jobTotal = uint32_t(m_jobs.size());
    return m_success != 0;
}

void WS_Baker::ProcessBakeJobs()
{
    if (!IsBakePassReady() || m_jobs.empty())
        return;
    // The pass being on means a job was drawn by an earlier call. A failed job only clears the
    // success flag; the remaining jobs still run.
    if (m_pass->IsOn() && !FinishJob(m_jobs.front()))
        m_success = 0;
    // Asked again because FinishJob may have removed the last job. After the first draw of a tile
    // job the front is unchanged, so the same job is begun once more.
    if (!m_jobs.empty())
        BeginJob(m_jobs.front());
}

void WS_Baker::BeginJob(const BakeJob& job)
{
    m_jobRunning = 1;
    m_pass->Switch(true);
    m_pass->Draw(job, m_frameWait);
    if (job.type != BakeJob::kClear && m_frameWait < 2 && m_pass->GetLayer() >= 0)
        RenderWorldForBake(job);
}

bool WS_Baker::FinishJob(const BakeJob& job)
{
    if (job.type == BakeJob::kTiles && m_frameWait == 0)
    {
        // A tile job is drawn twice: the second frame leaves the node's own colour and alpha.
        m_frameWait = 1;
        // The job stays at the front and the pass stays on, so the next BeginJob draws it with a
        // frame wait of 1.
        return true;
    }
    m_frameWait = 0;
    bool ok = true;
    const bool readsBack = job.type == BakeJob::kTiles || job.type == BakeJob::kLandInfo;
    if (readsBack)
        ok = m_pass->ReadBack(GetBakeImage(), kWidth, kHeight);
    if (ok && job.type == BakeJob::kTiles && m_output != nullptr)
    {
        // A file bake uses a temporary set, so the baker's own tile sets stay as ClearJobs left
        // them.
        LandTileSet layer([this] { KeepAlive(); });
        layer.SetJob(job);
        // ReadBakedWorld takes the leading 1 as a separate word and the other six as its record,
        // of which it skips the 3 and uses width, height, reserved, layer key and type.
        const uint32_t record[7] = {1, 3, job.width, job.height, job.reserved, job.layerKey, job.type};
        ok = WS_BakeStream::Write(m_output, record, sizeof(record)) &&
             layer.WriteLayerTiles(m_output, GetBakeImage(), m_landInfo);
    }
    else if (ok && job.type == BakeJob::kTiles)
    {
        LandTileSet& layer = TileSetOf(int32_t(job.layerKey));
        layer.SetJob(job);
        ok = layer.BuildLayerTiles(GetBakeImage(), m_landInfo);
        if (!IsEditorMode(World().GetRunMode()))
            layer.BuildGeometry(GetTileSet(1));
        std::memset(GetBakeImage(), 0, size_t(kWidth) * kHeight * 4);
    }
    else if (ok && job.type == BakeJob::kLandInfo)
    {
        ConvertLandInfo();
        m_landInfoDone = 1;
    }
    if (!ok)
        m_success = 0;
    m_jobRunning = 0;
    m_pass->Switch(false);
    m_jobs.pop_front();
    // The job parameter refers to the queue element just removed, so nothing from here on may read
    // it. With nine jobs the first one finished reports 1/9 and the last reports 1, before the
    // completion callback runs.
    if (m_progress)
        m_progress(float(m_jobTotal - uint32_t(m_jobs.size())) / float(m_jobTotal), m_success != 0,
                   m_landInfoDone != 0);
    if (m_jobs.empty())
        EndBakingProcess();
    return ok;
}

void WS_Baker::ConvertLandInfo()
{
    WS_CollisionManager* collision = World().GetCollisionManager();
    collision->Reset();
    uint8_t* plane = collision->GetSolidPlane();
    const uint8_t* image = GetBakeImage();
    if (image == nullptr)
        return;
    uint8_t* info = m_landInfo.GetData();
    uint32_t solid = 0;
    uint32_t sinceKeepAlive = 0;
    for (uint32_t r = 0; r < kHeight; ++r)
    {
        // Map row 0 takes the image's last row, so map rows count upwards while image rows count
        // downwards.
        const uint8_t* pixels = image + size_t(kHeight - 1 - r) * kWidth * 4;
        uint8_t* infoRow = info + size_t(r) * kWidth;
        uint8_t* planeRow = plane + size_t(r) * (kWidth / 8);
        // With red R, green G and alpha A: v = (A << 3) | 0x40 when R is set, else (A x 8) AND
        // 0x7B8; then v | 0x80 when G is set, else v AND 0x78. As a byte that is the building
        // bits (A << 3) AND 0x38 under 0x40 for R and 0x80 for G. Two pixels a 64-bit word.
        for (uint32_t c = 0; c < kWidth; c += 8, pixels += 32)
        {
            // The rows are read bottom up: ask for the texels a little ahead of the loop.
            __builtin_prefetch(pixels + 1024);
            uint64_t words[4];
            std::memcpy(words, pixels, sizeof(words));
            uint64_t bytes = 0;
            for (uint32_t k = 0; k < 4; ++k)
            {
                // Each word holds two pixels, red in the lowest byte, which relies on a
                // little-endian load.
                const uint64_t q = words[k];
                const uint64_t red = q & 0x000000FF000000FFull;
                const uint64_t green = q & 0x0000FF000000FF00ull;
                // Adding 0x7F carries any value from 1 to 0x80 into bit 7; from 0x81 the sum
                // spills past that bit, so the OR with the value itself keeps it set. Only 0
                // leaves it clear.
                const uint64_t redSet = ((red + 0x0000007F0000007Full) | red) & 0x0000008000000080ull;
                const uint64_t greenSet = ((green + 0x00007F0000007F00ull) | green) & 0x0000800000008000ull;
                // Shifting by 21 puts the low three alpha bits at bits 3 to 5. For R 1, G 0, A 5
                // the byte is 0x28 | 0x40 = 0x68; with G set as well it is 0xE8.
                const uint64_t v = ((q >> 21) & 0x0000003800000038ull) | (redSet >> 1) | (greenSet >> 8);
                bytes |= ((v & 0xFFu) | ((v >> 24) & 0xFF00u)) << (16 * k);
            }
            std::memcpy(infoRow + c, &bytes, sizeof(bytes));
            // Solid or indestructible pixels are set in the plane; green ones count as solid.
            const uint64_t flags = bytes & 0xC0C0C0C0C0C0C0C0ull;
            // The shift brings 0x40 up to 0x80, so either flag leaves one bit per pixel. Pixels 0
            // and 2 flagged give plane byte 0x05: the leftmost pixel is the lowest bit, as in
            // RebuildCollisionFromLandInfo.
            const uint64_t set = ((flags | (flags << 1)) & 0x8080808080808080ull) >> 7;
            // Bit 8b of set goes to bit b.
            planeRow[c / 8] = uint8_t((set * 0x0102040810204080ull) >> 56);
            // The 0x80 bits summed byte by byte into the top byte.
            solid += uint32_t((((bytes & 0x8080808080808080ull) >> 7) * 0x0101010101010101ull) >> 56);
        }
        // The caller keeps its display alive every 100,001 pixels.
        sinceKeepAlive += kWidth;
        // Subtracting instead of zeroing carries the remainder into later rows, so the average
        // spacing stays exact although the check comes only at row ends.
        while (sinceKeepAlive >= kKeepAlivePixels)
        {
            sinceKeepAlive -= kKeepAlivePixels;
            if (m_progress)
                m_progress(0.0f, true, false);
        }
    }
    collision->SetSolidPixelCount(solid);
    World().GetDestructionManager().BuildTileMapFromMask(plane);
}

void WS_Baker::EndBakingProcess()
{
    if (m_baking != 0)
        --g_bakesRunning;
    m_baking = 0;
    if (m_output != nullptr)
    {
        // The file ends with the id count and then one byte per id; with no buildings the count 0
        // stands alone. ReadBakedWorld passes the stream to the building manager at this same
        // point.
        const bool written =
            WS_BakeStream::WriteU32(m_output, uint32_t(m_buildingIds.size())) &&
            (m_buildingIds.empty() || WS_BakeStream::Write(m_output, m_buildingIds.data(), uint32_t(m_buildingIds.size())));
        if (!written)
            m_success = 0;
    }
    RegisterDamageBuildings();
    World().TakeWorldBounds();
    // Inside this callback IsBaking is already false and IsBaked is still false, as that flag is
    // set last.
    if (m_completion)
        m_completion(m_success != 0);
    WS_Utility::ExecuteSceneGraphIf<WS_SGNodeTexture>(
        &World().GetWorldSceneGraph(), [](WS_SGNodeTexture* node) { node->SetRenderMode(0); },
        [](WS_SGNodeBase*) { return true; });
    // Marks the run as ended, even after a failed job; GetSuccess tells whether it worked.
    m_baked = 1;
}

void WS_Baker::RegisterDamageBuildings()
{
    // The standing buildings are the ones explosions can damage; the destruction manager keeps
    // seven and ignores slots beyond. A world without any leaves none of the last world's.
    WS_DestructionManager& destruction = World().GetDestructionManager();
    // Serves as both next slot and final count. Skipped buildings use no slot, so the slots have
    // no gaps.
    uint32_t registered = 0;
    WS_Utility::ExecuteSceneGraphIf<WS_SGNodePrefabBuilding>(
        &World().GetWorldSceneGraph(),
        [&](WS_SGNodePrefabBuilding* building) {
            if (!building->isActive() || building->IsInvisible())
                return;
            const XRect_T<float> rect = building->GetBoundsRect();
            const float bounds[4] = {rect.left, rect.top, rect.right, rect.bottom}; // x, y, w, h
            XMatrix4f turn = building->GetGlobalMatrix();
            // Clearing the translation row leaves only the turn and scale; the position is passed
            // in the bounds.
            turn.m[3][0] = turn.m[3][1] = turn.m[3][2] = 0.0f;
            destruction.RegisterBuilding(registered++, building->GetBuildingIndex(), bounds, turn);
        },
        [](WS_SGNodeBase*) { return true; });
    destruction.SetBuildingCount(registered);
}

void WS_Baker::RebuildCollisionFromLandInfo()
{
    WS_CollisionManager* collision = World().GetCollisionManager();
    uint8_t* plane = collision->GetSolidPlane();
    const uint8_t* info = m_landInfo.GetData();
    uint32_t solid = 0;
    // Rows follow each other without padding in both arrays, so one running index covers the map.
    // Info bytes 0x80, 0, 0x40 and five zeros give plane byte 0x05 but add only 1 to the solid
    // count.
    for (size_t byte = 0; byte < size_t(kWidth) * kHeight / 8; ++byte)
    {
        uint8_t bits = 0;
        for (uint32_t b = 0; b < 8; ++b)
        {
            const uint8_t v = info[byte * 8 + b];
            if ((v & (LandInfoMap::kSolid | LandInfoMap::kIndestructible)) != 0)
                bits = uint8_t(bits | (1u << b));
            solid += (v & LandInfoMap::kSolid) != 0 ? 1u : 0u;
        }
        plane[byte] = bits;
    }
    collision->SetSolidPixelCount(solid);
    World().GetDestructionManager().BuildTileMapFromMask(plane);
}

bool WS_Baker::ReadBakedWorld(IXSequentialStream* stream)
{
    WS_System* world = &World();
    // The old layers and scene graph go before the header is checked, so a failed read does not
    // leave the previous world in place.
    ClearJobs();
    world->GetWorldSceneGraph().Clear();
    uint32_t version = 0, layers = 0;
    if (stream == nullptr || !WS_BakeStream::ReadU32(stream, &version) || !WS_BakeStream::ReadU32(stream, &layers) ||
        layers > kLayerCount)
        return false;
    // An older version or a missing layer still loads and can return true; only GetSuccess reports
    // the difference.
    if (version <= 5 || layers <= 2)
        m_success = 0;
    m_landInfo.Clear();
    for (uint32_t i = 0; i < layers; ++i)
    {
        uint32_t one = 0;
        BakeJob job;
        if (!WS_BakeStream::ReadU32(stream, &one))
            return false;
        if (version >= 3)
        {
            uint32_t record[6] = {};
            if (!WS_BakeStream::Read(stream, record, sizeof(record)))
                return false;
            job = BakeJob{record[1], record[2], record[3], record[4], record[5]};
        }
        else
        {
            // Streams before version 3 carry no record, so the layer is taken as the middle one
            // with size 0, leaving the grid's size to the tile section.
            job = BakeJob{0, 0, 0, 2, 0};
        }
        // The key names the layer's tile set: only the three layers have one.
        if (job.layerKey < 1 || job.layerKey > 3)
            return false;
        // The middle layer's quads bind the background tiles behind them: a background read
        // after them lets its old textures go, so those quads are filled again over the new ones.
        LandLayerGeometry& middle = TileSetOf(2).GetGrid().GetLayerGeometry();
        const bool refillMiddle = job.layerKey == 1 && middle.IsBuilt();
        if (refillMiddle)
            middle.ReleaseGeometry();
        LandTileSet& layer = TileSetOf(int32_t(job.layerKey));
        layer.Reset();
        layer.SetJob(job);
        if (!layer.ReadLayerTiles(stream, m_landInfo))
            return false;
        layer.BuildGeometry(GetTileSet(1));
        if (refillMiddle)
            TileSetOf(2).BuildGeometry(GetTileSet(1));
    }
    if (!world->GetBuildingManager().ReadBaked(stream, version))
        return false;
    PrepareAfterLoad();
    world->GetCollisionManager()->StartForWorld();
    // The stream holds no collision plane. It is derived from the land-info map, so this must
    // follow the layer reads that fill that map.
    RebuildCollisionFromLandInfo();
    // The loaded world's buildings stand in for the last bake's, and its bounds for the last
    // world's.
    RegisterDamageBuildings();
    world->TakeWorldBounds();
    m_baked = 1;
    return true;
}

void WS_Baker::PrepareAfterLoad()
{
    World().GetDestructionManager().FindGirderLayer();
    World().GetWaterManager().SetPassesEnabled(true);
}

uint32_t WS_Baker::GetBakedLandInfo(int32_t x, int32_t y, int32_t query) const
{
    // The sum is made in 64 bits so that an extreme coordinate cannot wrap round to a place on the
    // map.
    const int64_t c = int64_t(x) + kMapOriginX;
    const int64_t r = int64_t(y) + kMapOriginY;
    if (c < 0 || c >= int64_t(kWidth) || r < 0 || r >= int64_t(kHeight))
        return 0;
    if (query == 2)
        return m_landInfo.GetField(uint32_t(c), uint32_t(r), 0);
    if (query == 1)
        return m_landInfo.GetField(uint32_t(c), uint32_t(r), 1);
    return 0;
}

void WS_Baker::ScanBakedArea(int32_t x0, int32_t x1, int32_t t, int32_t b, int32_t samples, bool* found,
                             bool* solid) const
{
    *found = false;
    *solid = false;
    // A sample count of 0 (or below) would divide by nothing or step backwards without end.
    const float count = float(samples < 1 ? 1 : samples);
    const float fx = float(x1 - x0) / count;
    const float fy = float(b - t) / count;
    // A step shorter than one pixel becomes a whole pixel, so each pass of the loops moves on. A
    // zero-width or zero-height area gets a step too and is sampled once in that direction; rows
    // must run downwards, so b above t ends the scan with both answers false.
    const float sx = (fx > -1.0f && fx < 0.0f) ? -1.0f : (fx >= 0.0f && fx < 1.0f) ? 1.0f : fx;
    const float sy = (fy > -1.0f && fy <= 0.0f) ? -1.0f : (fy > 0.0f && fy < 1.0f) ? 1.0f : fy;
    if (x1 < x0 || sx <= 0.0f || sy >= 0.0f)
        return;
    float ax = 0.0f;
    for (int64_t x = x0; x <= x1 && x < int64_t(kWidth);)
    {
        float ay = 0.0f;
        for (int64_t y = t; y >= b && y >= 0;)
        {
            // Samples off the map are skipped, not moved to its edge, which keeps the spacing
            // counted from x0 and t.
            if (x >= 0 && y < int64_t(kHeight))
            {
                const uint8_t v = m_landInfo.Get(uint32_t(x), uint32_t(y));
                if ((v & LandInfoMap::kIndestructible) != 0)
                {
                    *found = true;
                    // Solid then reports only the samples met before this one, so it is complete
                    // only when found is false.
                    return;
                }
                if ((v & LandInfoMap::kSolid) != 0)
                    *solid = true;
            }
            ay = sy + (ay - float(int64_t(ay)));
            y += int64_t(ay);
        }
        // The fraction left from the last step is carried on. Columns 0 to 25 with 10 samples give
        // a step of 2.5 and visit 0, 2, 5, 7, 10 and so on to 25.
        ax = sx + (ax - float(int64_t(ax)));
        x += int64_t(ax);
    }
}

// Tests every pixel, unlike ScanBakedArea, and leaves out column x1 and row b, so b must be -1 to
// include row 0. The start can be clamped to the map because the step is one pixel.
bool WS_Baker::ScanBakedColumns(int32_t x0, int32_t x1, int32_t t, int32_t b) const
{
    for (int64_t x = x0 < 0 ? 0 : x0; x < x1 && x < int64_t(kWidth); ++x)
        for (int64_t y = t >= int32_t(kHeight) ? int64_t(kHeight) - 1 : t; y > b && y >= 0; --y)
            if ((m_landInfo.Get(uint32_t(x), uint32_t(y)) & LandInfoMap::kIndestructible) != 0)
                return true;
    return false;
}
