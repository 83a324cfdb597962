/*
 * Reads an icon's record and draws it through a sprite made on first need: Render calls Acquire
 * while the icon is shown and Release once it is hidden.
 */
#include "Skurls/Gui/Items/GuiIconItem.h"

#include "Skurls/Gui/GuiBlob.h"

namespace Gui
{
IconItemImpl::IconItemImpl(BlobReader* reader) : BaseItemImpl(reader)
{
    if (reader == nullptr)
        return;
    reader->ReadString(&m_name);
    m_scale.x = reader->Read<float>();
    m_scale.y = reader->Read<float>();
    m_frame = reader->Read<int32_t>();
    m_colour = Colour::Read(reader);
    // The icon's help is its own name, shown only where the record asked for help.
    SetHelpText(HasHelpText(), m_name);
}

IconItemImpl::~IconItemImpl() = default;

bool IconItemImpl::IsKindOf(Hash type) const
{
    return type == TypeHash(kType_IconItemImpl) || BaseItemImpl::IsKindOf(type);
}

Hash IconItemImpl::GetTypeHash() const
{
    return TypeHash(kType_IconItemImpl);
}

void IconItemImpl::Acquire()
{
    // Name, frame and colour reach the sprite only when it is made, so a change to them shows
    // after this flag has dropped the old one.
    if (HasAnyFlag(kFlag_Rebuild))
    {
        SetFlags(0, kFlag_Rebuild);
        m_sprite.reset();
    }
    if (m_sprite)
        return;
    if (m_name.IsEmpty())
        m_name = "WhiteSquare";
    // A failed creation leaves the sprite null, so the next Render tries again.
    m_sprite = GetDrawableProvider()->CreateSprite(m_name.CStr(), CurrentPass());
    if (!m_sprite)
        return;
    m_sprite->SetEnabled(true);
    m_sprite->SetSpriteCount(1);
    // Only the low 8 bits count: frame 257 shows frame 1.
    m_sprite->SetFrame(0, static_cast<uint8_t>(m_frame & 0xFF));
    m_sprite->SetColour(0, m_colour);
}

int32_t IconItemImpl::Render(int32_t order, const Affine2D& transform)
{
    if (!HasAnyFlag(kFlag_Visible))
    {
        Release();
        return order;
    }
    Acquire();
    if (!m_sprite)
        return order;
    // The scale is applied at each draw, so it needs no new sprite.
    m_sprite->Draw(CurrentPass(), order, PlaceInLayer(transform, GetWidth() * m_scale.x, GetHeight() * m_scale.y));
    return order + 1;
}

void IconItemImpl::Release()
{
    m_sprite.reset();
    BaseItemImpl::Release();
}

BaseItemImpl* IconItemImpl::Create(BlobReader* reader)
{
    return new IconItemImpl(reader);
}
} // namespace Gui
