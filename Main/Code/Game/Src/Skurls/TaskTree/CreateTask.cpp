/*
 * Turns a class id into a task in two stages: the class record is looked up and checked, then the
 * object is constructed; attaching adds initialisation and a place in the tree. Failures to make a
 * task are logged here, so callers need only test for null.
 */
#include "Skurls/TaskTree/CreateTask.h"

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/Huxmo.h"
#include "XTask/BaseTask.h"

HuxPtr<TaskObject> CreateTaskOfKind(const GUID& classId, HuxClass* base, const char* owner, const char* what)
{
    HuxClass* record = Huxmo::GetInstance()->FindCreatableClass(&classId);
    // Checked on the record, before a constructor of the wrong class can run.
    if (record == nullptr || !BaseTask::ClassDerivesFrom(record, base))
    {
        GameLogError("%s: the %s's class id {%08X-...} %s; no %s is made", owner, what,
                     static_cast<unsigned>(classId.Data1),
                     record == nullptr ? "is not registered" : "names a class of another kind", what);
        return nullptr;
    }
    HuxPtr<TaskObject> task;
    if (IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&classId))
        task = static_cast<TaskObject*>(static_cast<IXSerializable*>(made));
    if (!task)
        GameLogError("%s: the %s could not be made", owner, what);
    return task;
}

TaskObject* AttachTaskOfKind(TaskObject* parent, const GUID& classId, HuxClass* base, const char* owner,
                             const char* what)
{
    HuxPtr<TaskObject> task = CreateTaskOfKind(classId, base, owner, what);
    if (!task)
        return nullptr;
    task->Initialise();
    TaskMan::AttachChild(parent, task);
    // With a non-null parent, the tree's own reference keeps the child alive once the local
    // pointer goes.
    return task.Get();
}
