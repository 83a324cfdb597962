#include "Skurls/Camera/SkurlHUDDamage.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "Skurls/Camera/SkurlHUDDraw.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlHUDDamage = {0xAE604B93, 0xDC21, 0x5929, {0x87, 0x8D, 0x2A, 0x0F, 0x69, 0xF7, 0x0F, 0xE9}};

HUX_GAME_CLASS_RECORD(SkurlHUDDamage, XEntityClass, BaseEntity)
HUX_SNAPSHOT_BLOCK_DEFINE(SkurlHUDDamage, BaseEntity, &m_block)

static_assert(sizeof(SkurlHUDDamage::Block) == 44, "the damage number's block is 44 bytes");
static_assert(offsetof(SkurlHUDDamage::Block, finished) == 40, "the finished flag follows the colour");

namespace
{
constexpr float kLogicStep = 1.0f / 60.0f;
constexpr const char* kFont = "Qyv-SerifBold";
constexpr uint32_t kFontSize = 20;
constexpr int32_t kDepth = 5;
} // namespace

IXUnknown* SkurlHUDDamage::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDDamage);
}

SkurlHUDDamage::SkurlHUDDamage(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    std::memset(&m_block, 0, sizeof(m_block));
    for (float& channel : m_block.colour)
        channel = 1.0f;
    m_block.finished = 1;
    m_text = "0";
}

void SkurlHUDDamage::Start(const XVector3f& position, uint32_t amount, uint32_t kind)
{
    m_block.position[0] = m_block.start[0] = position.x;
    m_block.position[1] = m_block.start[1] = position.y;
    m_block.position[2] = m_block.start[2] = position.z;
    m_text.Format("%u", amount);
    if (kind == kKind_Damage || kind == kKind_Heal)
    {
        const float red = kind == kKind_Damage ? 1.0f : 0.0f;
        m_block.colour[0] = red;
        m_block.colour[1] = 1.0f - red;
        m_block.colour[2] = 0.0f;
        m_block.colour[3] = 1.0f;
    }
    m_dirty = true;
    m_block.finished = 0;
}

float SkurlHUDDamage::Update(float gameTime)
{
    BaseEntity::Update(gameTime);
    if (m_block.finished == 0)
    {
        const float before = m_block.position[1];
        m_block.position[1] += kRisePerFrame;
        // A height where five units round away, or one that is not a number, never gets to its
        // end: the turn and the round would wait for it for ever, so such a number is done.
        if (!(m_block.position[1] < m_block.start[1] + kRise) || m_block.position[1] == before)
            m_block.finished = 1;
    }
    return kLogicStep;
}

void SkurlHUDDamage::PostSnapshotLoad()
{
    BaseEntity::PostSnapshotLoad();
    // A rise from a point that is not finite never reaches its end, and the turn and the round
    // would wait for it for ever: such a number is done.
    if (!std::isfinite(m_block.position[1]) || !std::isfinite(m_block.start[1]))
        m_block.finished = 1;
}

float SkurlHUDDamage::RenderUpdate(float renderTime)
{
    BaseEntity::RenderUpdate(renderTime);
    if (m_block.finished != 0 || (MatchSpec::IsNetworkGame() && NetGame::IsStalled()))
        return 0.0f;
    SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    const uint32_t pass = hud != nullptr ? hud->GetNewGuiPass() : 0;
    if (m_image == 0 || m_dirty)
    {
        // Recorded this frame, drawn from the next.
        SkurlHUDDraw::FreeImage(m_image);
        static constexpr float kShadow[4] = {0.0f, 0.0f, 0.0f, 150.0f / 255.0f};
        SkurlHUDDraw::BeginImage(pass);
        SkurlHUDDraw::Text(kFont, kFontSize, m_text, 1.0f, 1.0f, 1, kShadow);
        SkurlHUDDraw::Text(kFont, kFontSize, m_text, 0.0f, 0.0f, 2, m_block.colour);
        m_image = SkurlHUDDraw::EndImage();
        m_dirty = false;
        return 0.0f;
    }
    const XVector3f world(m_block.position[0], m_block.position[1], m_block.position[2]);
    const XVector2f screen = hud != nullptr ? hud->WorldToScreen(world) : XVector2f{world.x, world.y};
    SkurlHUDDraw::DrawImage(pass, m_image, screen.x, screen.y, kDepth);
    return 0.0f;
}

void SkurlHUDDamage::ReleaseReferences()
{
    SkurlHUDDraw::FreeImage(m_image);
    m_image = 0;
    BaseEntity::ReleaseReferences();
}
