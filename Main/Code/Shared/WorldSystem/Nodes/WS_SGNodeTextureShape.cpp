// The texture node's shape: its overlap tests against other nodes (through the texture's
// collision rectangles) and its mirrored twin.
#include <cstring>
#include <string>

#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_SGNodeTexture.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "WorldSystem/Utility/WS_ShapeTests.h"
#include "WorldSystem/Driver/WS_System.h"

namespace
{
constexpr float kPi = 3.14159265358979f;
// The extension a mirrored name keeps after "_F", with its dot.
constexpr size_t kExtensionLength = 4;

float Radians(const WS_SGNodeBase& node)
{
    return node.GetGlobalAngle() * kPi / 180.0f;
}

// The node's centred box: at its final position, of its bounds' size.
XRect_T<float> NodeBox(const WS_SGNodeBase& node)
{
    const XVector3f centre = node.GetFinalPos();
    return {centre.x, centre.y, centre.x + node.GetWidth(), centre.y - node.GetHeight()};
}

// A collision rectangle of the node's texture as a centred box in the world: its centre taken
// from the bounds' top-left corner and carried by the global matrix.
XRect_T<float> CollisionBox(const WS_SGNodeBase& node, const WSRM_CollisionRect& rect)
{
    const float width = rect.x1 - rect.x0;
    const float height = rect.y0 - rect.y1;
    const float u = rect.x0 - node.GetWidth() / 2.0f + width / 2.0f;
    const float v = rect.y0 + node.GetHeight() / 2.0f - height / 2.0f;
    const XMatrix4f& m = node.GetGlobalMatrix();
    const float x = u * m.m[0][0] + v * m.m[1][0] + m.m[3][0];
    const float y = u * m.m[0][1] + v * m.m[1][1] + m.m[3][1];
    return {x, y, x + width, y - height};
}

// No point of the rectangle lies in the world's.
bool WhollyOutside(const XRect_T<float>& rect, const XRect_T<float>& world)
{
    return rect.right < world.left || rect.left > world.right || rect.top < world.bottom || rect.bottom > world.top;
}
} // namespace

bool WS_SGNodeTexture::Overlaps(const WS_SGNodeBase& other) const
{
    // The tests fetch the textures they need, which the nodes keep from then on.
    auto* self = const_cast<WS_SGNodeTexture*>(this);
    const XID_TypeNumbers& types = g_XIDTypeNumbers;
    const uint16_t type = other.GetXIDType();
    if (type == types.WS_TYPE_NODE_TEXTURE)
    {
        // The type half comes from a file: a node of another class under it is no texture.
        auto* texture = dynamic_cast<const WS_SGNodeTexture*>(&other);
        return texture != nullptr && self->RectanglesMeet(*const_cast<WS_SGNodeTexture*>(texture));
    }
    if (type == types.WS_TYPE_NODE_EXCLUSION || type == types.WS_TYPE_NODE_DRESSING)
        return self->RectanglesMeet(NodeBox(other), Radians(other));
    if (type == types.WS_TYPE_NODE_HUX_OBJECT || type == types.WS_TYPE_NODE_PARTICLE)
    {
        // In a cavern the rock is everywhere outside the world.
        const WS_WorldInfo& world = WS_System::GetInstance()->GetWorldInfo();
        if (world.IsCavern() && WhollyOutside(other.GetWorldBounds(), world.GetWorldRect()))
            return true;
        return self->RectanglesMeet(NodeBox(other), Radians(other));
    }
    return false;
}

bool WS_SGNodeTexture::RectanglesMeet(const XRect_T<float>& box, float angle)
{
    const WSRM_Texture* texture = GetTextureResource();
    if (texture == nullptr)
        return false;
    const float mine = Radians(*this);
    if (!RotatedRectanglesOverlap(NodeBox(*this), mine, box, angle))
        return false;
    const WSRM_CollisionRect* rects = texture->GetCollisionRects();
    for (uint32_t i = 0; i < texture->GetCollisionRectCount(); ++i)
        if (RotatedRectanglesOverlap(CollisionBox(*this, rects[i]), mine, box, angle))
            return true;
    return false;
}

bool WS_SGNodeTexture::RectanglesMeet(WS_SGNodeTexture& other)
{
    const WSRM_Texture* mine = GetTextureResource();
    const WSRM_Texture* theirs = other.GetTextureResource();
    const float myAngle = Radians(*this);
    const float theirAngle = Radians(other);
    if (!RotatedRectanglesOverlap(NodeBox(*this), myAngle, NodeBox(other), theirAngle))
        return false;
    if (mine == nullptr || theirs == nullptr)
        return false;
    const WSRM_CollisionRect* a = mine->GetCollisionRects();
    const WSRM_CollisionRect* b = theirs->GetCollisionRects();
    for (uint32_t i = 0; i < mine->GetCollisionRectCount(); ++i)
    {
        const XRect_T<float> boxA = CollisionBox(*this, a[i]);
        for (uint32_t j = 0; j < theirs->GetCollisionRectCount(); ++j)
            if (RotatedRectanglesOverlap(boxA, myAngle, CollisionBox(other, b[j]), theirAngle))
                return true;
    }
    return false;
}

void WS_SGNodeTexture::MirrorX()
{
    WS_SGNodeBase::MirrorX();
    WSRM_System* resources = WSRM_System::GetInstance();
    const WSRM_Texture* current = resources->GetTexture(GetResID());
    const char* name = current != nullptr ? current->GetRelativeFileName() : nullptr;
    // "_F" goes before the extension; a name too short to have one has no twin.
    const size_t length = name != nullptr ? std::strlen(name) : 0;
    if (length < kExtensionLength)
        return;
    std::string mirrored(name, length - kExtensionLength);
    mirrored += "_F";
    mirrored += name + length - kExtensionLength;
    const WSRM_Resource* twin = resources->FindResource(mirrored.c_str(), WSRM_Kind::RM_TYPE_TEXTURE);
    if (twin == nullptr)
        return;
    SetResID(*twin->GetID());
    if (HoldsTextureResource())
    {
        GiveTextureBack();
        GetTextureResource();
    }
}
