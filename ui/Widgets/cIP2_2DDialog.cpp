/*
 * Runs a dialog through one registered callback: being shown, being hidden and each action from
 * inside become numbered messages, and the answer to an action decides whether the dialog closes.
 * SetActive sends its message before the base changes the state, and OnDialogAction ends a closing
 * answer through SetActive. The callback may delete the dialog, so both check a watch before
 * touching it again. Drawing is separate: FetchFrame takes the texture from the style guide while
 * the style is dirty, and Render draws it.
 */
#include "ui/Widgets/cIP2_2DDialog.h"

#include <json/value.h>
#include <rapidjson/document.h>

#include "ui/Base/cIPB_JsonRead.h"
#include "ui/Items/IP2_JsonRead.h"
#include "ui/Items/IP2_Textures.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_StyleGuide.h"
#include "ui/Resources/cRM_Texture.h"
#include "ui/Widgets/IP2_CallbackIDs.h"

cIP2_2DDialog::~cIP2_2DDialog()
{
    m_CallbackID = 0;
    m_pFrameTexture = nullptr;
}

cIP2_2DP* cIP2_2DDialog::Clone() const
{
    auto* copy = new cIP2_2DDialog();
    if (!copy->Assign(*this))
    {
        delete copy;
        return nullptr;
    }
    copy->m_pFrameTexture = m_pFrameTexture;
    copy->m_CallbackID = m_CallbackID;
    return copy;
}

void cIP2_2DDialog::Reset()
{
    cIP2_2DP::Reset();
    m_CallbackID = 0;
    m_pFrameTexture = nullptr;
}

cIP2_2DDialog::Callback cIP2_2DDialog::FindCallback() const
{
    if (!IP2_IsRealID(m_CallbackID))
        return nullptr;
    // Looked up by ID at each use, so a changed callback ID counts from the next message on.
    return reinterpret_cast<Callback>(IP2_FindCallbackFunction(m_CallbackID));
}

uint32_t cIP2_2DDialog::MessageOf(uint32_t action)
{
    // The table leaves out 1 and 5, the shown and hidden messages, so no action can pass for one
    // of them. Action 4 becomes 6, and action 9 lies past the end and becomes 0.
    constexpr uint32_t kMessages[] = {0, 2, 3, 4, 6, 7, 8, 9, 10};
    return action < sizeof(kMessages) / sizeof(kMessages[0]) ? kMessages[action] : 0u;
}

void cIP2_2DDialog::SetActive(bool active)
{
    // Only a real change is announced: setting the state the dialog already has skips the callback
    // and goes straight to the base.
    if (Callback callback = FindCallback(); callback != nullptr && IsShown() != active)
    {
        // A screen may tidy its dialog away as it shows or goes: nothing of it is touched then.
        const cIP2_FocusSystem::Watch watch(this);
        callback(this, nullptr, active ? kMessage_Shown : kMessage_Hidden);
        if (watch.Get() == nullptr)
            return;
    }
    cIP2_2DP::SetActive(active);
}

uint32_t cIP2_2DDialog::OnDialogAction(cIP2_2DP* item, uint32_t action)
{
    // The callback, and the input a replay hands on, may delete the dialog: nothing of it is
    // touched once it is gone.
    const cIP2_FocusSystem::Watch watch(this);
    const Callback callback = FindCallback();
    // Without a callback, actions 1 and 2 answer 1, which closes the dialog plainly; other actions
    // answer 0 and leave it open.
    const uint32_t answer = callback != nullptr ? callback(this, item, MessageOf(action))
                                                : (action == 1 || action == 2 ? 1u : 0u);
    if (watch.Get() == nullptr ||
        (answer != kAnswer_Close && answer != kAnswer_CloseAndRelease && answer != kAnswer_CloseAndReplay))
        return answer;
    // Releasing or replaying comes before the closing message, and either needs a scene. Without
    // one, answers 2 and 3 close just as 1 does.
    cIP2_2DScene* scene = GetScene();
    if (answer == kAnswer_CloseAndRelease && scene != nullptr)
        scene->SetInterceptionTarget(0);
    else if (answer == kAnswer_CloseAndReplay && scene != nullptr)
        scene->RunDeferredActivation();
    if (watch.Get() == nullptr)
        return answer;
    if (callback != nullptr)
        callback(this, nullptr, kMessage_Hidden);
    if (watch.Get() != nullptr)
        SetActive(false);
    return answer;
}

bool cIP2_2DDialog::FetchFrame()
{
    if ((GetDirty() & kDirty_Style) != 0)
    {
        cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
        const char* styleName = GetStyle().GetString();
        const cIP2_Style* style =
            system != nullptr
                ? system->GetStyleGuide().FindStyle(kType, styleName != nullptr ? styleName : "")
                : nullptr;
        const cIP2_StyleState* normal =
            style != nullptr ? cIP2_StyleGuide::FindState(style, "Normal") : nullptr;
        // Tried again at every draw until the style and its state are there.
        if (normal == nullptr)
            return false;
        m_pFrameTexture = IP2_PreparedTexture(normal->texture.c_str());
        // The mark is cleared even when the texture is missing. The next draw then finds neither
        // mark nor texture and sets the mark again, so the fetch itself is repeated on the draw
        // after that.
        ClearDirty(kDirty_Style);
        if (m_pFrameTexture == nullptr)
            return false;
    }
    if (m_pFrameTexture == nullptr)
    {
        SetFlag(kDirty_Style);
        return false;
    }
    return true;
}

void cIP2_2DDialog::Render()
{
    // The whole texture over the item: the frame is not mapped onto a packed part, nor kept
    // to the screen's proportions.
    if (!FetchFrame())
        return;
    // Reached only with a texture in hand; a draw without one leaves the redraw mark standing.
    DrawTexturedQuad(m_pFrameTexture, GetRect(), GetWorldMatrix(), GetLayer(), kQuad_Frame);
    ClearRedraw();
}

bool cIP2_2DDialog::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DP::SerialiseOut(record))
        return false;
    record["dialog"]["m_CallbackID"] = static_cast<Json::UInt>(m_CallbackID);
    return true;
}

bool cIP2_2DDialog::SerialiseIn(const rapidjson::Value& record)
{
    if (!cIP2_2DP::SerialiseIn(record))
        return false;
    m_CallbackID = IP2_JsonUnsigned(cIPB_JsonMember(&record, "dialog"), "m_CallbackID");
    // A loaded record may bring another style, so the frame is fetched afresh at the next draw.
    SetFlag(kDirty_Style);
    return true;
}

bool cIP2_2DDialog::AnalyseIDs()
{
    if (GetScene() == nullptr)
        return true;
    bool problem = cIP2_2DP::AnalyseIDs();
    // An ID that is not real means no callback and is no problem; only a real ID unknown to the
    // registry is reported.
    if (IP2_IsRealID(m_CallbackID) && !IP2_HasCallbackRecord(m_CallbackID))
    {
        IP2_ReportBadCallbackID(*this, "Dialog with Bad callback", m_CallbackID);
        problem = true;
    }
    return problem;
}
