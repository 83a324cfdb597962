#include "Skurls/Camera/SkurlHUDGadgetIcon.h"

#include <cstdio>

#include "Skurls/Camera/SkurlHUDDraw.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Camera/SkurlHUDPlate.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlHUDGadgetIcon = {0x534C854A, 0x64F7, 0x58BA, {0xBB, 0x21, 0x5F, 0xA3, 0x62, 0xA5, 0x00, 0xF4}};

HUX_GAME_CLASS_RECORD(SkurlHUDGadgetIcon, XEntityClass, BaseEntity)

namespace
{
constexpr float kLogicStep = 1.0f / 60.0f;
// From the creature's screen point to the icon.
constexpr float kIconX = 50.0f;
constexpr float kIconY = 82.0f;
// The plate under the icon: its middle stretched this many times its own width, plus a margin.
constexpr float kPlateStretch = 27.3f;
constexpr float kPlateMargin = 5.0f;
constexpr float kPlateX = 10.0f;
constexpr float kPlateY = 3.0f;
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

IXUnknown* SkurlHUDGadgetIcon::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDGadgetIcon);
}

SkurlHUDGadgetIcon::SkurlHUDGadgetIcon(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}

std::string SkurlHUDGadgetIcon::IconTextureOf(uint32_t resourceId)
{
    if (resourceId == 0)
        return std::string();
    char name[32];
    std::snprintf(name, sizeof(name), "UIResource:%u", resourceId);
    return name;
}

void SkurlHUDGadgetIcon::SetEquipment(uint32_t equipIndex)
{
    m_equipment = equipIndex;
    // The stand-in "no equipment" (78) and anything past the table have no row, so no icon.
    const EquipTableEntry* entry = GetEquipTableEntry(equipIndex);
    m_icon = entry != nullptr ? IconTextureOf(entry->iconUsable) : std::string();
    float width = 0.0f;
    float height = 0.0f;
    if (!m_icon.empty() && !SkurlHUDDraw::GetTextureSize(m_icon.c_str(), &width, &height))
        m_icon.clear();
}

void SkurlHUDGadgetIcon::Initialise()
{
    BaseEntity::Initialise();
    for (uint32_t i = 0; i < 3; ++i)
        m_plates[i] = SkurlHUDPlate::kPlain[i];
}

float SkurlHUDGadgetIcon::Update(float gameTime)
{
    BaseEntity::Update(gameTime);
    if (SkurlMan* creatures = SkurlMan::GetInstance())
        if (Skurl* current = creatures->GetCurrentCreature())
        {
            const XVector2f at = current->GetWorldPosition();
            m_anchor = XVector3f(at.x, at.y, 1.0f);
        }
    return kLogicStep;
}

float SkurlHUDGadgetIcon::RenderUpdate(float renderTime)
{
    BaseEntity::RenderUpdate(renderTime);
    if (!m_visible || m_icon.empty())
        return 0.0f;
    SkurlMan* creatures = SkurlMan::GetInstance();
    if (creatures != nullptr && creatures->IsHiddenFromLocalUser(-1))
        return 0.0f;
    SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    const uint32_t pass = hud != nullptr ? hud->GetNamePlatePass() : 0;
    const XVector2f screen = hud != nullptr ? hud->WorldToScreen(m_anchor) : XVector2f{m_anchor.x, m_anchor.y};
    const float x = screen.x + kIconX;
    const float y = screen.y + kIconY;
    // Scaled about the icon's own origin, then moved to the icon point.
    const float size = kIconSize * kIconScale;
    SkurlHUDDraw::Sprite(pass, m_icon.c_str(), x, y, size, size, 0.0f, 0.0f, 0.0f, kIconDepth, kWhite);
    if (m_background == 0)
    {
        SkurlHUDPlate::Shape shape;
        if (!SkurlHUDPlate::Measure(m_plates, "", 0, "", 1.0f, &shape))
            return 0.0f;
        shape.middleWidth = shape.middleImageWidth * kPlateStretch + kPlateMargin;
        shape.height = shape.middleImageHeight;
        SkurlHUDDraw::BeginImage(pass);
        SkurlHUDPlate::DrawPlate(pass, m_plates, shape, 0.0f, 0.0f, 0, 1.0f);
        m_background = SkurlHUDDraw::EndImage();
        m_plateWidth = shape.middleImageWidth;
        m_plateHeight = shape.height;
    }
    SkurlHUDDraw::DrawImage(pass, m_background, x + m_plateWidth + kPlateX, y + kPlateY - m_plateHeight / 2.0f,
                            kPlateDepth);
    return 0.0f;
}

void SkurlHUDGadgetIcon::OnDetached()
{
    m_visible = false;
    m_icon.clear();
    for (const char*& plate : m_plates)
        plate = nullptr;
    BaseEntity::OnDetached();
}

void SkurlHUDGadgetIcon::ReleaseReferences()
{
    SkurlHUDDraw::FreeImage(m_background);
    m_background = 0;
    BaseEntity::ReleaseReferences();
}
