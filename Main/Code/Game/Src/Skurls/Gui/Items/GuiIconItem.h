// Gui::IconItemImpl: one picture of a sprite set stretched over the item and tinted; without a
// name the plain "WhiteSquare", so a solid coloured rectangle.
#pragma once

#include <memory>

#include "Skurls/Gui/GuiBaseItem.h"
#include "Skurls/Gui/GuiDrawables.h"

namespace Gui
{
class IconItemImpl : public BaseItemImpl
{
public:
    static constexpr uint32_t kFlag_Rebuild = 0x1000000;

    explicit IconItemImpl(BlobReader* reader = nullptr);
    ~IconItemImpl() override;
    bool IsKindOf(Hash type) const override;
    Hash GetTypeHash() const override;
    void Acquire() override;
    int32_t Render(int32_t order, const Affine2D& transform) override;
    void Release() override;

    // Each takes effect at the next rebuild.
    void SetResourceName(const char* name) { m_name = name; }
    void SetColour(const Colour& colour) { m_colour = colour; }
    void SetFrame(int32_t frame) { m_frame = frame; }
    void SetScale(const Vector2& scale) { m_scale = scale; }
    const Text& GetResourceName() const { return m_name; }
    bool HasSprite() const { return m_sprite != nullptr; }

    static BaseItemImpl* Create(BlobReader* reader);

private:
    int32_t m_frame = 0;
    Vector2 m_scale{1.0f, 1.0f};
    Text m_name;
    std::unique_ptr<ISprite> m_sprite;
    Colour m_colour;
};
} // namespace Gui
