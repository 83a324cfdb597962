/*
 * Holds the UI flow as a whole: it loads the flow file into a table of template items, opens the
 * first screen and then runs the flow frame by frame. Update frees finished dialog requests, lets
 * exceptions check themselves, and drives music and navigation before it ends the input frame;
 * Render hands over to navigation. Dialog requests sit in a fixed table addressed by ID and point
 * at the 2D scene that shows them. Scene files can be parsed ahead on a thread, which has to be
 * joined before the preload map is cleared.
 */
#include "ui/Flow/cIP2_RFlowSystem.h"

#include <cstring>

#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/HuxLoadProgress.h"
#include "XBase/HuxStringHelpers.h"
#include "XT/XTThread.h"
#include "ui/Base/cIPB_FileSystem_IOS.h"
#include "ui/Base/cIPB_JsonRead.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Base/cIPB_String.h"
#include "ui/Flow/cIP2_CallbackRecord.h"
#include "ui/Flow/cIP2_FlowRead.h"
#include "ui/Flow/cIP2_RFlowException.h"
#include "ui/Flow/cIP2_RFlowQuestion.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowStart.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
// An ID is complete when both its type (high half) and its index (low half) are set: 0x00020005
// passes, 0x00020000 does not.
bool BothHalves(uint32_t id)
{
    return (id >> 16) != 0 && (id & 0xFFFFu) != 0;
}

// The whole file, or false when it cannot be read.
bool ReadWhole(const std::string& path, std::vector<char>* bytes)
{
    uint32_t size = 0;
    char* data = cIPB_LoadFile(path.c_str(), &size);
    if (data == nullptr)
        return false;
    // The loader hands over an array that must be freed here, so it is copied first. No terminator
    // is added; callers append one before parsing.
    bytes->assign(data, data + size);
    delete[] data;
    return true;
}
} // namespace

// Runs RunPreload on its own thread. It keeps a reference to the flow system, so the system must
// outlive it, which the join in the destructor ensures.
class cIP2_RFlowSystem::PreloadTask : public XTThread
{
public:
    explicit PreloadTask(cIP2_RFlowSystem& flow) : XTThread("XTThread_Generic"), m_flow(flow) {}
    int Run(void*) override
    {
        m_flow.RunPreload();
        return 0;
    }

private:
    cIP2_RFlowSystem& m_flow;
};

// Empties a request but leaves its id alone, since that names the slot and not its content. A
// dialogCode of -1 stands for no code.
void cIP2_DialogRequest::Reset()
{
    inUse = 0;
    title.clear();
    message.clear();
    for (std::string& label : labels)
        label.clear();
    scene = nullptr;
    page.Reset();
    options[0] = options[1] = options[2] = 0;
    option = 0;
    value = 0;
    answer = 0;
    dialogCode = -1;
    priority = -1;
    shown = 0;
}

cIP2_RFlowSystem::cIP2_RFlowSystem() : m_navigation(*this)
{
    Reset();
}

cIP2_RFlowSystem::~cIP2_RFlowSystem()
{
    // The thread works on m_preloads, so it must end before any member goes.
    WaitForPreload();
    // Scenes that close can call ForgetScene, which walks the templates, so the items in play go
    // first.
    m_navigation.Reset();
    ClearTemplates();
    m_preloads.clear();
}

cIP2_RFlowSystem* cIP2_RFlowSystem::GetInstance()
{
    return GetPublished();
}

bool cIP2_RFlowSystem::Initialise(const char* flowPath)
{
    return GetOrMake()->Load(flowPath);
}

void cIP2_RFlowSystem::ClearTemplates()
{
    // The exception list and the start pointer refer to items the template table owns, so they are
    // emptied before the items are deleted.
    m_exceptions.clear();
    m_pStart = nullptr;
    m_templates.clear();
    // The table is refilled with null entries at full size, because CreateFlowItem writes straight
    // to the slot its index names.
    m_templates.resize(kTemplateTable);
}

void cIP2_RFlowSystem::Reset()
{
    // The preload thread reads the maps: it must be done before they go.
    WaitForPreload();
    // Needs m_bInitialised still set, as ResetDialogRequests does nothing without it.
    if (m_bInitialised)
        ResetDialogRequests();
    m_navigation.Reset();
    // A scene set to stand for the current or the background one went with the navigation.
    m_pCurrentScene = nullptr;
    m_pBackgroundScene = nullptr;
    ClearTemplates();
    m_templateIds.Shutdown();
    m_flowPath = "";
    m_tracker.Reset();
    m_music.Reset();
    m_ScreenFlag = 0;
    m_bAllowSystemDialog = true;
    // With no preload running, the flag reads as complete, so nobody waits for a thread that was
    // never started.
    m_bPreloadComplete.store(true, std::memory_order_release);
    m_bExceptionRaised = false;
    m_preloads.clear();
    m_bInitialised = false;
}

bool cIP2_RFlowSystem::Load(const char* flowPath)
{
    if (flowPath == nullptr || flowPath[0] == '\0')
        return false;
    XID_TypeIDSystem::GetInstance();
    // A second start (the application started again in one process) begins from nothing: the
    // items shown by the first would otherwise be found in play and merely re-entered.
    Reset();
    cIPB_String normalised(flowPath);
    normalised.NormalisePath();
    m_flowPath = normalised.GetString();
    // A result of 0 means failure. The pool must be ready before the file is read, because
    // CreateFlowItem refuses every ID until it is.
    if (m_templateIds.Initialise(kTemplatePool, false) == 0)
    {
        cIPB_LogWarning("cIP2_RFlowSystem::Initialise --> Problem Initialising the UID System");
        return false;
    }
    if (!LoadFlowFile(m_flowPath))
    {
        cIPB_LogWarning("cIP2_RFlowSystem::Initialise --> Problem loading the Realtime Flow System");
        return false;
    }
    // Runs after the whole file is loaded, since an exception may link to a scene whose record
    // comes later.
    BuildExceptionList();
    cIP2_CallbackRegistry& registry = cIP2_2DSystem::GetInstance()->GetCallbackRegistry();
    if (cIP2_CallbackRecord* const* monitors = registry.GetKindTable(4))
    {
        // The loop is held to both the IDs in use and the table's size. Clearing the last results
        // keeps those of an earlier run from counting in this one.
        const uint32_t end = registry.GetKindIDs(4)->GetOptimizedLoopMax();
        for (uint32_t i = 0; i < end && i < cIP2_CallbackRegistry::kTableSize; ++i)
            if (monitors[i] != nullptr)
                monitors[i]->m_bLastResult = false;
    }
    // Set before navigating, because Update, Render and the dialog calls do nothing useful until
    // it is.
    m_bInitialised = true;
    for (uint32_t i = 0; i < kDialogCount; ++i)
    {
        m_dialogs[i] = cIP2_DialogRequest();
        // Indices in IDs start at 1, since a zero half marks an incomplete ID: m_dialogs[0] gets
        // index 1.
        m_dialogs[i].id = uint32_t(g_XIDTypeNumbers.GAME_DIALOG) << 16 | (i + 1);
    }
    // A flow without a start item, a first link or a matching target still loads successfully; it
    // just opens nothing.
    const cIP2_RFlowLink* first = m_pStart != nullptr ? m_pStart->GetFirstLink() : nullptr;
    if (cIP2_RFlowBase* target = first != nullptr ? FindFlowItem(first->m_ConnectedToID) : nullptr)
        Navigate(target, nullptr, 0);
    return true;
}

bool cIP2_RFlowSystem::LoadFlowFile(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    const std::string file(path);
    std::vector<char> bytes;
    if (!ReadWhole(file, &bytes))
    {
        cIPB_LogWarning("UISystem --> Bad filename for loading a scene [%s]", path);
        return false;
    }
    // The parser reads up to a null character, which the file's bytes do not bring along.
    bytes.push_back('\0');
    rapidjson::Document document;
    // The iterative flag makes the parser keep its own stack, so deeply nested files do not use up
    // the call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(bytes.data());
    if (document.HasParseError())
    {
        cIPB_LogWarning("Error in parsing %s @ %i [%i]", path, static_cast<int>(document.GetErrorOffset()),
                        static_cast<int>(document.GetParseError()));
        return false;
    }
    const rapidjson::Value* system = cIPB_JsonMember(document, "system");
    const rapidjson::Value* version = cIPB_JsonMember(system, "version");
    // Compared as the float the file format keeps it in.
    const float number = version != nullptr && version->IsNumber() ? static_cast<float>(version->GetDouble()) : 0.0f;
    // Version 1.0 passes and 1.5 is refused. A missing or non-numeric version counts as 0 and
    // passes.
    if (number > 1.0f)
    {
        cIPB_LogWarning("UISystem --> Scenefile is too new for this Game [%s]", path);
        return false;
    }
    const uint64_t count = cIP2_FlowRead::Count(cIPB_JsonMember(system, "loopMax"));
    // Only the records the file holds are walked, whatever the count says.
    for (const auto& [i, record] : cIPB_JsonIndexedMembers(cIPB_JsonMember(document, "list"), 0, count))
    {
        HuxReportLoadProgress(0, 0);
        if (cIPB_JsonIsEmpty(*record))
            continue;
        // A record that is not an object gets ID 0, which CreateFlowItem refuses, so it is
        // skipped.
        const uint32_t id = record->IsObject() ? cIP2_FlowRead::Unsigned(*record, "m_id") : 0u;
        cIP2_RFlowBase* item = CreateFlowItem(id);
        if (item == nullptr)
            continue;
        // The answer is not used: an item that reports trouble still stays in the table. A start
        // item registers itself with the system during this call.
        item->GameLoad(*record);
        // The record's own "m_id" is read again by the item; the table keeps the index it holds.
        if (item->IsScene())
            RegisterScenePreload(static_cast<cIP2_RFlowScene*>(item));
    }
    return true;
}

// The table is keyed by the low half alone. Once 0x00020007 exists, another ID ending in 0007 is
// refused whatever its type, so the first record in the file wins. Null is also the answer for a
// zero half, an index past the table or an unknown type.
cIP2_RFlowBase* cIP2_RFlowSystem::CreateFlowItem(uint32_t id)
{
    const uint32_t type = id >> 16;
    const uint32_t index = id & 0xFFFFu;
    if (type == 0 || index == 0 || !m_templateIds.IsInitialised() || index >= kTemplateTable ||
        m_templateIds.IsIDUsed(index))
        return nullptr;
    XID_TypeIDSystem::GetInstance();
    const XID_TypeNumbers& types = g_XIDTypeNumbers;
    std::unique_ptr<cIP2_RFlowBase> item;
    if (type == types.FLOW_TYPE_QUESTION)
        item = std::make_unique<cIP2_RFlowQuestion>();
    else if (type == types.FLOW_TYPE_SCENE)
        item = std::make_unique<cIP2_RFlowScene>();
    else if (type == types.FLOW_TYPE_START)
        item = std::make_unique<cIP2_RFlowStart>();
    else if (type == types.FLOW_TYPE_EXCEPTION)
        item = std::make_unique<cIP2_RFlowException>();
    else
    {
        cIPB_LogWarning("Cannot Create Flow Item --> Unkown Type");
        return nullptr;
    }
    item->Reset();
    // The index is reserved only after the type is known to be valid, and FindFlowItem needs both
    // the reservation and the table entry.
    m_templateIds.ReserveID(index);
    item->SetID(id);
    m_templates[index] = std::move(item);
    // The table keeps ownership; the pointer is good until ClearTemplates.
    return m_templates[index].get();
}

// The type half is not compared, so 0x00020007 and 0x00030007 find the same item.
cIP2_RFlowBase* cIP2_RFlowSystem::FindFlowItem(uint32_t id) const
{
    const uint32_t index = id & 0xFFFFu;
    if (index == 0 || index >= m_templates.size() || !m_templateIds.IsIDUsed(index))
        return nullptr;
    return m_templates[index].get();
}

// Picks the exceptions that can work: those with a complete callback ID and a first link that
// leads to a scene. The rest stay in the table but are not monitored.
void cIP2_RFlowSystem::BuildExceptionList()
{
    m_exceptions.clear();
    for (const std::unique_ptr<cIP2_RFlowBase>& item : m_templates)
    {
        if (item == nullptr || !item->IsException())
            continue;
        cIP2_RFlowException* exception = static_cast<cIP2_RFlowException*>(item.get());
        if (!BothHalves(exception->m_GlobalExceptionCallbackID))
            continue;
        const cIP2_RFlowLink* link = exception->GetFirstLink();
        if (link == nullptr || !BothHalves(link->m_ConnectedToID))
            continue;
        cIP2_RFlowBase* target = FindFlowItem(link->m_ConnectedToID);
        if (target == nullptr || !target->IsScene())
            continue;
        // The scene learns which exception it serves, which ShowDialogRequest and CloseDialog rely
        // on. If two exceptions lead to one scene, the later in the table is kept.
        static_cast<cIP2_RFlowScene*>(target)->SetExceptionItem(exception);
        // The system menu mark lets the scene take pointer input while an exception is raised.
        target->SetSystemMenu(true);
        m_exceptions.push_back(exception);
        exception->SetActive(false);
    }
}

bool cIP2_RFlowSystem::Update(bool suspend, float frameStep, double time)
{
    if (!m_bInitialised)
        return true;
    // A request that is shown but has lost its scene is over, since ForgetScene cleared the
    // pointer. One that is in use and not yet shown also has no scene, so both flags are tested.
    for (cIP2_DialogRequest& request : m_dialogs)
        if (request.inUse != 0 && request.shown != 0 && request.scene == nullptr)
            request.Reset();
    if (!suspend)
    {
        // Cleared before the monitors run. While suspended neither happens, so the flag keeps its
        // last value.
        m_bExceptionRaised = false;
        for (cIP2_RFlowException* exception : m_exceptions)
            exception->Monitor();
    }
    m_music.UpdateFrontEndSound();
    const bool answer = m_navigation.Update(suspend, frameStep, time);
    // Comes after navigation, since scenes read the frame's presses and moves from the tracker
    // when they are stepped.
    m_tracker.EndFrame();
    return answer;
}

bool cIP2_RFlowSystem::Render(bool suspend, float timeStep)
{
    if (!m_bInitialised)
        return true;
    return m_navigation.Render(suspend, timeStep);
}

// Called while the scene still exists, just before it is deleted. It covers the templates, the
// items in play and the dialog requests; any new place that stores a 2D scene pointer must be
// cleared here as well.
void cIP2_RFlowSystem::ForgetScene(const cIP2_2DScene* scene)
{
    for (const std::unique_ptr<cIP2_RFlowBase>& item : m_templates)
        if (item != nullptr)
            item->ForgetScene(scene);
    m_navigation.ForgetScene(scene);
    // A request shown there has no scene any more: the next update resets it.
    for (cIP2_DialogRequest& request : m_dialogs)
        if (request.scene == scene)
            request.scene = nullptr;
}

void cIP2_RFlowSystem::RefreshAllScenes()
{
    for (const std::unique_ptr<cIP2_RFlowBase>& entry : m_navigation.GetActive())
        if (entry->IsScene() && entry->GetScene() != nullptr)
            entry->GetScene()->SetRefreshAll(true);
}

cIP2_RFlowBase* cIP2_RFlowSystem::GetCurrentScene() const
{
    // A scene set by hand stands in for the one navigation would find.
    if (m_pCurrentScene != nullptr)
        return m_pCurrentScene;
    return m_navigation.FindCurrentScene(true, true, false, true);
}

cIP2_RFlowBase* cIP2_RFlowSystem::GetBackgroundScene() const
{
    if (m_pBackgroundScene != nullptr)
        return m_pBackgroundScene;
    return m_navigation.GetBackgroundScene(true, true);
}

cIP2_RFlowBase* cIP2_RFlowSystem::GetInputScene() const
{
    if (m_pCurrentScene != nullptr)
        return m_pCurrentScene;
    return m_navigation.GetTopActiveScene(false);
}

cIP2_2DScene* cIP2_RFlowSystem::GetCurrentScene2D() const
{
    // Asks navigation directly and does not look at m_pCurrentScene, so while that is set this can
    // differ from GetCurrentScene.
    const cIP2_RFlowScene* scene = m_navigation.FindCurrentScene(true, true, false, true);
    return scene != nullptr ? scene->GetScene() : nullptr;
}

bool cIP2_RFlowSystem::IsTopScene(const cIP2_2DScene* scene) const
{
    return scene != nullptr && GetCurrentScene2D() == scene;
}

bool cIP2_RFlowSystem::IsRunningFlowBusy()
{
    const cIP2_RFlowSystem* flow = GetInstance();
    return flow != nullptr && flow->IsBusy();
}

bool cIP2_RFlowSystem::IsBusy() const
{
    // Removed items that are still held, or any dialog request in use, count as busy even when
    // every scene is loaded.
    if (!m_navigation.GetRemoved().empty() || IsAnyDialogRequested())
        return true;
    for (const auto& entry : m_navigation.GetActive())
    {
        // The cast gives null for items that are not scenes, and those never count as unloaded.
        const auto* scene = dynamic_cast<const cIP2_RFlowScene*>(entry.get());
        if (scene != nullptr && !scene->IsLoaded())
            return true;
    }
    return false;
}

cIP2_2DScene* cIP2_RFlowSystem::GetCurrentSystemScene2D() const
{
    const cIP2_RFlowScene* scene = m_navigation.FindCurrentScene(true, true, true, true);
    return scene != nullptr ? scene->GetScene() : nullptr;
}

cIP2_RFlowBase* cIP2_RFlowSystem::FindCurrentScene() const
{
    return GetCurrentScene();
}

cIP2_RFlowBase* cIP2_RFlowSystem::Navigate(cIP2_RFlowBase* target, cIP2_2DP* trigger, uint32_t data)
{
    return m_navigation.Navigate(target, trigger, data);
}

cIP2_RFlowBase* cIP2_RFlowSystem::FindReturnScene(bool dialog, bool systemMenu) const
{
    // A system menu goes back as a dialog does, to the scene below it that is still shown.
    return m_navigation.FindReturnScene(dialog || systemMenu);
}

void cIP2_RFlowSystem::DeactivateNonSystemScenes()
{
    for (const std::unique_ptr<cIP2_RFlowBase>& entry : m_navigation.GetActive())
        if (entry->IsScene() && !(entry->IsSystemMenu() && entry->IsDialog()))
            entry->SetActive(false);
}

uint32_t cIP2_RFlowSystem::ChooseData(uint32_t data) const
{
    // Pending data wins only when it is a complete ID: 0x00010003 replaces the argument,
    // 0x00000003 does not.
    return BothHalves(m_pendingDataID) ? m_pendingDataID : data;
}

// ---- dialog requests ----

cIP2_DialogRequest* cIP2_RFlowSystem::RecordOf(uint32_t id)
{
    const uint32_t index = id & 0xFFFFu;
    // The low half counts from 1 and the table from 0, so index 1 is m_dialogs[0] and index 0 is
    // refused. The high half only has to be set; its type is not compared.
    if (!m_bInitialised || (id >> 16) == 0 || index < 1 || index > kDialogCount)
        return nullptr;
    return &m_dialogs[index - 1];
}

// Fills the first free slot and answers its ID. The answer is 0 before initialisation, without a
// title or message, or when all slots are taken, so callers must be ready for a refusal. The
// request is shown later, when a scene with a matching exception loads.
uint32_t cIP2_RFlowSystem::RequestDialog(uint32_t value, const char* title, const char* message, const char* label1,
                                         const char* label2, const char* label3, uint8_t option, uint32_t optionWord,
                                         const HuxPlatform::DataPage* page)
{
    if (!m_bInitialised || title == nullptr || message == nullptr)
        return 0;
    for (cIP2_DialogRequest& request : m_dialogs)
    {
        // A slot that is still marked shown is passed over even if it is no longer in use.
        if (request.inUse != 0 || request.shown != 0)
            continue;
        const uint32_t id = request.id;
        request.Reset();
        request.inUse = 1;
        request.title = title;
        request.message = message;
        const char* labels[3] = {label1, label2, label3};
        // A null label is stored as an empty string.
        for (int i = 0; i < 3; ++i)
            request.labels[i] = labels[i] != nullptr ? labels[i] : "";
        // The word carries three options, lowest byte first: 0x00030201 gives 1, 2 and 3. The top
        // byte is dropped.
        request.options[0] = static_cast<uint8_t>(optionWord);
        request.options[1] = static_cast<uint8_t>(optionWord >> 8);
        request.options[2] = static_cast<uint8_t>(optionWord >> 16);
        request.option = option;
        request.value = value;
        request.answer = 0;
        // With a data page: its fields, a missing code -1 and a missing priority 0; without one
        // both stay as the reset left them.
        if (page != nullptr)
        {
            request.page = *page;
            uint32_t code = 0xFFFFFFFFu;
            uint32_t priority = 0;
            page->GetUint32("DialogCode", &code);
            page->GetUint32("Pri", &priority);
            request.dialogCode = static_cast<int32_t>(code);
            request.priority = static_cast<int32_t>(priority);
        }
        request.id = id;
        return id;
    }
    return 0;
}

cIP2_DialogRequest* cIP2_RFlowSystem::GetDialogRequest(uint32_t id)
{
    return RecordOf(id);
}

// Ends a request and frees its slot. The flow item that shows it is only marked here, not deleted,
// so this can be called while that item is being stepped. A valid slot that holds no request also
// answers true.
bool cIP2_RFlowSystem::CloseDialog(uint32_t id)
{
    if (!m_bInitialised || !BothHalves(id))
        return false;
    cIP2_DialogRequest* request = RecordOf(id);
    if (request == nullptr)
        return false;
    if (request->scene != nullptr)
        if (cIP2_RFlowBase* flow = request->scene->GetFlowScene())
        {
            flow->SetDeletable(true);
            flow->SetReturnable(false);
            flow->SetActive(false);
            // The exception that brought the dialog up is cleared too, so it does not go on
            // standing for a request that has ended.
            if (flow->IsScene())
                if (cIP2_RFlowException* exception = static_cast<cIP2_RFlowScene*>(flow)->GetExceptionItem())
                    exception->ClearException();
        }
    const uint32_t keep = request->id;
    request->Reset();
    request->id = keep;
    return true;
}

bool cIP2_RFlowSystem::CloseDialogByCode(int32_t code)
{
    // A code of -1 is what empty slots hold, so it would match one of them and must be refused.
    // Otherwise the first slot with the code is closed and the search ends.
    if (code == -1 || !m_bInitialised)
        return false;
    for (cIP2_DialogRequest& request : m_dialogs)
    {
        if (request.dialogCode != code)
            continue;
        CloseDialog(request.id);
        request.dialogCode = -1;
        return true;
    }
    return false;
}

void cIP2_RFlowSystem::CloseAllDialogs()
{
    for (cIP2_DialogRequest& request : m_dialogs)
        if (request.inUse != 0 && BothHalves(request.id))
            CloseDialog(request.id);
}

void cIP2_RFlowSystem::ResetDialogRequests()
{
    if (!m_bInitialised)
        return;
    for (uint32_t i = 0; i < kDialogCount; ++i)
    {
        m_dialogs[i].Reset();
        m_dialogs[i].id = uint32_t(g_XIDTypeNumbers.GAME_DIALOG) << 16 | (i + 1);
    }
}

bool cIP2_RFlowSystem::IsAnyDialogRequested() const
{
    if (!m_bInitialised)
        return false;
    return m_dialogs[0].inUse != 0 || m_dialogs[1].inUse != 0 || m_dialogs[2].inUse != 0;
}

// ---- preloading ----

void cIP2_RFlowSystem::RegisterScenePreload(const cIP2_RFlowScene* scene)
{
    std::string path;
    // A scene that names no file of the menu folder has nothing to preload; it says so when shown.
    if (scene == nullptr || !scene->BuildPath(&path, false) || m_preloads.count(path) != 0)
        return;
    // Scenes that share a file share one entry, because the path is the key.
    auto entry = std::make_unique<Preload>();
    Preload* at = entry.get();
    m_preloads.emplace(path, std::move(entry));
    // An immediate scene is parsed now, during the flow load. For the others only the bytes are
    // read, and parsing is left to RunPreload.
    if (scene->m_bImmediatePreload != 0)
        ParseScene(path);
    else
        at->hasBytes = ReadWhole(path, &at->bytes);
}

bool cIP2_RFlowSystem::ParseScene(const std::string& path)
{
    if (path.empty())
        return false;
    auto found = m_preloads.find(path);
    // A document that is already published is never replaced, so pointers handed out earlier stay
    // good.
    if (found != m_preloads.end() && found->second->document.load(std::memory_order_acquire) != nullptr)
        return true;
    std::vector<char> bytes;
    if (found != m_preloads.end() && found->second->hasBytes)
        bytes.swap(found->second->bytes);
    else if (!ReadWhole(path, &bytes))
    {
        cIPB_LogWarning("UISystem --> Bad filename for loading a scene [%s]", path.c_str());
        return false;
    }
    if (found != m_preloads.end())
        found->second->hasBytes = false;
    bytes.push_back('\0');
    auto document = std::make_unique<rapidjson::Document>();
    // This form of parsing copies the strings into the document, so the local bytes may go when
    // the method returns.
    document->Parse<rapidjson::kParseIterativeFlag>(bytes.data());
    if (document->HasParseError())
    {
        const int offset = static_cast<int>(document->GetErrorOffset());
        const int code = static_cast<int>(document->GetParseError());
        cIPB_LogWarning("Error in parsing %s @ %i [%i]", path.c_str(), offset, code);
        cIPB_LogWarning("UISystem --> Problem Parsing (E%i) UI Scene JSON File [%s](%i)", code, path.c_str(), offset);
        return false;
    }
    // Only a path that was never registered adds to the map. RunPreload passes existing keys, so
    // the map does not change shape while it is being walked.
    if (found == m_preloads.end())
        found = m_preloads.emplace(path, std::make_unique<Preload>()).first;
    // Published whole, in one store: a reader finds none or the complete document.
    found->second->document.store(document.release(), std::memory_order_release);
    return true;
}

const rapidjson::Document* cIP2_RFlowSystem::GetPreloadedDocument(const std::string& path) const
{
    const auto found = m_preloads.find(path);
    // The acquire pairs with the release in ParseScene, so a pointer that is seen comes with its
    // finished document. Null means not registered, not parsed yet or failed, and the scene then
    // loads its file itself.
    return found != m_preloads.end() ? found->second->document.load(std::memory_order_acquire) : nullptr;
}

void cIP2_RFlowSystem::RunPreload()
{
    // Entries parsed at registration are passed over. A file that fails is logged by ParseScene
    // and the walk goes on.
    for (auto& [path, entry] : m_preloads)
        if (entry->document.load(std::memory_order_acquire) == nullptr)
            ParseScene(path);
    // Drops bytes that were read but not used up and gives their memory back. A later ParseScene
    // for such a path reads the file again.
    for (auto& [path, entry] : m_preloads)
    {
        entry->bytes.clear();
        entry->bytes.shrink_to_fit();
        entry->hasBytes = false;
    }
#ifndef NDEBUG
    HuxDebugPrintf("Threaded JSON preload complete.\n");
#endif
    // Stored last, so whoever sees the flag set also sees the results of the whole walk.
    m_bPreloadComplete.store(true, std::memory_order_release);
}

void cIP2_RFlowSystem::StartPreload()
{
    // A preload still running is finished first, so two threads never work on the map together.
    WaitForPreload();
#ifndef NDEBUG
    HuxDebugPrintf("Starting threaded JSON preload.\n");
#endif
    // Must be cleared before the thread starts; afterwards it could overwrite the true stored by a
    // thread that finished quickly.
    m_bPreloadComplete.store(false, std::memory_order_release);
    m_preloadThread = std::make_unique<PreloadTask>(*this);
    // A non-zero answer means the thread did not start. The work is then done here, so the preload
    // completes either way, only with the caller held up.
    if (m_preloadThread->Start(nullptr) != 0)
    {
        m_preloadThread.reset();
        RunPreload();
    }
}

void cIP2_RFlowSystem::WaitForPreload()
{
    if (m_preloadThread == nullptr)
        return;
    // Blocks until the thread has gone through every entry. The task is deleted only after the
    // join, because the thread is still using it until then.
    m_preloadThread->Join();
    m_preloadThread.reset();
}

