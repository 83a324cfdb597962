/*
 * Draws an animated mesh at the item's size and plays one requested animation on it. The mesh
 * instance is made late: Render calls Acquire, which builds it from m_meshName, and Release or a
 * hidden Render drops it. SetMesh and PlayAnimation only note what is wanted, the first through
 * kFlag_Rebuild and the second through m_requestedAnim, and the next visible Render carries it
 * out.
 */
#include "Skurls/Gui/Items/GuiMeshItem.h"

#include <algorithm>
#include <cmath>

#include "Skurls/Gui/GuiBlob.h"
#include "Skurls/App/SkurlsModule.h"

namespace Gui
{
namespace
{
// The record keeps the reciprocal of each scale: one that has none (0, negative, not finite)
// would stretch the mesh without bound or turn it over, so it draws at the item's size.
float ScaleFromReciprocal(float stored, bool* bad)
{
    if (std::isfinite(stored) && stored > 0.0f)
    {
        const float scale = 1.0f / stored;
        // The quotient needs its own test: a divisor of 1e-40 is finite and positive, yet its
        // reciprocal overflows a float to infinity.
        if (std::isfinite(scale))
            return scale;
    }
    *bad = true;
    return 1.0f;
}
} // namespace

MeshItemImpl::MeshItemImpl(BlobReader* reader) : BaseItemImpl(reader)
{
    if (reader == nullptr)
        return;
    // Two statements, because the order in which a call's arguments are evaluated is not fixed and
    // the record holds x before y.
    const float a = reader->Read<float>();
    const float b = reader->Read<float>();
    bool bad = false;
    m_scale.x = ScaleFromReciprocal(a, &bad);
    m_scale.y = ScaleFromReciprocal(b, &bad);
    if (bad && !reader->IsSpent())
        GameLogWarning("gui: mesh item 0x%08X has the scale divisors (%g, %g); a divisor that is not a positive "
                       "number reads as 1",
                       GetName().Value(), double(a), double(b));
    reader->ReadString(&m_meshName);
    reader->ReadString(&m_requestedAnim);
}

MeshItemImpl::~MeshItemImpl() = default;

bool MeshItemImpl::IsKindOf(Hash type) const
{
    return type == TypeHash(kType_MeshItemImpl) || BaseItemImpl::IsKindOf(type);
}

Hash MeshItemImpl::GetTypeHash() const
{
    return TypeHash(kType_MeshItemImpl);
}

void MeshItemImpl::Acquire()
{
    if (HasAnyFlag(kFlag_Rebuild))
    {
        // A rebuild also forgets an earlier failure, so a good name set after a bad one gets its
        // try.
        SetFlags(0, kFlag_Rebuild | kFlag_Unloadable);
        m_instance.reset();
        m_currentAnimId = -1;
    }
    // The unloadable mark keeps a name that failed from being asked of the provider again on every
    // frame.
    if (m_instance || HasAnyFlag(kFlag_Unloadable))
        return;
    if (m_meshName.IsEmpty())
    {
        SetFlags(kFlag_Unloadable, 0);
        return;
    }
    m_instance = GetDrawableProvider()->CreateMesh(m_meshName.CStr(), CurrentPass());
    if (!m_instance)
    {
        SetFlags(kFlag_Unloadable, 0);
        return;
    }
    SetFlags(0, kFlag_Unloadable);
    m_instance->SetEnabled(true);
    if (m_instance->HasAnimation("Base"))
        m_instance->StartAnimation("Base", false, 0.0f);
    // "Default" only fills an empty request, so an animation asked for before the mesh existed
    // wins.
    if (m_requestedAnim.IsEmpty() && m_instance->HasAnimation("Default"))
    {
        m_requestedAnim = "Default";
        m_loop = 1;
        m_speed = 1.0f;
    }
}

int32_t MeshItemImpl::Render(int32_t order, const Affine2D& transform)
{
    if (!HasAnyFlag(kFlag_Visible))
    {
        Release();
        return order;
    }
    Acquire();
    if (!m_instance)
        return order;
    Vector2 size{GetWidth(), GetHeight()};
    // The smaller side serves for both: a 200 by 100 item draws at 100 by 100, before m_scale is
    // applied.
    if (HasAnyFlag(kFlag_KeepAspect))
        size.x = size.y = std::min(size.x, size.y);
    m_instance->Draw(CurrentPass(), order, PlaceInLayer(transform, size.x * m_scale.x, size.y * m_scale.y));
    ++order;
    if (!m_requestedAnim.IsEmpty())
    {
        if (m_currentAnimId != -1)
        {
            m_instance->StopAnimation(m_currentAnimId);
            m_currentAnimId = -1;
        }
        m_currentAnim = Text();
        const int32_t id = m_instance->StartAnimation(m_requestedAnim.CStr(), m_loop != 0, m_speed);
        // If the start fails the request stays, and the next Render tries again; until then
        // m_currentAnim is empty.
        if (id != -1)
        {
            m_currentAnimId = id;
            m_currentAnim = m_requestedAnim;
            m_requestedAnim = Text();
        }
    }
    return order;
}

void MeshItemImpl::Release()
{
    m_instance.reset();
    // The id belongs to the dropped instance; kept, it would make Render stop an animation the
    // next instance never started.
    m_currentAnimId = -1;
    BaseItemImpl::Release();
}

void MeshItemImpl::SetMesh(const char* name)
{
    // Setting the name it already has changes nothing, so the instance and its running animation
    // go on.
    if (!Text::Differs(m_meshName.CStr(), name != nullptr ? name : ""))
        return;
    m_meshName = name;
    SetFlags(kFlag_Rebuild, 0);
}

void MeshItemImpl::PlayAnimation(const char* name, bool loop, float speed)
{
    m_requestedAnim = name;
    m_loop = loop ? 1 : 0;
    m_speed = speed;
}

BaseItemImpl* MeshItemImpl::Create(BlobReader* reader)
{
    return new MeshItemImpl(reader);
}
} // namespace Gui
