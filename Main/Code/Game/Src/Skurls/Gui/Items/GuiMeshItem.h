// Gui::MeshItemImpl: an animated mesh scaled to the item, its "Base" animation running from the
// start and one requested animation at a time ("Default" when nothing was asked).
#pragma once

#include <memory>

#include "Skurls/Gui/GuiBaseItem.h"
#include "Skurls/Gui/GuiDrawables.h"

namespace Gui
{
class MeshItemImpl : public BaseItemImpl
{
public:
    static constexpr uint32_t kFlag_KeepAspect = 0x10000;
    static constexpr uint32_t kFlag_Rebuild = 0x1000000;
    static constexpr uint32_t kFlag_Unloadable = 0x2000000;

    explicit MeshItemImpl(BlobReader* reader = nullptr);
    ~MeshItemImpl() override;
    bool IsKindOf(Hash type) const override;
    Hash GetTypeHash() const override;
    void Acquire() override;
    int32_t Render(int32_t order, const Affine2D& transform) override;
    void Release() override;

    void SetMesh(const char* name);
    // Started at the next Render.
    void PlayAnimation(const char* name, bool loop, float speed);

    const Vector2& GetScale() const { return m_scale; }
    const Text& GetMeshName() const { return m_meshName; }
    const Text& GetRequestedAnimation() const { return m_requestedAnim; }
    const Text& GetCurrentAnimation() const { return m_currentAnim; }
    int32_t GetCurrentAnimationId() const { return m_currentAnimId; }
    bool HasInstance() const { return m_instance != nullptr; }

    static BaseItemImpl* Create(BlobReader* reader);

private:
    Vector2 m_scale{1.0f, 1.0f};
    Text m_meshName;
    Text m_requestedAnim;
    Text m_currentAnim;
    float m_speed = 1.0f;
    std::unique_ptr<IMesh> m_instance;
    int32_t m_currentAnimId = -1;
    uint8_t m_loop = 0;
};
} // namespace Gui
