// The run-time graph's world message queue, its snapshot section and its runtime document.
#include <cstring>
#include <memory>
#include <new>

#include <rapidjson/document.h>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "XBase/IXStream.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"

// ---- the queue ----

void WS_RunTimeSceneGraph::EmptyQueue()
{
    // The slots are zeroed along with the count because a message writes just some of their fields
    // and inherits the rest; a box posted next relies on finding left and top at 0.
    std::memset(static_cast<void*>(m_queue), 0, sizeof(m_queue));
    m_messageCount = 0;
    m_wind = {0.0f, 0.0f};
}

// Claims the next free slot, or answers null once kMaxMessages are waiting, and the posting
// methods then drop their message. The slot counts as posted from here on, so the caller must fill
// in the fields its kind uses.
WS_WorldMessage* WS_RunTimeSceneGraph::NextSlot(uint32_t kind, uint32_t entityType)
{
    if (m_messageCount >= kMaxMessages)
        return nullptr;
    WS_WorldMessage* slot = &m_queue[m_messageCount++];
    slot->kind = kind;
    slot->entityType = entityType;
    return slot;
}

void WS_RunTimeSceneGraph::PostMessage(uint32_t entityType, float x, float y, float radius)
{
    WS_WorldMessage* slot = NextSlot(WS_WorldMessage::kCircle, entityType);
    if (slot == nullptr)
        return;
    slot->x = x;
    slot->y = y;
    slot->radius = radius;
    slot->left = slot->top = slot->right = slot->bottom = 0.0f;
    slot->angle = 0.0f;
}

void WS_RunTimeSceneGraph::PostMessage(uint32_t entityType, float x, float y, float width, float height)
{
    WS_WorldMessage* slot = NextSlot(WS_WorldMessage::kBox, entityType);
    if (slot == nullptr)
        return;
    slot->x = x;
    slot->y = y;
    slot->radius = 0.0f;
    slot->angle = 0.0f;
    // The size is kept as edges: with left and top at 0, a width of 4 and a height of 2 give right
    // 4 and bottom -2, which GetWidth and GetHeight turn back into 4 and 2.
    slot->right = slot->left + width;
    slot->bottom = slot->top - height;
}

void WS_RunTimeSceneGraph::PostMessage(uint32_t entityType, const XVector2f& apex, const XVector2f& direction,
                                       float halfAngle)
{
    WS_WorldMessage* slot = NextSlot(WS_WorldMessage::kCone, entityType);
    if (slot == nullptr)
        return;
    slot->x = apex.x;
    slot->y = apex.y;
    slot->angle = halfAngle;
    slot->directionX = direction.x;
    slot->directionY = direction.y;
    // A cone carries a box of 1 by 1, whatever size the slot's last message left there.
    slot->right = slot->left + 1.0f;
    slot->bottom = slot->top - 1.0f;
}

bool WS_RunTimeSceneGraph::Update(int* context, bool flag, const XMatrix4f& transform, float time)
{
    // The nodes update before delivery starts, so what they post here reaches the triggers and
    // collidables in the same call.
    m_graph.UpdateRuntime(context, flag, transform, time);
    // The count is read afresh each time: what the nodes post meanwhile is delivered too.
    for (uint32_t i = 0; i < m_messageCount; ++i)
    {
        // The reference survives posts made by the handlers, as the queue is a fixed array that
        // does not move. Such posts cannot keep the loop going for ever: NextSlot refuses them
        // once the queue is full.
        const WS_WorldMessage& message = m_queue[i];
        for (uint32_t t = 0; t < m_triggerCount; ++t)
            m_triggers[t]->HandleWorldMessage(message);
        for (uint32_t c = 0; c < m_collidableCount; ++c)
            m_collidables[c]->HandleWorldMessage(message);
    }
    m_messageCount = 0;
    return true;
}

// ---- snapshots ----

bool WS_RunTimeSceneGraph::WriteState(StreamWriter* writer)
{
    if (writer == nullptr)
        return true;
    // The whole array is written, unused slots included, so this part has the same size whatever
    // the count. ReadState must take queue, count, wind and triggers in this same order.
    writer->Write(m_queue, sizeof(m_queue));
    writer->WriteValue(&m_messageCount, 4);
    writer->Write(&m_wind, 8);
    // No trigger count or id goes with the states: reading back needs the same triggers listed in
    // the same order.
    for (uint32_t i = 0; i < m_triggerCount; ++i)
        m_triggers[i]->WriteState(writer);
    return true;
}

bool WS_RunTimeSceneGraph::ReadState(StreamReader* reader)
{
    if (reader == nullptr)
        return true;
    static_assert(sizeof(XVector2f) == 8, "the wind is stored as two floats");
    // Queue, count and wind are read aside first, so a short read or a bad count leaves the live
    // queue untouched.
    std::unique_ptr<WS_WorldMessage[]> queue(new (std::nothrow) WS_WorldMessage[kMaxMessages]);
    uint32_t count = 0;
    XVector2f wind = {0.0f, 0.0f};
    if (queue == nullptr || FAILED(reader->Read(queue.get(), sizeof(m_queue))) ||
        FAILED(reader->ReadValue(&count, 4)) || FAILED(reader->ReadValue(&wind, 8)))
        return false;
    // Delivery walks the count's slots: a count past the queue would walk beyond it.
    if (count > kMaxMessages)
        return false;
    std::memcpy(static_cast<void*>(m_queue), queue.get(), sizeof(m_queue));
    m_messageCount = count;
    m_wind = wind;
    bool read = true;
    // Stops at the first trigger that fails; by then the queue and the triggers before it already
    // hold the snapshot's state.
    for (uint32_t i = 0; i < m_triggerCount && read; ++i)
        read = m_triggers[i]->ReadState(reader);
    return read;
}

// ---- the runtime document ----

bool WS_RunTimeSceneGraph::SerialiseIn(IXStream* stream)
{
    if (stream == nullptr)
        return false;
    uint32_t length = 0;
    uint32_t got = 0;
    if (FAILED(stream->Read(&length, 4, &got)) || got != 4)
        return false;
    // The length comes from the file: it must lie within what the stream still holds.
    XStreamStat stat;
    // Seeking by 0 from the current place just reports the position. Testing it against the size
    // first keeps the subtraction from wrapping: in a stream of 100 bytes with the prefix ending
    // at 4, a length up to 96 passes.
    uint32_t position = 0;
    if (FAILED(stream->Stat(&stat)) || FAILED(stream->Seek(0, 1, &position)) || position > stat.size ||
        length > stat.size - position)
        return false;
    std::unique_ptr<char[]> text(new (std::nothrow) char[length + 1u]);
    if (text == nullptr || FAILED(stream->Read(text.get(), length, &got)) || got != length)
        return false;
    text[length] = 0;
    WSJsonDocument document;
    document.Parse(text.get(), length);
    return LoadFromDocument(document.GetRoot());
}

bool WS_RunTimeSceneGraph::LoadFromDocument(const rapidjson::Value& document)
{
    // The old content goes before the document is looked at, so a document without the graph's
    // member leaves the graph empty. Initialise must precede the load, since AddNode refuses nodes
    // while the id pool is not set up.
    Clear();
    m_graph.Reset();
    m_graph.Initialise();
    const rapidjson::Value none;
    const rapidjson::Value& member = WSJson::get(document, "WS_RunTimeSceneGraph", none);
    if (&member == &none || WSJson::isNull(member))
        return false;
    const bool read = m_graph.SerialiseIn(member, nullptr, nullptr);
    if (read && InGameRunMode())
        RT_InitFromSceneGraph();
    return read;
}
