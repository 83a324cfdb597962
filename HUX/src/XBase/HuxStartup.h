// The start-up passes the view controller's first load runs once, on the main thread, after
// the base log streams exist: the class registration pass, the component-registry pass and
// the module start pass, then class registration is marked done. Before them every file's
// static initialisation has put its class records on the start-up chain, its module and
// start records in their lists and its component records in the registry queue.
#pragma once

#include "XBase/HuxTypes.h"

class IHuxmo;

// The class registration pass: unless the start-up chain is empty, makes sure the application
// holds the object manager, then hands it every chained record with a class id as a creatable
// class, marks each record registered and puts the chain, in order, in front of the pending list.
void HuxRegisterClasses();

// The application's one reference on the object manager, held for the life of the process;
// null until the registration pass (or the application) first needed it.
IHuxmo* HuxGetApplicationObjectManager();
// Takes the reference when the application does not hold one yet; answers the manager.
IHuxmo* HuxHoldApplicationObjectManager();

// The three passes in order, then registration marked done (whether or not the module start
// pass ended early). Answers the failure that ended the module start pass, else 0.
HRESULT HuxRunStartupPasses();
