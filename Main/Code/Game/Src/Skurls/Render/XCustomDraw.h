// XCustomDraw: a scene node that lets game code draw where the node is drawn. It carries a
// counted reference to a game task and a user id; while a CustomDraw entity is alive the draw
// action hands such nodes to the task's draw operation in place of the node's own content.
// Nodes come from scene archives; the task is set at run time and never read from a file.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XS/nodes/XShape.h"

extern const CLSID CLSID_XCustomDraw;

class TaskObject;

class XCustomDraw : public XShape
{
public:
    static constexpr uint8_t kFieldCount = XShape::kFieldCount + 2;

    static XContainerClass* GetStaticClass();

    // The task the node draws through; null when none is set or the reference is no task.
    TaskObject* GetTask() const;
    // Adds a reference to the new task and releases the old one.
    void SetTask(TaskObject* task);
    uint32_t GetUserId() const { return m_userId; }
    void SetUserId(uint32_t id) { m_userId = id; }

    HuxPtr<IXSerializable> m_task;
    uint32_t m_userId = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XCustomDraw() = default;
    // The task, then the shape part.
    ~XCustomDraw() override;
};
