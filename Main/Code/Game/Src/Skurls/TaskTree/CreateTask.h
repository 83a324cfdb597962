// How the game's owners of tasks make them by class id: the game flow its match pair and
// managers, the flow logics their children. A class id may come from a match description that
// a peer, a replay or a level supplies, so a class of another kind than the owner expects is
// never made.
#pragma once

#include "Skurls/TaskTree/TaskObject.h"

// A new task of the class id with count 0 (the pointer holds the first reference) when the
// registry knows the id and its class derives from base; else null, with the error line
// "<owner>: the <what>'s class id {XXXXXXXX-...} is not registered; no <what> is made" (or
// "names a class of another kind").
HuxPtr<TaskObject> CreateTaskOfKind(const GUID& classId, HuxClass* base, const char* owner, const char* what);
// As CreateTaskOfKind, then initialised and attached as parent's last child (TaskMan::AttachChild);
// the new child, held by the tree, or null.
TaskObject* AttachTaskOfKind(TaskObject* parent, const GUID& classId, HuxClass* base, const char* owner,
                             const char* what);
