// The published class ids of the base flow classes that run a match, its rounds and its turns
// (a match description that names no others runs these: they are its class-id fields'
// defaults), and of the base creature placer, which the match builders name.
// The description only stores ids: the flow classes create their objects and check the ids.
#pragma once

#include "XBase/HuxTypes.h"

extern const CLSID CLSID_BaseMatchLogic;
extern const CLSID CLSID_BaseMatchEnder;
extern const CLSID CLSID_BaseRoundLogic;
extern const CLSID CLSID_BaseRoundEnder;
extern const CLSID CLSID_BaseTurnEnder;
// A description that names no placer runs none.
extern const CLSID CLSID_BaseSkurlPlacerLogic;
