// WS_RSGNodeTrigger (type 2016): the world node that reacts to what happens in the world during a
// match, and the base of the run-time responder nodes (particles, sounds, texts, engine objects).
// It holds up to 20 conditions; the run-time graph hands every trigger it lists each world
// message of the frame, and the first condition whose shape matches and whose rule lets it
// fire is fired: down to the child triggers (the responders) and to every registered watcher
// (the event system's trigger test). The event system finds it by its event id. All tables are
// fixed arrays inside the node, so handling a message allocates nothing. Main thread only.
#pragma once

#include <cstdint>

#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/Runtime/RT_Message.h"
#include "WorldSystem/Runtime/WS_RSGNodeInterface.h"
#include "WorldSystem/Runtime/WS_WorldMessage.h"

class WSRM_Texture;
class WS_TriggeredDelegate;

class WS_RSGNodeTrigger : public WS_SGNodeBase, public WS_RSGNodeInterface
{
public:
    static constexpr uint32_t kMaxMessages = 20;
    static constexpr uint32_t kHistorySize = 20;
    static constexpr uint32_t kMaxChildTriggers = 20;
    static constexpr uint32_t kMaxDelegates = 20;
    // Updates in a row without a match after which the exit rule fires (on the next one).
    static constexpr uint32_t kExitUpdates = 17;
    static constexpr uint32_t kStateBytes = 970;
    static constexpr uint32_t kRenderPriority = 20;
    // The world texture of the node's icon.
    static constexpr uint16_t kIconIndex = 1001;

    WS_RSGNodeTrigger();
    ~WS_RSGNodeTrigger() override = default;

    // ---- base slots ----
    WS_RSGNodeTrigger* Clone() const override;
    // The base part, then "WS_RSGNodeTrigger"; true.
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;
    void Reset() override;
    // Clears destroyed, disabled, touched, occupied, entry pending and the spare byte.
    void Restart() override;
    // The transform pass (which updates the children, triggers among them), then the trigger's
    // frame: matched flags shift, the exit countdown, touched into occupied.
    void __RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                     float parentAngle) override;
    // The render id; with the icon held and drawable, the node's bounds in its colour (true);
    // without it, the icon looked up (false).
    bool Render() override;
    // The icon in the tint on the tier's layer, then the children when asked.
    bool RenderWithColour(const float* colour, bool useTier3Layer, bool recurse) override;
    // The base outline, the enabled conditions' boxes, lines to the parent and the children.
    void RenderSelection() override;

    // ---- the trigger's own ----
    using WS_SGNodeBase::CopyFrom;
    // The base node, the conditions whole, count and history (position 0), the delegates,
    // flags and event id; the child table from this node's own children; the icon dropped.
    virtual void CopyFrom(const WS_RSGNodeTrigger& source);
    // Once: the direct children that are triggers (up to 20, each collecting its own first).
    virtual void CollectChildTriggers();
    // At most one condition fires per message; true when one did.
    virtual bool HandleWorldMessage(const WS_WorldMessage& message);
    virtual void AddMessage(const RT_Message& message);
    virtual void SetMessage(uint32_t index, const RT_Message& message);
    // Entry index of the 20; the caller keeps index below 20.
    virtual RT_Message& GetMessage(uint32_t index) { return m_Messages[index]; }
    const RT_Message& GetMessage(uint32_t index) const { return m_Messages[index]; }
    virtual void RemoveMessage(uint32_t index);
    virtual void MoveMessageUp(uint32_t index);
    virtual void MoveMessageDown(uint32_t index);
    virtual uint32_t GetMessageCount() const { return m_Count; }
    virtual bool AreChildTriggersCollected() const { return m_bChildrenCollected; }
    // The nearest ancestor trigger, or this node.
    virtual WS_RSGNodeTrigger* GetParentTrigger();
    virtual bool IsDestroyed() const { return m_bDestroyed; }
    virtual void SetDestroyed(bool destroyed) { m_bDestroyed = destroyed; }
    virtual bool IsDisabled() const { return m_bDisabled; }
    virtual void SetDisabled(bool disabled) { m_bDisabled = disabled; }
    // The 970-byte record: history, its position, six flag bytes; true.
    bool WriteState(StreamWriter* writer) override;
    // False, the node unchanged, when the record is cut short or its history position is 20 or
    // more.
    bool ReadState(StreamReader* reader) override;
    // A flat rectangle (left, top, width, height) in the colour on the tier's layer.
    virtual void DrawRect(const float* colour, float x, float y, float width, float height);
    // The destroy flag, then the child triggers in table order; true.
    virtual bool Fire(const RT_Message& message);
    // The first condition whose shape matches and whose rule passes (rules run with their side
    // effects), or null; no guards, no firing.
    virtual RT_Message* FindFiringMessage(const WS_WorldMessage& message);
    // The condition's firing rule; its matched-this-update flag is set whatever the answer.
    virtual bool PassesMessageRule(const WS_WorldMessage& message, RT_Message& condition);
    // The entity filter, the strict unrotated pretest, then the exact rotated test.
    virtual bool MatchesWorldMessage(const WS_WorldMessage& message, const RT_Message& condition);

    // ---- the event system's ----
    // The entry already holding it, else the first empty one met before; -1 for null or when
    // all are taken.
    int32_t AddDelegate(WS_TriggeredDelegate* delegate);
    void RemoveDelegate(uint32_t index);

    XID GetEventID() const { return m_ESID; }
    void SetEventID(XID id) { m_ESID = id; }
    WS_RSGNodeTrigger* GetChildTrigger(uint32_t i) const { return i < kMaxChildTriggers ? m_ChildTriggers[i] : nullptr; }
    WS_TriggeredDelegate* GetDelegate(uint32_t i) const { return i < kMaxDelegates ? m_Delegates[i] : nullptr; }
    const WS_WorldMessage& GetHistory(uint32_t i) const { return m_History[i]; }
    uint32_t GetHistoryPosition() const { return m_HistoryPosition; }
    bool IsTouched() const { return m_bTouched; }
    bool IsOccupied() const { return m_bOccupied; }
    bool IsEntryPending() const { return m_bEntryPending; }
    uint32_t GetExitCountdown() const { return m_ExitCountdown; }

protected:
    // The conditions' and delegates' notice of a fired condition.
    void NotifyDelegates(const RT_Message& message);
    // Fire on every collected child trigger, in table order up to the first empty entry.
    void FireChildren(const RT_Message& message);
    // The node's final world position as the matching uses it.
    XVector3f GetFinalPosition() const { return GetFinalPos(); }

private:
    // The sine and cosine of a message's turn, worked out the first time a test needs them.
    struct MessageTurn
    {
        bool known = false;
        double s = 0.0;
        double c = 1.0;
    };
    // The box a circle or box message is pretested as.
    static XRect_T<float> MessageBox(const WS_WorldMessage& message);
    // MatchesWorldMessage with the message's box, the node's position and the message's turn
    // given, as one message is tested against every condition.
    bool MatchesAt(const WS_WorldMessage& message, const XRect_T<float>& shape, const RT_Message& condition,
                   const XVector3f& at, MessageTurn& messageTurn) const;
    static bool Pretest(const WS_WorldMessage& message, const XRect_T<float>& shape, const RT_Message& condition,
                        const XVector3f& at);
    bool ExactTest(const WS_WorldMessage& message, const XRect_T<float>& shape, const RT_Message& condition,
                   const XVector3f& at, MessageTurn& messageTurn) const;
    // The trigger's part of Reset (the base reset in the middle, as it must be).
    void ResetTrigger();
    void ReadConditions(const rapidjson::Value& block);
    // The exit rule: every rule-5 condition fired and told.
    void FireExitConditions();
    // Whether the message equals a history entry in x, y, radius, angle, width and height.
    bool InHistory(const WS_WorldMessage& message) const;

    const WSRM_Texture* m_IconResource = nullptr;
    RT_Message m_Messages[kMaxMessages];
    uint32_t m_Count = 0;
    WS_WorldMessage m_History[kHistorySize] = {};
    uint32_t m_HistoryPosition = 0;
    WS_RSGNodeTrigger* m_ChildTriggers[kMaxChildTriggers] = {};
    WS_TriggeredDelegate* m_Delegates[kMaxDelegates] = {};
    bool m_bChildrenCollected = false;
    bool m_bDestroyed = false;
    bool m_bDisabled = false;
    bool m_bTouched = false;
    bool m_bOccupied = false;
    bool m_bEntryPending = false;
    uint8_t m_Spare = 0;
    uint32_t m_ExitCountdown = 0;
    XID m_ESID;
};
