/*
 * Draws one creature's name and health plates above it, turns the number into a fuel gauge during
 * jet-pack flight, and prompts for a vehicle it can enter. Update runs a small state machine
 * (resting, leaving, away, returning, gauge), then the number, the anchor and the rise;
 * RenderUpdate turns those into screen positions. Plates and prompt are recorded as images and
 * redrawn at a moving point, so the logic step only sets dirty flags. New plate images use up a
 * rebuild budget shared through SkurlHUDMan. Initialise must run before SetSkurl, which uses its
 * scale.
 */
#include "Skurls/Camera/SkurlHUDPanel.h"

#include <cmath>
#include <cstdio>

#include "Skurls/App/GameVars.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/SkurlHUDCurrentArrow.h"
#include "Skurls/Camera/SkurlHUDDraw.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Camera/SkurlHUDPlate.h"
#include "Skurls/Camera/SkurlHUDSelect.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gadgets/Tools/JetPackGadget.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/ControlPrompts.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Physics/DestructibleEntity.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlHUDPanel = {0x257A9B0C, 0xF773, 0x5513, {0x90, 0xD9, 0xE5, 0xA9, 0xD8, 0x8A, 0xDE, 0x39}};

HUX_GAME_CLASS_RECORD(SkurlHUDPanel, XEntityClass, BaseEntity)

namespace
{
constexpr float kLogicStep = 1.0f / 60.0f;
constexpr const char* kFontSizeKey = "SkurlsNamePanelFontSize";
constexpr uint32_t kMaxNameLength = 16;
// The number steps once per this much game time: once a logic frame.
constexpr float kTickSeconds = 0.01f;
// Once the turn's idle time passes this, the plates come back and the current arrow is shown.
constexpr float kIdleSeconds = 10.0f;
// Leaving eases up towards the top of the camera's bounds; away once within this of it.
constexpr float kLeaveEase = 0.005f;
constexpr float kAwayMargin = 25.0f;
constexpr float kReturnEase = 0.1f;
// The plates' height over the creature: highest at the closest zoom.
constexpr float kHeightNear = 130.0f;
constexpr float kHeightZoomDrop = 75.0f;
// The camera's tracking mode that follows a strike over the whole world.
constexpr uint32_t kTrackingWholeWorld = 2;
constexpr uint32_t kInputLockNetGame = 1u;
const float kPromptShadow[4] = {0.0f, 0.0f, 0.0f, 1.0f};
const float kPromptText[4] = {1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

IXUnknown* SkurlHUDPanel::Create()
{
    // IXUnknown is reached through IXSerializable, which settles which base's pointer is handed
    // out.
    return static_cast<IXSerializable*>(new SkurlHUDPanel);
}

SkurlHUDPanel::SkurlHUDPanel(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}

uint32_t SkurlHUDPanel::FuelToNumber(float fuel)
{
    // Written as a negated test so that NaN, which compares false with everything, also gives 0
    // along with negative fuel.
    if (!(fuel > 0.0f))
        return 0;
    // 2^32 is the first float a uint32_t cannot hold, and converting it or more would be undefined
    // behaviour. Below it the fraction is cut off: 37.9 shows as 37.
    if (fuel >= 4294967296.0f)
        return UINT32_MAX;
    return uint32_t(fuel);
}

// ---- binding ----

void SkurlHUDPanel::Initialise()
{
    BaseEntity::Initialise();
    for (uint32_t i = 0; i < 3; ++i)
    {
        m_plain[i] = SkurlHUDPlate::kPlain[i];
        m_vitalPlates[i] = SkurlHUDPlate::kVital[i];
    }
    m_fontSize = kDefaultFontSize;
    uint32_t size = 0;
    // A size of 0 would make every plate vanish and divide the scale away.
    if (SUCCEEDED(GameVars::ToUint(kFontSizeKey, &size)) && size != 0)
        m_fontSize = size;
    // The scale follows the font: a size of twice the default doubles the plates, their height and
    // their distance from the creature.
    m_scale = float(m_fontSize) / float(kDefaultFontSize);
    float width = 0.0f;
    float height = 0.0f;
    // The height comes from the middle one of the three plate textures. It stays 0 when the
    // texture's size cannot be had.
    m_plateHeight = SkurlHUDDraw::GetTextureSize(m_plain[1], &width, &height) ? m_scale * height : 0.0f;
}

void SkurlHUDPanel::SetSkurl(int32_t skurlIndex, bool vital)
{
    m_skurl = skurlIndex;
    m_vital = vital;
    // Both images still show the former creature, so both are recorded again at the next draw.
    m_nameDirty = m_numberDirty = true;
    // The height of the plates in use: a slot bound again to a creature that is not vital goes
    // back to the plain ones.
    float width = 0.0f;
    float height = 0.0f;
    // When the size cannot be had, the height from before is kept.
    if (SkurlHUDDraw::GetTextureSize(vital ? SkurlHUDPlate::kVital[1] : SkurlHUDPlate::kPlain[1], &width, &height))
        m_plateHeight = m_scale * height;
    DestructibleEntity* creature = GetCreature();
    if (creature == nullptr)
        return;
    const int32_t team = creature->GetTeamIndex();
    if (const auto* skurl = dynamic_cast<const Skurl*>(creature))
        m_name = MatchSpec::GetSkurlName(uint32_t(team), uint32_t(skurl->GetTeamMemberIndex()));
    m_teamColour = team >= 0 ? MatchSpec::GetTeamColour(uint32_t(team)) : 0;
    // Three consecutive orders for each creature, for plate, shadow and text: creature 5 gets 15,
    // 16 and 17. No two panels share one, so the text of one plate cannot mix with its
    // neighbour's.
    m_depth = 3 * skurlIndex;
    m_shadowOrder = 3 * skurlIndex + 1;
    m_textOrder = 3 * skurlIndex + 2;
    if (team < 0)
        return;
    if (MatchSpec::IsNetworkGame())
    {
        const GamerSibling sibling = UserMan::GetPlayerGamerSibling(uint32_t(team));
        // In a network game the team is labelled with its player's name: from the gamer handle
        // when that is valid, otherwise from the rival record.
        m_teamName = sibling.GetGamerHandle().IsValid() ? sibling.GetGamerHandle().GetName(false)
                                                  : UserMan::GetPlayerRival(uint32_t(team)).GetName(false);
        // Sixteen characters stay whole; seventeen or more become the first sixteen and three
        // dots.
        if (m_teamName.GetLength() > kMaxNameLength)
        {
            m_teamName.TruncateChars(kMaxNameLength);
            m_teamName += "...";
        }
    }
    else
    {
        m_teamName = MatchSpec::GetTeamName(uint32_t(team));
    }
}

void SkurlHUDPanel::SetDisplayMode(int32_t mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    // Only the name image depends on the mode: two lines in mode 0, none in mode 2, one otherwise.
    // The number image is the same in all modes and is just drawn at another height.
    m_nameDirty = true;
}

// Looked up by index at each call, so the panel holds no pointer to a creature that may go away.
// Null for an unbound panel, without a creature manager, or when the entity is not a
// DestructibleEntity; callers must test it.
DestructibleEntity* SkurlHUDPanel::GetCreature() const
{
    SkurlMan* creatures = SkurlMan::GetInstance();
    if (creatures == nullptr || m_skurl < 0)
        return nullptr;
    return dynamic_cast<DestructibleEntity*>(creatures->GetSkurl(uint32_t(m_skurl)));
}

bool SkurlHUDPanel::IsCurrent() const
{
    SkurlMan* creatures = SkurlMan::GetInstance();
    const DestructibleEntity* creature = GetCreature();
    return creatures != nullptr && creature != nullptr && creatures->GetCurrentSkurl() == creature;
}

// ---- the logic step ----

float SkurlHUDPanel::ReadJetPackFuel()
{
    GadgetMan* gadgets = GadgetMan::GetInstance();
    const auto* jetPack = gadgets != nullptr ? dynamic_cast<JetPackGadget*>(gadgets->GetCurrentGadget()) : nullptr;
    // The gauge belongs to this panel only while the current gadget is a jet pack, is held by this
    // creature and is flying. Otherwise the answer is -1, which UpdateState compares exactly.
    if (jetPack == nullptr || jetPack->GetSkurlId() != m_skurl ||
        jetPack->GetJetPackBlock().state != JetPackGadget::kState_Flying)
        return -1.0f;
    return jetPack->GetJetPackBlock().fuel;
}

bool SkurlHUDPanel::IsChoosingTarget()
{
    const GadgetMan* gadgets = GadgetMan::GetInstance();
    return gadgets != nullptr && gadgets->IsTargeting();
}

void SkurlHUDPanel::UpdateState()
{
    DestructibleEntity* creature = GetCreature();
    if (creature == nullptr)
        return;
    if (!IsCurrent())
    {
        // The turn has passed on while the gauge was up. The number goes straight to the health,
        // since stepping there from a fuel value would show false health on the way.
        if (m_state == kState_Gauge)
        {
            m_numberDirty = true;
            m_shown = uint32_t(creature->GetHealth() > 0 ? creature->GetHealth() : 0);
        }
        m_promptShown = false;
        // Plates that are leaving or already away come back down as soon as the creature is no
        // longer the current one.
        if (m_state != kState_Resting)
            m_state = kState_Returning;
        return;
    }
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    const bool hideArrow = (NetGame::GetInputLockMask(true) & kInputLockNetGame) != 0 ||
                           (turn != nullptr && turn->IsGadgetBusy());
    SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    SkurlHUDCurrentArrow* arrow = hud != nullptr ? hud->GetCurrentArrow() : nullptr;
    // Fuel is asked for first, so flight overrides all the turn rules. The state set here also
    // makes UpdateNumber show fuel later in the same Update.
    if (ReadJetPackFuel() != -1.0f)
    {
        m_state = kState_Gauge;
        if (hideArrow && arrow != nullptr)
            arrow->Show(false);
    }
    else
    {
        UpdateTurnState(creature, hideArrow);
    }
    UpdatePrompt(creature);
}

void SkurlHUDPanel::UpdateTurnState(DestructibleEntity* creature, bool hideArrow)
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    SkurlHUDCurrentArrow* arrow = hud != nullptr ? hud->GetCurrentArrow() : nullptr;
    // A retreat counts as part of the turn only while turn time is left. A null turn makes this
    // false, so the code after the early return may use turn without testing it.
    const bool inTurn = turn != nullptr && (turn->IsTurnInProgress() || turn->IsInHotSeat() ||
                                            (turn->IsRetreating() && turn->GetTurnTimeLeft() > 0.0f));
    if (!inTurn)
    {
        if (m_state != kState_Resting)
            m_state = kState_Returning;
        return;
    }
    // Plates already away stay so; going back to leaving would start the climb again.
    const auto leave = [&]() {
        if (m_state != kState_Away)
            m_state = kState_Leaving;
        if (arrow != nullptr)
            arrow->Show(false);
    };
    if (m_state == kState_Gauge)
    {
        // The gauge ends during the turn: the plates stay away.
        m_state = kState_Away;
        m_shown = uint32_t(creature->GetHealth() > 0 ? creature->GetHealth() : 0);
        m_numberDirty = true;
    }
    else if ((creature->GetPendingFlags() & kTaskPending_Pause) != 0 || creature->IsDead() || IsChoosingTarget())
    {
        // Ranked above the idle test: a creature that is pausing, dead or choosing a target keeps
        // its plates out of the way however long the player waits.
        leave();
    }
    else if (turn->GetIdleTime() > kIdleSeconds || turn->IsInHotSeat())
    {
        const SkurlHUDSelect* select = hud != nullptr ? hud->GetSelectMarker() : nullptr;
        // Either marker is enough to point the creature out, so the arrow is raised only when
        // neither shows.
        const bool shown = (arrow != nullptr && arrow->IsVisible()) || (select != nullptr && select->IsVisible());
        if (!shown && arrow != nullptr)
        {
            arrow->Show(true);
            CameraMan* camera = CameraMan::GetInstance();
            // The camera holds still as the arrow appears, except while it follows a strike over
            // the whole world.
            if (camera != nullptr && camera->GetTrackingMode() != kTrackingWholeWorld)
                camera->HoldPosition();
        }
        if (arrow != nullptr)
        {
            const XVector2f at = creature->GetWorldPosition();
            // Set on each step, not just when the arrow appears, so that it follows a moving
            // creature.
            arrow->SetAnchor(XVector3f(at.x, at.y, 1.0f));
        }
        if (m_state != kState_Resting)
            m_state = kState_Returning;
    }
    else if (hideArrow)
    {
        // Reached only when the idle time is within its limit and there is no hot seat, so a busy
        // gadget or a locked input does not suppress the idle arrow. When no branch applies, the
        // state stays as it was.
        leave();
    }
}

void SkurlHUDPanel::UpdatePrompt(DestructibleEntity* creature)
{
    auto* skurl = dynamic_cast<Skurl*>(creature);
    // Stored even when one of the tests below withholds the prompt, because DrawPrompt compares it
    // with the vehicle its image was made for.
    m_enterable = skurl != nullptr ? skurl->GetEnterableVehicle(false) : -1;
    m_promptShown = false;
    if (m_enterable == -1)
        return;
    VehicleMan* vehicles = VehicleMan::GetInstance();
    BaseVehicle* vehicle = vehicles != nullptr ? vehicles->GetVehicle(uint32_t(m_enterable)) : nullptr;
    if (vehicle == nullptr || !vehicle->IsAlive())
        return;
    const int32_t team = creature->GetTeamIndex();
    // Nobody at this machine acts for a computer team, so it gets no prompt. The session test
    // below does the same for creatures played on another machine.
    if (team < 0 || MatchSpec::IsTeamComputer(uint32_t(team)))
        return;
    const NetSetup* net = NetSetup::GetInstance();
    if (MatchSpec::IsNetworkGame() && net != nullptr && net->IsInSession() && !net->IsSkurlLocal(m_skurl))
        return;
    m_enterOffset = vehicle->GetHUDEnterOffset();
    m_promptAnchor = vehicle->GetWorldPosition();
    m_vehicleType = int32_t(vehicle->GetVehicleType());
    m_promptShown = true;
}

void SkurlHUDPanel::UpdateNumber(DestructibleEntity* creature, float gameTime)
{
    if (m_state == kState_Gauge)
    {
        // The gauge follows the fuel directly, without stepping, and is marked for recording on
        // each logic step.
        m_shown = FuelToNumber(ReadJetPackFuel());
        m_numberDirty = true;
        return;
    }
    const uint32_t health = uint32_t(creature->GetHealth() > 0 ? creature->GetHealth() : 0);
    if (m_shown == health)
        return;
    if (!m_numberInitialised)
    {
        // The first health is taken over at once; without this a new panel would count up from its
        // starting value.
        m_shown = health;
        m_numberInitialised = true;
        m_numberDirty = true;
    }
    else if (gameTime >= m_nextTick)
    {
        m_numberDirty = true;
        // One point for each step allowed: falling from 100 to 75 takes 25 of them. Both values
        // are unsigned, but the early return above rules out equality, so a step never passes the
        // target.
        m_shown = m_shown > health ? m_shown - 1 : m_shown + 1;
        m_nextTick = gameTime + kTickSeconds;
    }
}

void SkurlHUDPanel::UpdateRise()
{
    const CameraMan* camera = CameraMan::GetInstance();
    XVector2f minimum{0.0f, 0.0f};
    XVector2f maximum{0.0f, 0.0f};
    if (camera != nullptr)
        camera->GetBounds(&minimum, &maximum);
    // Without a camera the top is 0, and leaving plates count as away on their first step.
    const float top = maximum.y;
    if (m_state == kState_Gauge)
    {
        m_rise = 0.0f;
    }
    else if (m_state == kState_Leaving)
    {
        // Each step covers 1/200 of the distance left. With the top at 1000 and a start at 0, the
        // plates come within 25 of it after 736 steps, about 12 seconds at 60 steps a second.
        m_rise += (top - m_rise) * kLeaveEase;
        if (m_rise + kAwayMargin >= top)
            m_state = kState_Away;
    }
    else if (m_state == kState_Returning)
    {
        // A tenth of the rise goes on each step: from 100 it falls to 1 or less after 44 steps.
        // The test against 1 is needed because the easing never reaches 0 exactly.
        m_rise += (0.0f - m_rise) * kReturnEase;
        if (m_rise - 1.0f <= 0.0f)
            m_state = kState_Resting;
    }
}

float SkurlHUDPanel::Update(float gameTime)
{
    BaseEntity::Update(gameTime);
    // The state comes first, since the number and the rise both depend on it. The rise comes last
    // and may itself finish a state, turning leaving into away or returning into resting.
    UpdateState();
    if (DestructibleEntity* creature = GetCreature())
    {
        UpdateNumber(creature, gameTime);
        const XVector2f at = creature->GetWorldPosition();
        m_anchor = XVector3f(at.x, at.y, 1.0f);
    }
    UpdateRise();
    return kLogicStep;
}

// ---- the render step ----

bool SkurlHUDPanel::IsVisibleNow(DestructibleEntity* creature)
{
    if (m_state == kState_Gauge)
    {
        // In flight only the viewer rule counts; the creature's own shown, paused and dead tests
        // below are not asked.
        SkurlMan* creatures = SkurlMan::GetInstance();
        return creatures == nullptr || !creatures->IsHiddenFromLocalUser(m_skurl);
    }
    const bool running = (creature->GetFlags() & (kTaskFlag_Paused | kTaskFlag_Frozen)) == 0;
    return creature->IsShown() && running && !creature->IsDead() && !creature->IsExplosionSuppressed();
}

// Asks for one image rebuild from the counter all panels share. A refusal changes nothing, so the
// dirty flags remain and the panel asks again at its next draw. Without a HUD manager there is no
// limit.
bool SkurlHUDPanel::TakeBudget()
{
    SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    if (hud == nullptr)
        return true;
    if (hud->GetTextRebuildBudget() > kBudgetLimit)
        return false;
    hud->SetTextRebuildBudget(hud->GetTextRebuildBudget() + 1);
    return true;
}

const char* const* SkurlHUDPanel::Plates() const
{
    return m_vital ? m_vitalPlates : m_plain;
}

uint32_t SkurlHUDPanel::RecordPlates(bool names)
{
    SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    const uint32_t pass = hud != nullptr ? hud->GetNamePlatePass() : 0;
    // The wanted size is used only once that font is loaded; until then the text is drawn at the
    // default size.
    const uint32_t size = SkurlHUDDraw::IsFontLoaded(kFont, m_fontSize) ? m_fontSize : kDefaultFontSize;
    float colour[4];
    SkurlHUDPlate::ColourOf(m_teamColour, colour);
    XString lines[2];
    uint32_t count = 0;
    if (names)
    {
        lines[count++] = m_name;
        // Mode 0 adds the team name as a second line, which the loop below puts above the
        // creature's name.
        if (m_mode == 0)
            lines[count++] = m_teamName;
    }
    else if (m_shown == kInfinite)
    {
        lines[count++] = Gui::Translate("Gui.Common.Infinite");
    }
    else
    {
        lines[count++].Format("%u", m_shown);
    }
    // Everything up to EndImage is recorded around the origin. DrawPlates adds the screen
    // position, so a moving creature needs no new image.
    SkurlHUDDraw::BeginImage(pass);
    for (uint32_t i = 0; i < count; ++i)
    {
        SkurlHUDPlate::Shape shape;
        if (!SkurlHUDPlate::Measure(Plates(), kFont, size, lines[i], m_scale, &shape))
            continue;
        // Each plate one plate height above the one before.
        const float y = float(i) * shape.height;
        SkurlHUDPlate::DrawPlate(pass, Plates(), shape, 0.0f, y, m_depth, m_scale);
        SkurlHUDPlate::DrawText(kFont, size, lines[i], 0.0f, y, shape, m_shadowOrder, m_textOrder, colour);
    }
    return SkurlHUDDraw::EndImage();
}

// Draws the name and number images, recording first those that are dirty or missing. False means
// the budget ran out, and RenderUpdate then leaves out the prompt for that frame too.
bool SkurlHUDPanel::DrawPlates()
{
    SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    const CameraMan* camera = CameraMan::GetInstance();
    const float zoom = camera != nullptr ? camera->GetZoomFraction() : 0.0f;
    // At scale 1 with no rise the plates stand 130 above the creature at zoom fraction 0 and 55 at
    // zoom fraction 1. The rise lifts them further while they leave.
    const float y0 = m_scale * (kHeightNear - kHeightZoomDrop * zoom) + m_scale * m_rise;
    const float h = m_plateHeight;
    const XVector2f at = hud != nullptr ? hud->WorldToScreen(m_anchor) : XVector2f{m_anchor.x, m_anchor.y};
    const uint32_t pass = hud != nullptr ? hud->GetNamePlatePass() : 0;
    const int32_t depth = IsCurrent() ? m_currentDepth : m_depth;
    // The gauge has no name above it. A name marked dirty meanwhile stays marked and is recorded
    // once the gauge is over.
    if (m_state != kState_Gauge)
    {
        // Health alone has no name image: a missing one is no reason to spend the budget.
        if (m_nameDirty || (m_nameImage == 0 && m_mode != 2))
        {
            if (!TakeBudget())
                return false;
            // Cleared only after the budget is granted; clearing it earlier would lose the request
            // when it is refused.
            m_nameDirty = false;
            SkurlHUDDraw::FreeImage(m_nameImage);
            m_nameImage = m_mode != 2 ? RecordPlates(true) : 0;
        }
        if (m_nameImage != 0 && m_mode != 2)
            SkurlHUDDraw::DrawImage(pass, m_nameImage, at.x, at.y + (m_mode == 0 ? y0 + h : y0 + 0.5f * h), depth);
    }
    if (m_numberImage == 0 || m_numberDirty)
    {
        if (!TakeBudget())
            return false;
        m_numberDirty = false;
        SkurlHUDDraw::FreeImage(m_numberImage);
        m_numberImage = RecordPlates(false);
    }
    if (m_numberImage != 0)
    {
        // With y0 at 130 and h at 20, mode 1 draws the name at 140 and the number at 110. Mode 2
        // has no name, so its number moves up to 120. The gauge uses the mode 1 height, except in
        // mode 0.
        const float raise = m_mode == 0                                ? y0 - 1.5f * h
                            : (m_mode == 1 || m_state == kState_Gauge) ? y0 - h
                                                                       : y0 - 0.5f * h;
        SkurlHUDDraw::DrawImage(pass, m_numberImage, at.x, at.y + raise, depth);
    }
    return true;
}

void SkurlHUDPanel::DrawPrompt()
{
    // The text names the vehicle's type, so another vehicle needs another image. This runs before
    // the shown test, so an outdated image is freed even while no prompt is drawn.
    if (m_enterable != m_prompted)
    {
        m_prompted = m_enterable;
        SkurlHUDDraw::FreeImage(m_promptImage);
        m_promptImage = 0;
    }
    if (!m_promptShown)
        return;
    SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    const CameraMan* camera = CameraMan::GetInstance();
    // The offset shrinks as the camera comes closer: an offset of 50 counts in full at render zoom
    // 1 and as 30 at render zoom 0.
    const float k = camera != nullptr ? 1.0f - 0.4f * (1.0f - camera->GetRenderZoomFraction()) : 1.0f;
    const XVector3f world(m_promptAnchor.x, m_promptAnchor.y + k * m_enterOffset, 1.0f);
    const XVector2f at = hud != nullptr ? hud->WorldToScreen(world) : XVector2f{world.x, world.y};
    const uint32_t pass = hud != nullptr ? hud->GetGameForegroundPass() : 0;
    if (m_promptImage == 0)
    {
        char id[96];
        std::snprintf(id, sizeof(id), "Gui.Vehicle.Enter%s", GetVehicleTypeName(uint32_t(m_vehicleType)));
        const XString text = ReplaceControlPrompts(Gui::Translate(id));
        const float width = SkurlHUDDraw::TextWidth(kPromptFont, kPromptFontSize, text);
        // Centres the text on the anchor. The shadow is the same text one pixel right and one
        // down, with the lower order so that it lies beneath.
        const float left = -width / 2.0f;
        SkurlHUDDraw::BeginImage(pass);
        SkurlHUDDraw::Text(kPromptFont, kPromptFontSize, text, left + 1.0f, -1.0f, 1, kPromptShadow);
        SkurlHUDDraw::Text(kPromptFont, kPromptFontSize, text, left, 0.0f, 2, kPromptText);
        m_promptImage = SkurlHUDDraw::EndImage();
    }
    SkurlHUDDraw::DrawImage(pass, m_promptImage, at.x, at.y, kPromptDepth);
}

float SkurlHUDPanel::RenderUpdate(float renderTime)
{
    BaseEntity::RenderUpdate(renderTime);
    DestructibleEntity* creature = GetCreature();
    if (creature == nullptr)
        return 0.0f;
    // Stored before the HUD switch is looked at, so it tells whether the creature allows a panel,
    // not whether one was drawn.
    m_visible = IsVisibleNow(creature);
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    if (!m_visible || (cache != nullptr && cache->HudEnabled == 0))
        return 0.0f;
    // The gauge-only mode shows nothing else, not even the prompt; the other modes keep the
    // prompt while their plates are away.
    if (m_mode == 3 && m_state != kState_Gauge)
        return 0.0f;
    const bool plates = m_state != kState_Away;
    if (plates && !DrawPlates())
        return 0.0f;
    DrawPrompt();
    return 0.0f;
}

// ---- slots ----

void SkurlHUDPanel::OnDetached()
{
    for (const char*& plate : m_plain)
        plate = nullptr;
    BaseEntity::OnDetached();
}

void SkurlHUDPanel::ReleaseReferences()
{
    // The zeros matter as much as the freeing: DrawPlates and DrawPrompt take 0 as no image and
    // record afresh, and a second call has no old number to free again.
    for (uint32_t* image : {&m_nameImage, &m_numberImage, &m_promptImage})
    {
        SkurlHUDDraw::FreeImage(*image);
        *image = 0;
    }
    BaseEntity::ReleaseReferences();
}

void SkurlHUDPanel::PostSnapshotLoad()
{
    BaseEntity::PostSnapshotLoad();
    // The moving state starts over after a load: plates at rest, no rise, images recorded anew.
    // The next tick goes to 0 because the loaded game time may be earlier than the one it was set
    // from, which would hold the number still.
    m_nameDirty = m_numberDirty = true;
    m_state = kState_Resting;
    m_rise = 0.0f;
    m_nextTick = 0.0f;
    if (const DestructibleEntity* creature = GetCreature())
    {
        // The restored health is shown at once instead of being counted to from the value before
        // the load.
        m_shown = uint32_t(creature->GetHealth() > 0 ? creature->GetHealth() : 0);
        m_numberInitialised = true;
    }
}
