/*
 * Ties the scene node to the class system: a static registrar hands over the class record, whose
 * callback adds the two fields after the shape's own. The accessors convert between the stored
 * interface reference and the task type callers use.
 */
#include "Skurls/Render/XCustomDraw.h"

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/TaskTree/TaskObject.h"
#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XCustomDraw = {0x6E2A94D7, 0x3B18, 0x4F5C, {0xA1, 0x07, 0x5D, 0xC2, 0x88, 0x1E, 0x4B, 0x90}};

namespace
{
HRESULT RegisterCustomDrawFields(HuxClass* record)
{
    // The task is a live game object: no archive fills it.
    static const XFieldEntry kFields[] = {
        XSFCtrDescriptor::Field("Task", &XCustomDraw::m_task, XShape::kFieldCount,
                                {.flags = kXSField_Runtime}),
        XSFUint32Descriptor::Field("UserId", &XCustomDraw::m_userId, XShape::kFieldCount + 1),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

constexpr HuxClassDescriptor kCustomDrawDescriptor = {
    "XCustomDraw", 0, sizeof(XCustomDraw), &CLSID_XCustomDraw, &g_GameModule, 0, 0, 2, nullptr};
const HuxClassRegistrar s_customDrawRegistrar(XCustomDraw::GetStaticClass());
} // namespace

XContainerClass* XCustomDraw::GetStaticClass()
{
    // Built on the first call, so the static registrar above and a derived class can ask for it in
    // any order of initialisation.
    static XContainerClass record(&kCustomDrawDescriptor, XShape::GetStaticClass(), &XContainerFactory<XCustomDraw>,
                                  &RegisterCustomDrawFields);
    return &record;
}

XCustomDraw::~XCustomDraw()
{
    m_task.Reset();
}

TaskObject* XCustomDraw::GetTask() const
{
    // The field accepts any serializable object, so the cast is checked at run time; an object of
    // another kind gives null, as an empty reference does.
    return dynamic_cast<TaskObject*>(m_task.Get());
}

void XCustomDraw::SetTask(TaskObject* task)
{
    m_task = task != nullptr ? static_cast<IXSerializable*>(task) : nullptr;
}
