// The link step of the scene actions: actions, scenes, cameras, graph sets and the render-state
// manager are made by class id, and the default traversal is a record nothing names, so nothing
// else pulls their files into a program. Calling this once before the start-up passes links
// them all (the program links every object file anyway; test programs call it).
#pragma once

#include <cstdint>

class HuxClass;

// Answers the number of class records and, when records is not null, fills up to capacity of
// them, parents before their subclasses.
uint32_t XSLinkActions(HuxClass** records, uint32_t capacity);
