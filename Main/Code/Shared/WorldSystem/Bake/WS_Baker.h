// WS_Baker: turns the world scene graph into the land a match is played on (three layers of
// land tiles, the land-info map, the collision plane, the building registry), one GPU job a
// rendered frame, or reads a baked world stream back without baking. The world system makes one
// at initialisation, sets its bake pass up from the update and runs its jobs from the render
// step. The GPU side (the render pipeline's bake pass and its read-back) is a WS_BakePass, the
// scene script's by default.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "WorldSystem/Bake/BakeJob.h"
#include "WorldSystem/Bake/LandInfoMap.h"
#include "WorldSystem/Bake/LandTileSet.h"

class HuxArray;
class IXSequentialStream;
class IXStream;
class WS_CollisionManager;
class WS_System;
class WS_SGNodeBase;
class WS_SGNodePrefabBuilding;
class WS_SGNodeTexture;

// What a bake asks of the GPU.
class WS_BakePass
{
public:
    virtual ~WS_BakePass() = default;
    // One step of the pass set-up from state 0..2; answers the next state (3 ready).
    virtual int32_t Advance(int32_t state) = 0;
    virtual void Switch(bool on) = 0;
    virtual bool IsOn() const = 0;
    // Draws the job into the bake target (a clear job clears it).
    virtual void Draw(const BakeJob& job, uint32_t frameWait) = 0;
    // The whole target into image (width x height RGBA texels, top row first) once the GPU has
    // written it; false when it cannot be had in time.
    virtual bool ReadBack(uint8_t* image, uint32_t width, uint32_t height) = 0;
    // The render layer the world draws into for the bake; -1 draws nothing.
    virtual int32_t GetLayer() const { return -1; }
};

class WS_Baker
{
public:
    static constexpr uint32_t kWidth = LandInfoMap::kWidth;
    static constexpr uint32_t kHeight = LandInfoMap::kHeight;
    static constexpr uint32_t kFormatVersion = 6;
    static constexpr uint32_t kLayerCount = 3;
    static constexpr uint32_t kKeepAlivePixels = 100001;

    using ProgressCallback = std::function<void(float progress, bool success, bool landInfoDone)>;
    using CompletionCallback = std::function<void(bool success)>;

    // The world system it bakes for (the process's one when none is given).
    explicit WS_Baker(WS_System* owner = nullptr);
    ~WS_Baker();
    WS_Baker(const WS_Baker&) = delete;
    WS_Baker& operator=(const WS_Baker&) = delete;

    // The GPU side; the baker keeps it. The pass state is the process's: a new pass starts at 0.
    void SetBakePass(std::unique_ptr<WS_BakePass> pass);
    static int32_t GetBakePassState();

    // False unless the bake pass is ready; else the nine jobs queued and the success flag.
    bool StartBaking(IXStream* output, ProgressCallback progress, CompletionCallback completion);
    // Success set, the job queue emptied, every tile set reset, no building ids.
    void ClearJobs();
    // Every tile layer's textures and geometry released.
    void ReleaseTiles();
    bool IsBakePassReady() const;
    void UpdateBakePassState();
    bool HasQueuedJobs() const { return !m_jobs.empty(); }
    bool IsBaking() const { return m_baking != 0; }
    bool IsBaked() const { return m_baked != 0; }
    bool GetSuccess() const { return m_success != 0; }
    // Once a rendered frame: the job begun last frame finished, the next begun.
    void ProcessBakeJobs();
    // The land-info image in the bake image into the land-info map and the collision plane.
    void ConvertLandInfo();
    void EndBakingProcess();
    // The land, the land-info map and the buildings from a baked world stream; false when a
    // tile section or the stream fails or it claims more than three layers.
    bool ReadBakedWorld(IXSequentialStream* stream);
    // The loaded land's neighbours ready to draw: the girder layer looked up (which builds the
    // girder renderer) and the water passes switched on.
    void PrepareAfterLoad();
    // What the land-info map says at world (x, y): query 2 the building index, 1 the 0x40 bit;
    // 0 off the map and for any other query.
    uint32_t GetBakedLandInfo(int32_t x, int32_t y, int32_t query) const;
    // Over map columns x0..x1 and rows t down to b (already on the map): found 0x40 (answered at
    // once) and any 0x80, sampled about samples times each way.
    void ScanBakedArea(int32_t x0, int32_t x1, int32_t t, int32_t b, int32_t samples, bool* found,
                       bool* solid) const;
    // Any 0x40 in columns [x0, x1) and rows (b, t].
    bool ScanBakedColumns(int32_t x0, int32_t x1, int32_t t, int32_t b) const;
    static const char* GetBakedWorldExtension() { return "bkw"; }

    // The baked layers by key (1 background, 2 middle, 3 foreground), made by the constructor.
    std::map<int32_t, std::unique_ptr<LandTileSet>>& GetTileSets() { return m_tileSets; }
    LandTileSet* GetTileSet(int32_t layer);
    LandInfoMap& GetLandInfo() { return m_landInfo; }
    // The bake image (width x height RGBA, top row first), made on first use as a large array:
    // in the engine's reserved block when one is installed and free. Null when it cannot be had.
    uint8_t* GetBakeImage();
    const std::vector<uint8_t>& GetBuildingIds() const { return m_buildingIds; }
    uint32_t GetJobTotal() const { return m_jobTotal; }

private:
    LandTileSet& TileSetOf(int32_t layer);
    void BeginJob(const BakeJob& job);
    bool FinishJob(const BakeJob& job);
    void KeepAlive();
    // The world scene graph drawn for the job: plain, then building backgrounds, then building
    // middles.
    void RenderWorldForBake(const BakeJob& job);
    void RenderNodeForBake(WS_SGNodeBase* node, const BakeJob& job, WS_SGNodePrefabBuilding* building, float depth);
    void DrawTextureForBake(WS_SGNodeTexture* node, const BakeJob& job, WS_SGNodePrefabBuilding* building,
                            float depth);
    // The collision plane from the land-info map (0x80 or 0x40 pixels), solid count from 0x80.
    void RebuildCollisionFromLandInfo();
    // The world scene graph's standing buildings handed to the destruction manager for damage,
    // the count included (0 when the graph holds none).
    void RegisterDamageBuildings();

    WS_System& World() const;

    WS_System* m_pOwner = nullptr;
    uint8_t m_success = 1;
    uint8_t m_jobRunning = 0;
    uint8_t m_baked = 0;
    uint8_t m_baking = 0;
    uint8_t m_landInfoDone = 0;
    bool m_buildingBackgroundMode = false;
    bool m_buildingMiddleMode = false;
    // Raised building draws since the job began.
    uint32_t m_bakeDraws = 0;
    uint32_t m_jobTotal = 0;
    uint32_t m_frameWait = 0;
    HuxArray* m_pBakeImage = nullptr;
    ProgressCallback m_progress;
    CompletionCallback m_completion;
    std::deque<BakeJob> m_jobs;
    std::map<int32_t, std::unique_ptr<LandTileSet>> m_tileSets;
    LandInfoMap m_landInfo;
    IXStream* m_output = nullptr;
    std::vector<uint8_t> m_buildingIds;
    std::unique_ptr<WS_BakePass> m_pass;
};
