// WS_SilhouetteRenderer: the world editor's mouse picking. Every visible node is drawn once into
// the "EditorMouseSelection" pass in a flat colour of its render id (24 bits: red the low byte,
// green the next, blue 1 minus the third, alpha 1); the pass's surface is then read back into the
// pick buffer and the pixel under the point decoded into a node. A pick takes two frames: the
// silhouettes are drawn in the first, read back and decoded in the second. The world system makes
// it in the editor run modes only. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class ScenePass;
struct SceneCanvas;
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
    // How long a read-back waits for the GPU to finish the silhouettes.
    static constexpr uint32_t kReadBackTimeoutMs = 2000;

    // The selection layer is stored again on next use.
    void Reset() { m_bSetUp = false; }
    // Fits the pass, its colour and depth surfaces (made again when their size changes) and the
    // pick buffer to the editor view (the "WorldEditor" pass's viewport), and asks for one draw
    // of the silhouettes. Run on every display change; each pick drawn fits the pass again, so a
    // scene script made since (a game stopped and another started) gets its own pass fitted.
    void SetUp();
    // A pick at the point (pass pixels, x from the left, y from the bottom); the callback is
    // called once, with the node or null, when the pick resolves.
    void RenderPass(float x, float y, PickCallback callback);
    void RenderPassNoQuery();
    // The frame's step: the previous frame's pick read back and resolved (pass on), then a
    // pending pick drawn. A pick whose surface cannot be read back at the buffer's size calls
    // nothing.
    void Render();
    bool IsPassEnabled() const;
    bool IsPickPending() const { return m_bPickPending; }

    // The node, or the outermost prefab holding it, whose render id is id (24 bits); null for
    // id 0 or none.
    static WS_SGNodeBase* FindNodeByRenderID(WS_SGNodeBase* node, uint32_t id);
    // The silhouette colour of a render id.
    static void ColourOfID(uint32_t id, float rgba[4]);
    // The render id a pick-buffer pixel (bytes r, g, b, a) encodes; 0 for background and for
    // any pixel not fully opaque (a blend of colours, not an id).
    static uint32_t IDOfPixel(const uint8_t* pixel);

    // width x height pixels of 4 bytes (RGBA), rows from the bottom: row r holds pass pixel row
    // r counted upwards, the row a pick at y in [r, r + 1) reads. Filled by each read-back.
    std::vector<uint8_t>& GetPickBuffer() { return m_Buffer; }
    uint32_t GetWidth() const { return m_Width; }
    uint32_t GetHeight() const { return m_Height; }

private:
    // The selection pass of the render manager's current scene script, or null. Never kept: the
    // script belongs to a game, which a stop takes down while this renderer lives on.
    static ScenePass* Pass();
    // The pass's first layer stored as the selection layer.
    void StoreSelectionLayer();
    // The pass's viewport, the pick size and the surfaces fitted to the editor view.
    void FitPass(ScenePass* pass);
    const SceneCanvas* PassCanvas() const;
    // The pass's surfaces at width x height; nothing when they have that size already.
    void FitSurfaces(ScenePass* pass);
    // The pass's colour surface into the pick buffer; false when it is missing, of another
    // size, or the GPU does not finish in time.
    bool ReadBack();
    void Resolve();
    void DrawSilhouette(WS_SGNodeBase* node);
    void DrawGraph(const WS_SceneGraph& graph, bool onlyShown);

    bool m_bSetUp = false;
    bool m_bPickPending = false;
    float m_PickX = 0.0f;
    float m_PickY = 0.0f;
    PickCallback m_Callback;
    std::vector<uint8_t> m_Buffer;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
};
