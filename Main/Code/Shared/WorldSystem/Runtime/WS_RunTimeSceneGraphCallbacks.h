// The filters and actions of the run-time graph's walks, one pair per walk. A filter sees every
// visited node and prunes the subtree of one it rejects; an action runs on each visited node of
// the walk's class.
#pragma once

class WS_RSGNodeEntity;
class WS_RSGNodeHUXObject;
class WS_RSGNodeTrigger;
class WS_RunTimeSceneGraph;
class WS_SGNodeBase;
class WS_SceneGraph;

namespace WS_RunTimeCallbacks
{
// RegisterToEventSystem: active nodes; the trigger under its event identifier.
bool RegisterFilter(WS_SGNodeBase* node);
void RegisterAction(WS_RSGNodeTrigger* trigger);
// RT_InitFromSceneGraph: active nodes; the trigger sorted into the lists.
bool RTInitFilter(WS_SGNodeBase* node);
void RTInitAction(WS_RSGNodeTrigger* trigger, WS_RunTimeSceneGraph* runtime);
// ED_InitFromSceneGraph: active nodes not below a trigger; a copy of the trigger taken in,
// standing where the trigger stands in the world (source: the graph the walk started from).
bool EDInitFilter(WS_SGNodeBase* node);
void EDInitAction(WS_RSGNodeTrigger* trigger, WS_RunTimeSceneGraph* runtime, const WS_SceneGraph* source);
// Restart: every node; the trigger's restart.
bool RestartFilter(WS_SGNodeBase* node);
void RestartAction(WS_RSGNodeTrigger* trigger);
// ReInitialiseHUXResourcesInScenegraph: every node; the engine object bound again.
bool ReInitialiseObjectFilter(WS_SGNodeBase* node);
void ReInitialiseObjectAction(WS_RSGNodeHUXObject* node);
bool ReInitialiseEntityFilter(WS_SGNodeBase* node);
void ReInitialiseEntityAction(WS_RSGNodeEntity* node);
// ReleaseHUXResourcesInScenegraph: every node; the engine object released.
bool ReleaseObjectFilter(WS_SGNodeBase* node);
void ReleaseObjectAction(WS_RSGNodeHUXObject* node);
bool ReleaseEntityFilter(WS_SGNodeBase* node);
void ReleaseEntityAction(WS_RSGNodeEntity* node);
} // namespace WS_RunTimeCallbacks
