// WS_RandomGenerationPreview: a picture of a generated level. After each generation the world
// system asks it for a drawing; on its next render it enables the scene script's pass
// "RandomGenerationPreview" for one frame and draws the world's textures through the pass's
// three layers (tier 1, other tiers, tier 3) with a camera that covers the whole world
// (-4096..4096 by -2048..2048), into the pass's 512 x 256 surface. The world system owns one and
// it outlives a game, whose scene script it draws through: met under another script than the
// one it set up on (a game stopped and another started), it starts over as Reset leaves it.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XBase/XString.h"

class ScenePass;
class WS_SGNodeBase;
class XCamera;

class WS_RandomGenerationPreview
{
public:
    static constexpr const char* kPassName = "RandomGenerationPreview";
    static constexpr const char* kLayerNames[3] = {"RandomGenerationPreview:PPL_RAND_1",
                                                  "RandomGenerationPreview:PPL_RAND_2",
                                                  "RandomGenerationPreview:PPL_RAND_3"};
    // The world system's render-layer entries the three layers are recorded in.
    static constexpr uint32_t kFirstLayerEntry = 14;
    static constexpr float kProjection[6] = {-4096.0f, 4096.0f, -2048.0f, 2048.0f, -1.0f, 1.0f};

    WS_RandomGenerationPreview();
    ~WS_RandomGenerationPreview();
    WS_RandomGenerationPreview(const WS_RandomGenerationPreview&) = delete;
    WS_RandomGenerationPreview& operator=(const WS_RandomGenerationPreview&) = delete;

    // Both flags cleared: the next request sets the pass up again.
    void Reset();
    // A drawing at the next render (set up first when not yet, or when set up on another
    // script); the name is kept.
    void Request(const char* outputName);
    // The pass is switched off when it is on; with a drawing asked for it is switched on and the
    // world's textures are drawn into it.
    void Render();

    bool IsInitialised() const { return m_bInitialised; }
    bool IsDirty() const { return m_bDirty; }
    // The pass is on (its frame of drawing).
    bool IsPassEnabled() const;
    uint32_t GetWidth() const { return m_Width; }
    uint32_t GetHeight() const { return m_Height; }
    XCamera* GetCamera() const { return m_pCamera.Get(); }
    const XString& GetOutputName() const { return m_OutputName; }

private:
    // The pass of the render manager's current scene script, or null. Never kept: the script
    // belongs to a game, which a stop takes down while the world system lives on.
    static ScenePass* Pass();
    // Reset when set up on another script than the current one: only the set-up gives the
    // preview's camera to the pass, so the current script's pass holds it only when set up on it.
    void FollowScript();
    void Initialise();
    // Textures of the subtree into the preview layers: a prefab through the shown top-level
    // nodes of its local graph, others themselves and then their active children.
    void Walk(WS_SGNodeBase* node);

    bool m_bInitialised = false;
    bool m_bDirty = false;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    HuxPtr<XCamera> m_pCamera;
    XString m_OutputName;
    uint32_t m_Layers[3] = {};
};
