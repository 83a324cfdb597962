/*
 * Hands out ids, fills a table indexed by them and moves one current pointer through the tree of
 * displays. Get makes a table entry current only while nothing is; Select then goes one level down
 * to a child, Release one level up, and MakeCurrent climbs with Release until Get succeeds or the
 * climb ends. Of these only Get activates a context, since a logical display hands out its
 * parent's.
 */
#include "XRender/display/XDisplayManager.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "XRender/XRenderModule.h"
#include "XRender/display/XDisplayContext.h"
#include "XRender/display/XDisplayLogical.h"
#include "XRender/scenescript/SceneDisplays.h"

namespace
{
constexpr const char* kUnknownId = "XDisplayManager::Get --> Cannot GET display using ID [%d]";

bool LookUpSceneDisplay(const char* name, int32_t* id)
{
    // A null or empty name succeeds too once display 1 exists; on failure *id keeps its value.
    const XDisplayBase* display = XDisplayManager::GetInstance()->FindByName(name);
    if (display == nullptr)
        return false;
    *id = static_cast<int32_t>(display->GetId());
    return true;
}
} // namespace

XDisplayManager* XDisplayManager::GetInstance()
{
    // Never destroyed: displays are asked for until the process ends.
    static XDisplayManager* const s_pInstance = new XDisplayManager;
    return s_pInstance;
}

XDisplayManager::XDisplayManager()
{
    m_ids.Initialise(kCapacity, false);
    Reset();
    SetSceneDisplayLookup(&LookUpSceneDisplay);
    m_ready = 1;
}

void XDisplayManager::Report(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    // Display names end up in this text, so it is passed as an argument: a percent sign in a name
    // must not be read as a format.
    XRenderLogError("%s", text);
}

void XDisplayManager::ReportUnknownId(uint32_t id) const
{
    Report(kUnknownId, static_cast<int>(id));
}

uint32_t XDisplayManager::TakeId()
{
    // Id 0 is used too: 99 displays fill the table.
    if (m_ids.GetUsedCount() + 1 >= kCapacity - 1)
    {
        Report("XDisplayManager --> Display Cannot Initialise --> ID List is Full");
        return 0;
    }
    const uint32_t id = m_ids.AllocateID();
    if (id == 0 || id >= kCapacity)
    {
        Report("XDisplayManager --> Display Cannot Initialise --> Cannot get a Unique ID");
        return 0;
    }
    return id;
}

uint32_t XDisplayManager::Create(XDisplayBase* display, const char* name, void* nativeView)
{
    if (display == nullptr)
        return 0;
    const uint32_t id = TakeId();
    if (id == 0)
    {
        delete display;
        return 0;
    }
    display->SetRegistration(id, XString(name));
    // Entered before Initialise, so the display can already be found by id and name while it
    // initialises.
    m_table[id] = display;
    if (display->Initialise(id, nativeView, 0) != 0)
    {
        Report("XDisplayManager::Create --> Problem Initialise Display [%s]",
               static_cast<const char*>(display->GetName()));
        // Nothing may keep a display that failed: its entry and id go with it.
        m_table[id] = nullptr;
        m_ids.FreeID(id);
        delete display;
        return 0;
    }
    // A later physical display shares the first one's device state.
    if (id >= 2 && m_table[1] != nullptr && m_table[1]->GetContext() != nullptr &&
        display->GetContext() != nullptr)
        display->GetContext()->ShareFrom(m_table[1]->GetContext()->GetHandle());
    return id;
}

uint32_t XDisplayManager::AddDisplay(XDisplayLogical* display, const char* name, const char* parentName)
{
    if (display == nullptr)
        return 0;
    for (uint32_t id = 1; id < kCapacity; ++id)
    {
        // Entered twice, it would be deleted twice.
        if (m_table[id] == display)
        {
            Report("XDisplayManager::AddDisplay --> Display [%s] is registered already as ID [%u]",
                   static_cast<const char*>(display->GetName()), id);
            return 0;
        }
    }
    // The parent is found before the display is entered, so the display cannot be found as its
    // own parent under its new name.
    XDisplayBase* parent = FindByName(parentName);
    // Only a failed lookup is reported: if another display already has this name, that one was
    // found and becomes the parent.
    if (parent == nullptr && name != nullptr && name[0] != '\0' && parentName != nullptr &&
        std::strcmp(name, parentName) == 0)
        Report("XDisplayManager::AddDisplay --> Display [%s] cannot draw into itself; it has no parent",
               name);
    const uint32_t id = TakeId();
    if (id == 0)
    {
        delete display;
        return 0;
    }
    display->SetRegistration(id, XString(name));
    m_table[id] = display;
    // A new entry can already be in the parent's chain, because SetParent also takes unregistered
    // displays. If A was given parent B earlier, adding B under A would close a loop, so it is
    // refused. A null parent is never refused, which is why the report may read the parent's name.
    if (!display->SetParent(parent))
    {
        Report("XDisplayManager::AddDisplay --> Display [%s] cannot draw into [%s], which draws into "
               "it; it has no parent",
               name != nullptr ? name : "", static_cast<const char*>(parent->GetName()));
        // A refused SetParent keeps the old parent, so one set before registration is cleared
        // here.
        display->SetParent(nullptr);
    }
    return id;
}

XDisplayBase* XDisplayManager::FindByName(const char* name) const
{
    if (name == nullptr || name[0] == '\0')
        return m_table[1];
    // Names may repeat; the lowest id wins. Entry 0 stays null, as TakeId answers 0 only for
    // failure.
    for (uint32_t id = 0; id <= m_ids.GetHighestID() && id < kCapacity; ++id)
    {
        if (m_table[id] != nullptr && std::strcmp(m_table[id]->GetName(), name) == 0)
            return m_table[id];
    }
    return nullptr;
}

int32_t XDisplayManager::Get(uint32_t id)
{
    // The table is not consulted while a display is current: with display 1 current, Get(50)
    // answers 10 whether or not 50 exists.
    if (m_pCurrent != nullptr)
        return m_pCurrent->GetId() == id ? kGet_Current : kGet_OtherCurrent;
    if (id == 0)
        return kGet_NoDisplay;
    if (id > m_ids.GetHighestID() || id >= kCapacity)
    {
        ReportUnknownId(id);
        return kGet_NoDisplay;
    }
    if (m_table[id] == nullptr)
        return kGet_NoDisplay;
    m_pCurrent = m_table[id];
    if (XDisplayContext* context = m_pCurrent->GetContext())
        context->Activate();
    return kGet_Current;
}

int32_t XDisplayManager::MakeCurrent(uint32_t id)
{
    // With 2 under 1 and 3 under 2, going from 3 to 1 answers 10, releases to 2, answers 10,
    // releases to 1 and answers 0. Going from 2 to a sibling stops at physical display 1, which
    // then stays current: the climb is not undone.
    int32_t answer = Get(id);
    // Each step goes one parent up, so the walk ends: at the asked display, at a physical
    // display, or with nothing current; parents never lead back, and the bound holds besides.
    for (uint32_t step = 0; step < kCapacity && answer == kGet_OtherCurrent &&
                            dynamic_cast<XDisplayLogical*>(m_pCurrent) != nullptr;
         ++step)
    {
        Release();
        answer = Get(id);
    }
    if (answer == kGet_OtherCurrent)
        Report("XDisplayManager::MakeCurrent --> Display [%u] is current, cannot make display [%u] current",
               m_pCurrent->GetId(), id);
    else if (answer != kGet_Current)
        Report("XDisplayManager::MakeCurrent --> No display with ID [%u]", id);
    return answer;
}

bool XDisplayManager::Select(uint32_t id)
{
    if (id == 0 || id > m_ids.GetHighestID() || id >= kCapacity)
    {
        ReportUnknownId(id);
        return false;
    }
    XDisplayLogical* logical = dynamic_cast<XDisplayLogical*>(m_table[id]);
    // An empty entry casts to null and is refused too. With nothing current, a logical display
    // without a parent passes, null matching null. Call Release only after a true answer, or it
    // steps up from the display that was current before.
    if (logical == nullptr || logical->GetParent() != m_pCurrent)
        return false;
    m_pCurrent = logical;
    return true;
}

void XDisplayManager::Release()
{
    if (XDisplayLogical* logical = dynamic_cast<XDisplayLogical*>(m_pCurrent))
        m_pCurrent = logical->GetParent();
}

void XDisplayManager::Reset()
{
    // Parents may go before their children and m_pCurrent is cleared only after the loop, so a
    // display's destructor must not use its parent or the current display.
    for (uint32_t id = 0; id < kCapacity; ++id)
    {
        delete m_table[id];
        m_table[id] = nullptr;
    }
    m_ids.Reset();
    m_pCurrent = nullptr;
}

XDisplayBase* XDisplayManager::GetDisplay(uint32_t id) const
{
    // The id minus one, unsigned: 0 is out of reach too.
    if (id - 1 >= GetDisplayCount() || id >= kCapacity)
    {
        ReportUnknownId(id);
        return nullptr;
    }
    return m_table[id];
}
