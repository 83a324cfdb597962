// What an item answers around input: its dirty action group, the texts it translates, the
// item it offers the focus to first, whether the pointer is over it, its activation prime, and
// the logical inputs it tells its parent of or takes (pages, directions, tabs).
#include <cmath>
#include <cstring>

#include "XRender/display/XDisplayBase.h"
#include "XRender/display/XDisplayManager.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Base/cIPB_FixedString.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
// A translated text as much as a fixed text holds of it.
void Bounded(std::string& out, const char* text)
{
    // The count cuts the copy off at what a fixed text can hold. The text must not be null, so
    // callers put an empty text or the text ID in place of a missing one.
    out.assign(text, static_cast<size_t>(cIPB_FixedString::HeldLength(text)));
}
} // namespace

// Gives an index that is fit for the scene's action group table, or -1 for no group. Callers need
// only test for a negative answer: of 0, 99, 100 and -5, the first two are returned and the others
// become -1.
int32_t cIP2_2DP::GetDirtyActionGroup() const
{
    const int32_t group = m_NDSID.m_DirtyActionGroup;
    if (group == -1)
        return -1;
    if (group >= 0 && group < cIP2_2DScene::kActionGroupCount)
        return group;
    // The value comes from the scene file and indexes a table of 100.
    if (m_bBadActionGroupLogged == 0)
    {
        // One warning per item: the item remembers that it complained, so repeated clicks on it do
        // not fill the log.
        m_bBadActionGroupLogged = 1;
        cIPB_LogWarning("cIP2_2DP::GetDirtyActionGroup --> Item [%s] names action group %d outside 0 to %d; it is "
                        "not used",
                        GetName(), group, cIP2_2DScene::kActionGroupCount - 1);
    }
    return -1;
}

void cIP2_2DP::MarkDirtyActionGroup()
{
    const int32_t group = GetDirtyActionGroup();
    if (group >= 0 && m_pScene != nullptr)
        m_pScene->MarkActionGroup(group, this);
}

// Primes this item whether it is shown or not, then goes down through its shown children. A hidden
// child cuts off its whole subtree, even where items below it would count as shown.
void cIP2_2DP::PrimeEventTree(int32_t event)
{
    PrimeEvent(event);
    for (cIP2_2DP* child = m_pFirstChild; child != nullptr; child = child->m_pNext)
        if (child->IsShown())
            child->PrimeEventTree(event);
}

// Fills the output text in every case; the return value and the translated flag agree and say only
// that a lookup was asked. Without a text ID the fallback is used, and without a lookup function
// the ID itself is the text.
bool cIP2_TranslateText(const char* textId, const char* fallback, std::string& out, bool& translated)
{
    translated = false;
    if (textId == nullptr || textId[0] == '\0')
    {
        Bounded(out, fallback != nullptr ? fallback : "");
        return false;
    }
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    const cIP2_2DSystem::TextLookup lookup = system != nullptr ? system->GetTextLookup() : nullptr;
    if (lookup == nullptr)
    {
        Bounded(out, textId);
        return false;
    }
    const char* answer = lookup(textId);
    translated = true;
    // An ID the lookup has no text for shows as the ID itself, yet still counts as translated.
    Bounded(out, answer != nullptr && answer[0] != '\0' ? answer : textId);
    return true;
}

bool cIP2_2DP::TranslateText(const char* textId, const char* fallback, std::string& out, bool& translated) const
{
    return cIP2_TranslateText(textId, fallback, out, translated);
}

// Searches depth first, the item before its children and siblings in list order, and the first
// focused item ends it. Hidden items are searched too.
cIP2_2DP* cIP2_2DP::FindFocusedDescendant()
{
    if (IsFocused())
        return this;
    for (cIP2_2DP* child = m_pFirstChild; child != nullptr; child = child->m_pNext)
        if (cIP2_2DP* found = child->FindFocusedDescendant())
            return found;
    return nullptr;
}

// Walks a sibling list, carrying the best item so far down into each subtree. Order 999 wins at
// once, even without the focusable flag. Otherwise a child replaces its parent only with a
// strictly higher order: under a focusable parent of order 5, a child of order 7 is chosen, but
// one of order 5 is not.
cIP2_2DP* cIP2_2DP::FindDefaultFocus(cIP2_2DP* first, cIP2_2DP* best)
{
    for (cIP2_2DP* item = first; item != nullptr; item = item->m_pNext)
    {
        // Skipping a hidden item skips its children as well, so nothing below it can be offered
        // the focus.
        if (!item->IsShown())
            continue;
        if (item->GetFocusOrder() == 999)
            return item;
        if (item->HasFlagBits(kFlag_Focusable) && (best == nullptr || item->GetFocusOrder() > best->GetFocusOrder()))
            best = item;
        // Once the item or its subtree gave a best one, later siblings are not visited.
        best = FindDefaultFocus(item->m_pFirstChild, best);
        if (best != nullptr)
            return best;
    }
    return best;
}

bool cIP2_2DP::IsPointerOver(float x, float y) const
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    if (system == nullptr || system->GetDisplaySize().width <= 0.0f || IsInvisible())
        return false;
    if (!HasFlagBits(kFlag_Clickable) || !IsShown() || HasFlagBits(kFlag_IsRoot))
        return false;
    // Changes x and y in place; the pointer offset and zoom below must therefore be applied after
    // it.
    system->ScreenToCentred(&x, &y);
    if (const XDisplayBase* display = XDisplayManager::GetInstance()->GetCurrent())
    {
        const XPointerDevice& pointer = display->GetPointerDevice();
        // A zoom of 0 or one that is not finite would send every point to infinity or NaN,
        // so nothing could be pointed at: the device is then taken as unzoomed.
        const float zoom = std::isfinite(pointer.zoom) && pointer.zoom != 0.0f ? pointer.zoom : 1.0f;
        // The offset comes off before the division: with an offset of 20 and a zoom of 2, an x of
        // 120 becomes 50.
        x = (x - pointer.offset[0]) / zoom;
        y = (y - pointer.offset[1]) / zoom;
    }
    float left, top, w, h;
    GetScreenRect(&left, &top, &w, &h);
    // Y grows upwards here, so the rectangle reaches from its top down to top - h, edges included:
    // a top of 100 and a height of 40 take y from 60 to 100.
    return x >= left && x <= left + w && y <= top && y >= top - h;
}

// Unlike the directions, a page input is passed on whether pressed or released, and the parent's
// answer is returned.
bool cIP2_2DP::OnInputPageUp(bool)
{
    return m_pParent != nullptr && m_pParent->OnChildPageUp(this);
}

bool cIP2_2DP::OnInputPageDown(bool)
{
    return m_pParent != nullptr && m_pParent->OnChildPageDown(this);
}

// The parent is told on release only, so one press and release counts once. Its answer is dropped,
// and the input is reported as not taken. The other three directions work alike.
bool cIP2_2DP::OnInputLeft(bool pressed, float)
{
    if (!pressed && m_pParent != nullptr)
        m_pParent->OnChildInputLeft(this);
    return false;
}

bool cIP2_2DP::OnInputRight(bool pressed, float)
{
    if (!pressed && m_pParent != nullptr)
        m_pParent->OnChildInputRight(this);
    return false;
}

bool cIP2_2DP::OnInputUp(bool pressed, float)
{
    if (!pressed && m_pParent != nullptr)
        m_pParent->OnChildInputUp(this);
    return false;
}

bool cIP2_2DP::OnInputDown(bool pressed, float)
{
    if (!pressed && m_pParent != nullptr)
        m_pParent->OnChildInputDown(this);
    return false;
}

// Climbs one level at a time, each item naming itself as the child, so a parent hears of its own
// direct child and not of the item where the input began. An item without a parent ends the climb
// with false.
bool cIP2_2DP::OnChildInputLeft(cIP2_2DP*)
{
    return m_pParent != nullptr && m_pParent->OnChildInputLeft(this);
}

bool cIP2_2DP::OnChildInputRight(cIP2_2DP*)
{
    return m_pParent != nullptr && m_pParent->OnChildInputRight(this);
}

bool cIP2_2DP::OnChildInputUp(cIP2_2DP*)
{
    return m_pParent != nullptr && m_pParent->OnChildInputUp(this);
}

bool cIP2_2DP::OnChildInputDown(cIP2_2DP*)
{
    return m_pParent != nullptr && m_pParent->OnChildInputDown(this);
}

bool cIP2_2DP::OnChildPageUp(cIP2_2DP*)
{
    return m_pParent != nullptr && m_pParent->OnChildPageUp(this);
}

bool cIP2_2DP::OnChildPageDown(cIP2_2DP*)
{
    return m_pParent != nullptr && m_pParent->OnChildPageDown(this);
}

// Press and release are both taken when there is a scene, but the tab changes on release only.
bool cIP2_2DP::OnInputTabPrevious(bool pressed)
{
    if (m_pScene == nullptr)
        return false;
    if (!pressed)
        m_pScene->GetFocusSystem().SelectPreviousTab();
    return true;
}

bool cIP2_2DP::OnInputTabNext(bool pressed)
{
    if (m_pScene == nullptr)
        return false;
    if (!pressed)
        m_pScene->GetFocusSystem().SelectNextTab();
    return true;
}
