// WS_SilhouetteRenderer: the world editor's mouse picking. Every visible node is drawn once into
// the "EditorMouseSelection" pass in a flat colour of its render id (24 bits: red the low byte,
// green the next, blue 1 minus the third, alpha 1); the pixel under the point is then read back
// from the pick buffer and decoded into a node. A pick takes two frames: the silhouettes are drawn
// in the first and the pixel is read in the second. The world system makes it in the editor run
// modes only. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class ScenePass;
class WS_SGNodeBase;
class WS_SceneGraph;

class WS_SilhouetteRenderer
{
public:
    typedef std::function<void(WS_SGNodeBase*)> PickCallback;
    static constexpr const char* kPassName = "EditorMouseSelection";
    static constexpr const char* kEditorPassName = "WorldEditor";
    // The render-layer table entry of the selection layer.
    static constexpr uint32_t kSelectionLayerEntry = 13;

    // Set up again (the pass looked up anew) on next use.
    void Reset() { m_bSetUp = false; }
    // Fits the pass and the pick buffer to the editor view (the "WorldEditor" pass's viewport)
    // and asks for one draw of the silhouettes.
    void SetUp();
    // A pick at the point (pass pixels, x from the left, y from the bottom); the callback is
    // called once, with the node or null, when the pick resolves.
    void RenderPass(float x, float y, PickCallback callback);
    void RenderPassNoQuery();
    // The frame's step: the previous frame's pick resolved (pass on), then a pending pick drawn.
    void Render();
    bool IsPassEnabled() const;
    bool IsPickPending() const { return m_bPickPending; }

    // The node, or the outermost prefab holding it, whose render id is id (24 bits); null for
    // id 0 or none.
    static WS_SGNodeBase* FindNodeByRenderID(WS_SGNodeBase* node, uint32_t id);
    // The silhouette colour of a render id.
    static void ColourOfID(uint32_t id, float rgba[4]);
    // The render id a pick-buffer pixel (bytes r, g, b, a) encodes; 0 for background (alpha 0).
    static uint32_t IDOfPixel(const uint8_t* pixel);

    // width x height pixels of 4 bytes, rows from the bottom: row r holds pass pixel row r
    // counted upwards, the row a pick at y in [r, r + 1) reads.
    std::vector<uint8_t>& GetPickBuffer() { return m_Buffer; }
    uint32_t GetWidth() const { return m_Width; }
    uint32_t GetHeight() const { return m_Height; }

private:
    void LookUpPass();
    void Resolve();
    void DrawSilhouette(WS_SGNodeBase* node);
    void DrawGraph(const WS_SceneGraph& graph, bool onlyShown);

    bool m_bSetUp = false;
    bool m_bPickPending = false;
    float m_PickX = 0.0f;
    float m_PickY = 0.0f;
    PickCallback m_Callback;
    ScenePass* m_pPass = nullptr;
    std::vector<uint8_t> m_Buffer;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
};
