// WS_System: the world system, which runs the world's runtime scene graph, collision, land
// destruction and water. The game's task tree marks every unpaused logic frame for it through
// the logic-frame byte, which the world consumes in its own update. The game's destruction
// display runs its pending destruction, and a display resize marks it resized. It owns the world
// scene graph, the render-layer ids the nodes draw into and the pool of their render ids.
#pragma once

#include <cstdint>

#include "WorldSystem/SceneGraph/WS_SceneGraph.h"
#include "XBase/XUID.h"

class StreamReader;
class StreamWriter;

class WS_System
{
public:
    static constexpr uint32_t kRenderLayerCount = 17;
    // The layer of a tier outside 1 to 3.
    static constexpr uint32_t kOtherTierLayer = 17;

    // The world system, made on first use and never destroyed.
    static WS_System* GetInstance();

    void SetLogicFrame(uint8_t value) { m_logicFrame = value; }
    // The world's runtime state into a snapshot and back; true on success.
    bool WriteState(StreamWriter* writer);
    bool ReadState(StreamReader* reader);
    uint8_t GetLogicFrame() const { return m_logicFrame; }

    // Land destruction queued since the last destruction update.
    bool HasPendingDestruction() const { return m_pendingDestruction != 0; }
    // Draws the queued destruction into the land.
    void UpdateDestruction();
    // The display changed size: the world's render targets are made again for it.
    void MarkResized() { m_resized = 1; }
    bool IsResized() const { return m_resized != 0; }
    void RefreshRenderTargets();

    // Bits of the editor's render modes, all set; bit 0 lets the editor's markers draw.
    uint32_t GetEditorRenderModeBitmask() const { return m_editorRenderModes; }
    void SetEditorRenderModeBitmask(uint32_t modes) { m_editorRenderModes = modes; }
    // The render-layer id of node tier 1, 2 or 3 (table entries 0 to 2), else 17.
    static uint32_t GetTierRenderLayer(int32_t tier);
    // Table entry (below 17) := a render-layer id; the baker and the preview pass store theirs.
    void SetRenderLayer(uint32_t entry, uint32_t layer);
    // The loaded world's node tree.
    WS_SceneGraph& GetWorldSceneGraph() { return m_worldSceneGraph; }
    // Render ids of the nodes, for silhouette picking.
    XUID& GetMouseSelectionUID() { return m_mouseSelectionUID; }

private:
    WS_System() = default;
    WS_System(const WS_System&) = delete;
    WS_System& operator=(const WS_System&) = delete;

    uint8_t m_logicFrame = 0;
    uint8_t m_pendingDestruction = 0;
    uint8_t m_resized = 0;
    uint32_t m_editorRenderModes = 0xFFFFFFFFu;
    uint32_t m_renderLayers[kRenderLayerCount] = {};
    WS_SceneGraph m_worldSceneGraph;
    XUID m_mouseSelectionUID;
};
