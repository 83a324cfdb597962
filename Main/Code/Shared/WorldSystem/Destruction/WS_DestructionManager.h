// WS_DestructionManager: changes the land during play. Every hole an explosion cuts and every
// beam cut of a damage shape becomes a pooled record and a queue item; once a world update the
// new items are handed to the GPU (the damage geometry set), which draws them into the
// destruction surface "DRS_FullSurfaceColor", and the collision map is asked to re-render and
// read back exactly the changed land, shrunk to the 64 x 64 tiles that hold land. It also
// remembers which prefab buildings each explosion reached, so that physics can ask whether a
// point of a building has been blown away. One instance lives in the world system; the game's
// task tree and the replay driver mark every unpaused logic step as "simulation advanced" and
// the update consumes the mark. Logic thread only; nothing allocates after the first update.
//
// The destruction surface's channels (cleared to 0 at start-up): red, green and blue hold the
// land removed, alpha the girder land drawn. Explosions and beams raise the removed land and
// lower the girder land; a girder lowers the removed land and raises the girder land; so where
// a hole and a girder meet, the later request wins.
#pragma once

#include <cstdint>
#include <vector>

#include "WorldSystem/Destruction/WS_DamageRecords.h"
#include "XBase/HuxPtr.h"

class IXResourceInstance;
class ScenePass;
class StreamReader;
class StreamWriter;
class WS_CollisionManager;
class WS_DestructionStateIn;
class WS_RunTimeSceneGraph;
class XCamera;
class XDamageGeomSet;
class XGirderGeomSet;
class XPsShaderInstance;
class XPsShape;
class XPsTextureReference;
class XTextureMap;
class XUniformFloat;

class WS_DestructionManager
{
public:
    static constexpr float kWorldWidth = 8192.0f;
    static constexpr float kWorldHeight = 4096.0f;
    static constexpr float kOriginX = 4096.0f;
    static constexpr float kOriginY = 2048.0f;
    static constexpr uint32_t kTileColumns = 128;
    static constexpr uint32_t kTileRows = 64;
    static constexpr uint32_t kTileSize = 64;
    static constexpr uint32_t kExplosions = 75000;
    static constexpr uint32_t kShapes = 50;
    static constexpr uint32_t kGirders = 50;
    static constexpr uint32_t kMaxBuildings = 7;
    static constexpr uint32_t kRimTextures = 4;
    // The bytes of the uniform ring every submission's block of a frame comes from.
    static constexpr uint32_t kUniformRingBytes = 4194304;
    static constexpr uint32_t kBlockBytes = 56;
    static constexpr const char* kOccluderPassName = "Pass_OMGOccluder";
    static constexpr const char* kDamagePassName = "DamagePass";
    static constexpr const char* kDamageLayerName = "Damage";

    // Where the theme's textures are found by name (the graphical resource manager's loaded
    // bitmaps unless set): a texture map with a reference the caller keeps, or null.
    using TextureLookup = XTextureMap* (*)(const char* name);

    WS_DestructionManager();
    ~WS_DestructionManager();
    WS_DestructionManager(const WS_DestructionManager&) = delete;
    WS_DestructionManager& operator=(const WS_DestructionManager&) = delete;

    // ---- requests ----
    // A hole of the radius at (x, y) (strength 0..1 softens its rim); with force clear on
    // indestructible land only the explosion's world message. The record, or null.
    const WS_ExplosionRecord* AddExplosion(int32_t force, float time, float x, float y, float z, float radius,
                                           float strength);
    // A copy of a beam cut (main rectangle and count sub-rectangles, cut to whole units, its
    // height doubled); null when refused: not ready, indestructible land, a count above 64 or a
    // number that is not finite (nothing taken), or out of the world.
    const WS_DamageShape* AddDamageShape(const WS_DamageShape& shape, float time);

    // ---- the world update ----
    // The previous read-back finished, the start-up, the new requests to the GPU and the
    // changed land marked for the collision map. False only when the start-up cannot begin.
    bool Update();
    // Queue, lists and hits emptied; the next world starts with a clean surface.
    void Clear();
    // Pools and GPU objects freed; the next update starts them again.
    void Shutdown();
    // The theme's four rim textures and the occluders (again); true.
    bool LoadThemeTextures();
    // The destruction history into a snapshot: the queue in order with its records; false
    // when the stream refuses a write.
    bool WriteState(StreamWriter* writer);
    // The manager cleared, then the history read back to be redrawn by the next updates; false,
    // with the manager left cleared, for a stream that is short, names an unknown kind, holds
    // a count or a girder no pool could hold, or more records than the pools.
    bool ReadState(StreamReader* reader);

    // ---- girders ----
    // A preview's record at the list's tail; null when the pool is empty or it lies outside
    // the world.
    WS_GirderRecord* AddGirder(const WS_GirderData& data, float time);
    // The record (if any) back in the pool unless it is placed (a placed girder stays until the
    // next clear); the sequence counter goes down either way.
    void RemoveGirder(WS_GirderRecord* record);
    // The newest girder record placed with the data and its stamp queued; false (nothing done)
    // when not ready, with no girder record, or for data with a number that is not finite or
    // an unknown type.
    bool UpdateGirder(const WS_GirderData& data, float time);
    uint32_t GetGirderCount() const { return m_girders.count; }
    const WS_GirderRecord* GetGirderHead() const { return m_girders.head; }
    // The girder programs, set, textures and shape "XGirderShape", hung under the parent's
    // root group when it has one (the render scene's creation callback).
    void CreateGirderGeometry(IXResourceInstance* parent);
    // The render layer "Girder" queried again; null when the scene has none.
    IXResourceInstance* FindGirderLayer();
    IXResourceInstance* GetGirderLayer() const { return m_pGirderLayer.Get(); }
    XGirderGeomSet* GetGirderGeometrySet() const { return m_pGirderSet.Get(); }
    XPsShape* GetGirderShape() const { return m_pGirderShape.Get(); }

    // ---- the GPU side ----
    // Passes, pools, the "Damage" resource, the camera; true once ready (retried each update
    // until the occluder pass exists).
    bool Init(uint32_t explosions, uint32_t shapes, uint32_t girders);
    void SetUpDamagePass();
    // The damage shader, geometry set and shape "XDamageShape", hung under the parent's root
    // group when it has one (the render scene's creation callback).
    void CreateDamageGeometry(IXResourceInstance* parent);
    XDamageGeomSet* GetGeometrySet() const { return m_pGeometrySet.Get(); }
    XPsShape* GetShape() const { return m_pShape.Get(); }
    // The resource "Damage" once Init took it, or null.
    IXResourceInstance* GetDamageResource() const { return m_pDamageResource.Get(); }
    static void SetTextureLookup(TextureLookup lookup);

    // ---- buildings ----
    // The point of that building counts as destroyed (id 0 and no registered building: true).
    bool IsBuildingPointDestroyed(float x, float y, int32_t building) const;
    // x, y, width, height of the first registered building with that id; zero when none.
    void GetBuildingRect(int32_t building, float out[4]) const;
    void RegisterBuilding(uint32_t slot, int32_t id, const float bounds[4], const XMatrix4f& transform);
    void SetBuildingCount(uint32_t count) { m_buildingCount = count < kMaxBuildings ? count : kMaxBuildings; }
    uint32_t GetBuildingCount() const { return m_buildingCount; }
    const std::vector<WS_BuildingHit>& GetBuildingHits() const { return m_hits; }

    // The land tile map from a one-bit land mask (8192 x 4096, 1,024 bytes a row, row 0 the
    // bottom); zeroed, and false, without one.
    bool BuildTileMapFromMask(const uint8_t* mask);
    bool IsTileLand(uint32_t column, uint32_t row) const { return m_tiles[column + kTileColumns * row] != 0; }

    // ---- state ----
    void SetSimulationAdvanced(uint8_t advanced) { m_simulationAdvanced = advanced; }
    uint8_t GetSimulationAdvanced() const { return m_simulationAdvanced; }
    void SetLandIndestructible(bool on) { m_landIndestructible = on ? 1 : 0; }
    bool IsLandIndestructible() const { return m_landIndestructible != 0; }
    bool IsInitialised() const { return m_initialised != 0; }
    bool HasRimTextures() const;
    int32_t GetCountdown() const { return m_countdown; }
    int32_t GetSequence() const { return m_sequence; }
    uint32_t GetQueueCount() const { return m_queue.count; }
    const WS_DamageQueueItem* GetQueueHead() const { return m_queue.head; }
    bool IsQueuePending() const { return m_queue.pending != 0; }
    // The collision map the changed land is marked in (the world system's own unless set).
    void SetCollisionManager(WS_CollisionManager* collision) { m_pCollision = collision; }

private:
    struct DirtyRect
    {
        float minX = 0, maxX = 0, maxY = 0, minY = 0;
        uint8_t reset = 1;
    };

    WS_CollisionManager* Collision() const;
    WS_RunTimeSceneGraph* RunTime() const;
    // Widens the dirty rectangle by the square of half side r about (x, y); whether the
    // request lies in the world with some extent.
    bool GrowDirtyRect(float x, float y, float r);
    // The dirty rectangle (pixel space) shrunk to the land tiles it covers; false when empty.
    bool FitDirtyRectToTiles(float out[4]) const;
    void ResetDirtyRect();
    // A queue item for the record, drawn next (active: not to be skipped by the redraw); false
    // when the queue pool is empty. Inline: a snapshot load queues thousands in a row.
    bool Enqueue(int32_t kind, float time, void* record, uint8_t active = 1)
    {
        WS_DamageQueueItem item;
        item.kind = kind;
        item.time = time;
        item.active = active;
        item.record = record;
        return m_queue.Take(item) != nullptr;
    }
    // Whether the frame's submission arrays and blocks have room for one more of the kind.
    bool FrameHasRoom(int32_t kind) const;
    // The item's record into the geometry set's arrays.
    void Submit(const WS_DamageQueueItem& item);
    // True when it stopped at a full frame with requests left for the next update.
    bool WalkQueue();
    bool HitsBuilding(const WS_ExplosionRecord& explosion, const WS_BuildingDamageRecord& building) const;
    // "DamagePass" of the render manager's current scene script, or null.
    ScenePass* DamagePass() const;
    void SwitchDamagePass(bool on);
    void RunCountdown();
    // The whole collision map marked for re-rendering and read-back.
    void MarkWholeMapDirty();
    void ReleaseGpuObjects();
    void ReleaseThemeTextures();
    void ZeroSubmissions();
    // Every girder record (at most the set's 50) and the water line into the girder set.
    void SubmitGirders();
    void ReleaseGirderObjects();
    // One item (its kind, then its record) read, its record taken from its pool and queued;
    // false for an unknown kind, a value no record may hold, a full pool or a short stream.
    // `rest` is the least the items after it take, so the stream is read ahead no further.
    bool ReadItem(WS_DestructionStateIn& in, uint64_t rest);
    // count items read with ReadItem; false at the first that fails.
    bool ReadItems(WS_DestructionStateIn& in, int32_t count);
    // Girder data a peer or a snapshot may hand over: every number finite, a known type.
    static bool IsGirderAcceptable(const WS_GirderData& data);
    // The land tiles under a girder's square marked as land, so that read-backs reach it.
    void MarkGirderTiles(const WS_GirderData& data);
    // A theme texture by name through the lookup in use (a reference the caller keeps).
    static XTextureMap* LookUpTexture(const char* name);

    uint8_t m_initialised = 0;
    uint8_t m_landIndestructible = 0;
    uint8_t m_enabled = 1;
    uint8_t m_debug = 0;
    uint8_t m_simulationAdvanced = 0;
    uint8_t m_stateLoaded = 0;
    int32_t m_sequence = 0;
    HuxPtr<XCamera> m_pCamera;
    int32_t m_countdown = 0;
    DirtyRect m_dirty;
    WS_BuildingDamageRecord m_buildings[kMaxBuildings];
    uint32_t m_buildingCount = 0;
    std::vector<WS_BuildingHit> m_hits;
    WS_DamagePool<WS_DamageQueueItem> m_queue;
    WS_DamagePool<WS_ExplosionRecord> m_explosions;
    WS_DamagePool<WS_DamageShapeRecord> m_shapes;
    WS_DamagePool<WS_GirderRecord> m_girders;
    std::unique_ptr<uint8_t[]> m_tiles;
    // The GPU objects.
    HuxPtr<IXResourceInstance> m_pDamageResource;
    HuxPtr<IXResourceInstance> m_pParentLayer;
    HuxPtr<XPsShape> m_pShape;
    HuxPtr<XDamageGeomSet> m_pGeometrySet;
    HuxPtr<XPsShaderInstance> m_pShader;
    HuxPtr<XTextureMap> m_pOccluders;
    HuxPtr<XTextureMap> m_pRims[kRimTextures];
    HuxPtr<XPsTextureReference> m_pOccluderReference;
    HuxPtr<XPsTextureReference> m_pRimReferences[kRimTextures];
    WS_CollisionManager* m_pCollision = nullptr;
    // The girder renderer.
    HuxPtr<IXResourceInstance> m_pGirderLayer;
    HuxPtr<IXResourceInstance> m_pGirderParent;
    HuxPtr<XPsShape> m_pGirderShape;
    HuxPtr<XGirderGeomSet> m_pGirderSet;
    HuxPtr<XPsShaderInstance> m_pGirderShader;
    HuxPtr<XUniformFloat> m_pWaterHeight;
    HuxPtr<XTextureMap> m_pGirderTextures[4];
    HuxPtr<XTextureMap> m_pDamagedLand;
};
