// The built-in types against a table written from the list of types: every number, family,
// name and description, the number stored in the type-number record, and nothing else defined.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"

namespace
{
// Checks the registry of built-in types against a table written out by hand. The fixture shuts the
// registry down and has it built again before each test, so every test sees freshly registered
// types. One test walks the table and looks for each row in the registry, the record
// g_XIDTypeNumbers and the lookups of an XID; another walks the registry and expects nothing
// beyond the table. The last two cover types that share a name, and the zeroing and rebuilding of
// the numbers around Shutdown. The registry and the record are shared by the whole program, so the
// order of shutdown and lookup matters.
struct GoldenType
{
    // In each row this is the family times 1000 plus a position that starts at 1: 2012 is position
    // 12 of family 2, and 13052 is position 52 of family 13. Positions need not be contiguous:
    // family 8 goes from 8030 straight to 8039. The largest number here, 14006, fits easily in 16
    // bits.
    uint16_t number;
    // Never 0 in the table, because a family of 0 is how the registry marks a number that is not
    // defined. The rows use families 1 to 3 and 7 to 14; there are none for 4, 5 and 6.
    uint32_t family;
    // The registered name, which is neither unique nor necessarily the name of the record's
    // member: TYPE_STRING is registered as "String", and both 11002 and 12002 are named
    // "IP2CB_MONITOR". A type is therefore identified by its number and not by its name.
    const char* name;
    // In many rows the same as the name, in others a readable label. Descriptions repeat as well:
    // 3002 and 9003 are both "Resource --> Texture". They are compared character by character, so
    // the two spaces in "Actor  Function" count.
    const char* description;
    // A pointer to a data member: it says which field of the record holds this type's number
    // without naming any particular record. The compiler checks that the field exists and is a
    // uint16_t, so a misspelt field does not build, while a row that points at the wrong field is
    // caught by the comparison with number.
    uint16_t XID_TypeNumbers::*member;
};

// The rows are literal values and take nothing from the registry, so a change on either side shows
// up as a difference. They stand in ascending order of number for the reader; the tests do not
// depend on the order. Adding or removing a type means changing three places together: its row
// here, the total of 200 in the first test and the count for its family in the second.
const GoldenType kGolden[] = {
    {1001, 1, "XID", "XID", &XID_TypeNumbers::TYPE_XID},
    {1002, 1, "String", "String", &XID_TypeNumbers::TYPE_STRING},
    {1003, 1, "File", "File", &XID_TypeNumbers::TYPE_FILE},
    {1004, 1, "Error", "Error", &XID_TypeNumbers::TYPE_ERROR},
    {2001, 2, "WS_TYPE_NODE_ROOT", "WS_TYPE_NODE_ROOT", &XID_TypeNumbers::WS_TYPE_NODE_ROOT},
    {2002, 2, "WS_TYPE_NODE_PLACEMENT", "WS_TYPE_NODE_PLACEMENT", &XID_TypeNumbers::WS_TYPE_NODE_PLACEMENT},
    {2003, 2, "WS_TYPE_NODE_DRESSING", "WS_TYPE_NODE_DRESSING", &XID_TypeNumbers::WS_TYPE_NODE_DRESSING},
    {2004, 2, "WS_TYPE_NODE_DECAL", "WS_TYPE_NODE_DECAL", &XID_TypeNumbers::WS_TYPE_NODE_DECAL},
    {2005, 2, "WS_TYPE_NODE_TEXTURE", "WS_TYPE_NODE_TEXTURE", &XID_TypeNumbers::WS_TYPE_NODE_TEXTURE},
    {2006, 2, "WS_TYPE_NODE_EXCLUSION", "WS_TYPE_NODE_EXCLUSION", &XID_TypeNumbers::WS_TYPE_NODE_EXCLUSION},
    {2007, 2, "WS_TYPE_THEME", "Theme", &XID_TypeNumbers::WS_TYPE_THEME},
    {2008, 2, "WS_TYPE_NODE_PREFAB", "WS_TYPE_NODE_PREFAB", &XID_TypeNumbers::WS_TYPE_NODE_PREFAB},
    {2009, 2, "WS_TYPE_NODE_LAYER", "WS_TYPE_NODE_LAYER", &XID_TypeNumbers::WS_TYPE_NODE_LAYER},
    {2010, 2, "WS_TYPE_NODE_PREFAB_BUILDING", "WS_TYPE_NODE_PREFAB_BUILDING",
     &XID_TypeNumbers::WS_TYPE_NODE_PREFAB_BUILDING},
    {2011, 2, "WS_TYPE_NODE_GROUP", "WS_TYPE_NODE_GROUP", &XID_TypeNumbers::WS_TYPE_NODE_GROUP},
    {2012, 2, "WS_TYPE_NODE_RANDOM", "WS_TYPE_NODE_RANDOM", &XID_TypeNumbers::WS_TYPE_NODE_RANDOM},
    {2013, 2, "WS_TYPE_NODE_RANDOM_START", "WS_TYPE_NODE_RANDOM_START",
     &XID_TypeNumbers::WS_TYPE_NODE_RANDOM_START},
    {2014, 2, "WS_TYPE_NODE_BRANCH", "WS_TYPE_NODE_BRANCH", &XID_TypeNumbers::WS_TYPE_NODE_BRANCH},
    {2015, 2, "WS_TYPE_NODE_PREFAB_RANDOM", "WS_TYPE_NODE_PREFAB_RANDOM",
     &XID_TypeNumbers::WS_TYPE_NODE_PREFAB_RANDOM},
    {2016, 2, "WS_TYPE_NODE_TRIGGER", "WS_TYPE_NODE_TRIGGER", &XID_TypeNumbers::WS_TYPE_NODE_TRIGGER},
    {2017, 2, "WS_TYPE_NODE_PARTICLE", "WS_TYPE_NODE_PARTICLE", &XID_TypeNumbers::WS_TYPE_NODE_PARTICLE},
    {2018, 2, "WS_TYPE_NODE_HUX_OBJECT", "WS_TYPE_NODE_HUX_OBJECT",
     &XID_TypeNumbers::WS_TYPE_NODE_HUX_OBJECT},
    {2019, 2, "WS_TYPE_NODE_ENTITY", "WS_TYPE_NODE_ENTITY", &XID_TypeNumbers::WS_TYPE_NODE_ENTITY},
    {2020, 2, "WS_TYPE_NODE_SOUND", "WS_TYPE_NODE_SOUND", &XID_TypeNumbers::WS_TYPE_NODE_SOUND},
    {2021, 2, "WS_TYPE_NODE_TEXT", "WS_TYPE_NODE_TEXT", &XID_TypeNumbers::WS_TYPE_NODE_TEXT},
    {2022, 2, "WS_TYPE_NODE_BUILDING_AREA", "WS_TYPE_NODE_BUILDING_AREA",
     &XID_TypeNumbers::WS_TYPE_NODE_BUILDING_AREA},
    {2023, 2, "WS_TYPE_NODE_FORT_ROOT", "WS_TYPE_NODE_FORT_ROOT", &XID_TypeNumbers::WS_TYPE_NODE_FORT_ROOT},
    {2024, 2, "WS_TYPE_NODE_SKURL_SPAWN_ZONE", "WS_TYPE_NODE_SKURL_SPAWN_ZONE",
     &XID_TypeNumbers::WS_TYPE_NODE_SKURL_SPAWN_ZONE},
    {2025, 2, "WS_TYPE_NODE_LAND_OBJECT", "WS_TYPE_NODE_LAND_OBJECT",
     &XID_TypeNumbers::WS_TYPE_NODE_LAND_OBJECT},
    {3001, 3, "RM_TYPE_PREFAB_WORLD", "World", &XID_TypeNumbers::RM_TYPE_PREFAB_WORLD},
    {3002, 3, "RM_TYPE_TEXTURE", "Resource --> Texture", &XID_TypeNumbers::RM_TYPE_TEXTURE},
    {3003, 3, "RM_TYPE_PREFAB_LAND", "Land", &XID_TypeNumbers::RM_TYPE_PREFAB_LAND},
    {3004, 3, "RM_TYPE_PREFAB_SUBLAND", "SubLand", &XID_TypeNumbers::RM_TYPE_PREFAB_SUBLAND},
    {3005, 3, "RM_TYPE_PREFAB_DRESSING", "Dressing", &XID_TypeNumbers::RM_TYPE_PREFAB_DRESSING},
    {3006, 3, "RM_TYPE_PREFAB_DECAL", "Decal", &XID_TypeNumbers::RM_TYPE_PREFAB_DECAL},
    {3007, 3, "RM_TYPE_PREFAB_WORLDSEED", "WorldSeed", &XID_TypeNumbers::RM_TYPE_PREFAB_WORLDSEED},
    {3008, 3, "RM_TYPE_PREFAB_LAYER", "Layer", &XID_TypeNumbers::RM_TYPE_PREFAB_LAYER},
    {3009, 3, "RM_TYPE_PREFAB", "Resource --> Prefab", &XID_TypeNumbers::RM_TYPE_PREFAB},
    {3010, 3, "RM_TYPE_PREFAB_BUILDING", "Building", &XID_TypeNumbers::RM_TYPE_PREFAB_BUILDING},
    {3011, 3, "RM_TYPE_PREFAB_RANDOM_GROUP", "Random Group", &XID_TypeNumbers::RM_TYPE_PREFAB_RANDOM_GROUP},
    {3012, 3, "RM_TYPE_PREFAB_CONGLOMERATE", "Conglomerate", &XID_TypeNumbers::RM_TYPE_PREFAB_CONGLOMERATE},
    {3013, 3, "RM_TYPE_PREFAB_UGC", "UGC", &XID_TypeNumbers::RM_TYPE_PREFAB_UGC},
    {3014, 3, "RM_TYPE_MAX", "Resource --> Max Resources", &XID_TypeNumbers::RM_TYPE_MAX},
    {7001, 7, "IPE2D_TYPE_GLOBAL", "IPE2D_TYPE_GLOBAL", &XID_TypeNumbers::IPE2D_TYPE_GLOBAL},
    {7002, 7, "IP2UI_TYPE_MENU", "IP2UI_TYPE_MENU", &XID_TypeNumbers::IP2UI_TYPE_MENU},
    {7003, 7, "IP2UI_TYPE_POLY", "IP2UI_TYPE_POLY", &XID_TypeNumbers::IP2UI_TYPE_POLY},
    {7004, 7, "IP2UI_TYPE_TEXTURE", "IP2UI_TYPE_TEXTURE", &XID_TypeNumbers::IP2UI_TYPE_TEXTURE},
    {7005, 7, "IP2UI_TYPE_TEXT", "IP2UI_TYPE_TEXT", &XID_TypeNumbers::IP2UI_TYPE_TEXT},
    {7006, 7, "IP2UI_TYPE_VIDEO", "IP2UI_TYPE_VIDEO", &XID_TypeNumbers::IP2UI_TYPE_VIDEO},
    {7007, 7, "IP2UI_TYPE_USER", "IP2UI_TYPE_USER", &XID_TypeNumbers::IP2UI_TYPE_USER},
    {7008, 7, "IP2UI_TYPE_MESS_FOCUS", "IP2UI_TYPE_MESS_FOCUS", &XID_TypeNumbers::IP2UI_TYPE_MESS_FOCUS},
    {7009, 7, "IP2UI_TYPE_SCENE_ROOT", "IP2UI_TYPE_SCENE_ROOT", &XID_TypeNumbers::IP2UI_TYPE_SCENE_ROOT},
    {7010, 7, "IP2UI_TYPE_PC_SELECTOR", "IP2UI_TYPE_PC_SELECTOR", &XID_TypeNumbers::IP2UI_TYPE_PC_SELECTOR},
    {7011, 7, "IP2UI_TYPE_PC_SPREADSHEET", "IP2UI_TYPE_PC_SPREADSHEET",
     &XID_TypeNumbers::IP2UI_TYPE_PC_SPREADSHEET},
    {7012, 7, "IP2UI_TYPE_SCROLLZONE", "IP2UI_TYPE_SCROLLZONE", &XID_TypeNumbers::IP2UI_TYPE_SCROLLZONE},
    {7013, 7, "IP2UI_TYPE_TICKBOX", "IP2UI_TYPE_TICKBOX", &XID_TypeNumbers::IP2UI_TYPE_TICKBOX},
    {7014, 7, "IP2UI_TYPE_BUTTON", "IP2UI_TYPE_BUTTON", &XID_TypeNumbers::IP2UI_TYPE_BUTTON},
    {7015, 7, "IP2UI_TYPE_TABBUTTON", "IP2UI_TYPE_TABBUTTON", &XID_TypeNumbers::IP2UI_TYPE_TABBUTTON},
    {7016, 7, "IP2UI_TYPE_LIST", "IP2UI_TYPE_LIST", &XID_TypeNumbers::IP2UI_TYPE_LIST},
    {7017, 7, "IP2UI_TYPE_SCROLLBAR", "IP2UI_TYPE_SCROLLBAR", &XID_TypeNumbers::IP2UI_TYPE_SCROLLBAR},
    {7018, 7, "IP2UI_TYPE_DROPDOWN", "IP2UI_TYPE_DROPDOWN", &XID_TypeNumbers::IP2UI_TYPE_DROPDOWN},
    {7019, 7, "IP2UI_TYPE_HUX", "IP2UI_TYPE_HUX", &XID_TypeNumbers::IP2UI_TYPE_HUX},
    {7020, 7, "IP2UI_TYPE_HUX_ANIMATION", "IP2UI_TYPE_HUX_ANIMATION",
     &XID_TypeNumbers::IP2UI_TYPE_HUX_ANIMATION},
    {7021, 7, "IP2UI_TYPE_SCALAR", "IP2UI_TYPE_SCALAR", &XID_TypeNumbers::IP2UI_TYPE_SCALAR},
    {7022, 7, "IP2UI_TYPE_TEXT_ENTRY", "IP2UI_TYPE_TEXT_ENTRY", &XID_TypeNumbers::IP2UI_TYPE_TEXT_ENTRY},
    {7023, 7, "IP2UI_TYPE_CHAT_BOX", "IP2UI_TYPE_CHAT_BOX", &XID_TypeNumbers::IP2UI_TYPE_CHAT_BOX},
    {7024, 7, "IP2UI_TYPE_SCROLLZONEBAR", "IP2UI_TYPE_SCROLLZONEBAR",
     &XID_TypeNumbers::IP2UI_TYPE_SCROLLZONEBAR},
    {7025, 7, "IP2UI_TYPE_DIALOG", "IP2UI_TYPE_DIALOG", &XID_TypeNumbers::IP2UI_TYPE_DIALOG},
    {7026, 7, "IP2UI_TYPE_LEFTRIGHTSELECTOR", "IP2UI_TYPE_LEFTRIGHTSELECTOR",
     &XID_TypeNumbers::IP2UI_TYPE_LEFTRIGHTSELECTOR},
    {7027, 7, "IP2UI_TYPE_DYNAMICSCROLLZONE", "IP2UI_TYPE_DYNAMICSCROLLZONE",
     &XID_TypeNumbers::IP2UI_TYPE_DYNAMICSCROLLZONE},
    {7028, 7, "IP2UI_TYPE_WEAPONPANEL", "IP2UI_TYPE_WEAPONPANEL", &XID_TypeNumbers::IP2UI_TYPE_WEAPONPANEL},
    {7029, 7, "IP2UI_TYPE_GAME_WP_FRAME", "IP2UI_TYPE_GAME_WP_FRAME",
     &XID_TypeNumbers::IP2UI_TYPE_GAME_WP_FRAME},
    {7030, 7, "IP2UI_TYPE_GAME_WP_CELL", "IP2UI_TYPE_GAME_WP_CELL",
     &XID_TypeNumbers::IP2UI_TYPE_GAME_WP_CELL},
    {7031, 7, "IP2UI_TYPE_GAME_WP_CRAFTING", "IP2UI_TYPE_GAME_WP_CRAFTING",
     &XID_TypeNumbers::IP2UI_TYPE_GAME_WP_CRAFTING},
    {7032, 7, "IP2UI_TYPE_GAME_WP_CRAFTING_BUTTON", "IP2UI_TYPE_GAME_WP_CRAFTING_BUTTON",
     &XID_TypeNumbers::IP2UI_TYPE_GAME_WP_CRAFTING_BUTTON},
    {7033, 7, "IP2UI_TYPE_MAX", "UI Types --> Max", &XID_TypeNumbers::IP2UI_TYPE_MAX},
    {8001, 8, "IP2UI_TYPE_ANI_ACTIVATE", "IP2UI_TYPE_ANI_ACTIVATE",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_ACTIVATE},
    {8002, 8, "IP2UI_TYPE_ANI_ACTIVATEPOS", "IP2UI_TYPE_ANI_ACTIVATEPOS",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_ACTIVATEPOS},
    {8003, 8, "IP2UI_TYPE_ANI_CLICK", "IP2UI_TYPE_ANI_CLICK", &XID_TypeNumbers::IP2UI_TYPE_ANI_CLICK},
    {8004, 8, "IP2UI_TYPE_ANI_COLOUR", "IP2UI_TYPE_ANI_COLOUR", &XID_TypeNumbers::IP2UI_TYPE_ANI_COLOUR},
    {8005, 8, "IP2UI_TYPE_ANI_COLOURSINGLE", "IP2UI_TYPE_ANI_COLOURSINGLE",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_COLOURSINGLE},
    {8006, 8, "IP2UI_TYPE_ANI_EXIT", "IP2UI_TYPE_ANI_EXIT", &XID_TypeNumbers::IP2UI_TYPE_ANI_EXIT},
    {8007, 8, "IP2UI_TYPE_ANI_EXTSETTIME", "IP2UI_TYPE_ANI_EXTSETTIME",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_EXTSETTIME},
    {8008, 8, "IP2UI_TYPE_ANI_GOTOTIME", "IP2UI_TYPE_ANI_GOTOTIME",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_GOTOTIME},
    {8009, 8, "IP2UI_TYPE_ANI_MOVE", "IP2UI_TYPE_ANI_MOVE", &XID_TypeNumbers::IP2UI_TYPE_ANI_MOVE},
    {8010, 8, "IP2UI_TYPE_ANI_NOP", "IP2UI_TYPE_ANI_NOP", &XID_TypeNumbers::IP2UI_TYPE_ANI_NOP},
    {8011, 8, "IP2UI_TYPE_ANI_ROTATE", "IP2UI_TYPE_ANI_ROTATE", &XID_TypeNumbers::IP2UI_TYPE_ANI_ROTATE},
    {8012, 8, "IP2UI_TYPE_ANI_SCALE", "IP2UI_TYPE_ANI_SCALE", &XID_TypeNumbers::IP2UI_TYPE_ANI_SCALE},
    {8013, 8, "IP2UI_TYPE_ANI_SEND", "IP2UI_TYPE_ANI_SEND", &XID_TypeNumbers::IP2UI_TYPE_ANI_SEND},
    {8014, 8, "IP2UI_TYPE_ANI_SETCHILD", "IP2UI_TYPE_ANI_SETCHILD",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_SETCHILD},
    {8015, 8, "IP2UI_TYPE_ANI_SETCOLOUR", "IP2UI_TYPE_ANI_SETCOLOUR",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_SETCOLOUR},
    {8016, 8, "IP2UI_TYPE_ANI_SETCOLOURSINGLE", "IP2UI_TYPE_ANI_SETCOLOURSINGLE",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_SETCOLOURSINGLE},
    {8017, 8, "IP2UI_TYPE_ANI_SETPARENT", "IP2UI_TYPE_ANI_SETPARENT",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_SETPARENT},
    {8018, 8, "IP2UI_TYPE_ANI_SETPOS", "IP2UI_TYPE_ANI_SETPOS", &XID_TypeNumbers::IP2UI_TYPE_ANI_SETPOS},
    {8019, 8, "IP2UI_TYPE_ANI_SETROT", "IP2UI_TYPE_ANI_SETROT", &XID_TypeNumbers::IP2UI_TYPE_ANI_SETROT},
    {8020, 8, "IP2UI_TYPE_ANI_SETSCALE", "IP2UI_TYPE_ANI_SETSCALE",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_SETSCALE},
    {8021, 8, "IP2UI_TYPE_ANI_TIMESTOP", "IP2UI_TYPE_ANI_TIMESTOP",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_TIMESTOP},
    {8022, 8, "IP2UI_TYPE_ANI_SETTEXT", "IP2UI_TYPE_ANI_SETTEXT", &XID_TypeNumbers::IP2UI_TYPE_ANI_SETTEXT},
    {8023, 8, "IP2UI_TYPE_ANI_SETBMP", "IP2UI_TYPE_ANI_SETBMP", &XID_TypeNumbers::IP2UI_TYPE_ANI_SETBMP},
    {8024, 8, "IP2UI_TYPE_ANI_PLAYSOUND", "IP2UI_TYPE_ANI_PLAYSOUND",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_PLAYSOUND},
    {8025, 8, "IP2UI_TYPE_ANI_PAUSE", "IP2UI_TYPE_ANI_PAUSE", &XID_TypeNumbers::IP2UI_TYPE_ANI_PAUSE},
    {8026, 8, "IP2UI_TYPE_ANI_GLOBAL_CLICKABLE", "IP2UI_TYPE_ANI_GLOBAL_CLICKABLE",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_GLOBAL_CLICKABLE},
    {8027, 8, "IP2UI_TYPE_ANI_CENTER", "IP2UI_TYPE_ANI_CENTER", &XID_TypeNumbers::IP2UI_TYPE_ANI_CENTER},
    {8028, 8, "IP2UI_TYPE_ANI_NAV_BACK", "IP2UI_TYPE_ANI_NAV_BACK",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_NAV_BACK},
    {8029, 8, "IP2UI_TYPE_ANI_SATURATE", "IP2UI_TYPE_ANI_SATURATE",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_SATURATE},
    {8030, 8, "IP2UI_TYPE_ANI_PLAYVIDEO", "IP2UI_TYPE_ANI_PLAYVIDEO",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_PLAYVIDEO},
    {8039, 8, "IP2UI_TYPE_ANI_STOPVIDEO", "IP2UI_TYPE_ANI_STOPVIDEO",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_STOPVIDEO},
    {8040, 8, "IP2UI_TYPE_ANI_HASVIDEOFINISHED", "IP2UI_TYPE_ANI_HASVIDEOFINISHED",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_HASVIDEOFINISHED},
    {8041, 8, "IP2UI_TYPE_ANI_INACTIVITY", "IP2UI_TYPE_ANI_INACTIVITY",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_INACTIVITY},
    {8042, 8, "IP2UI_TYPE_ANI_PLAY_HUXANIMATION", "IP2UI_TYPE_ANI_PLAY_HUXANIMATION",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_PLAY_HUXANIMATION},
    {8043, 8, "IP2UI_TYPE_ANI_STOP_HUXANIMATION", "IP2UI_TYPE_ANI_STOP_HUXANIMATION",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_STOP_HUXANIMATION},
    {8044, 8, "IP2UI_TYPE_ANI_DATAINDEX", "IP2UI_TYPE_ANI_DATAINDEX",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_DATAINDEX},
    {8045, 8, "IP2UI_TYPE_ANI_CLOSETAB", "IP2UI_TYPE_ANI_CLOSETAB",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_CLOSETAB},
    {8046, 8, "IP2UI_TYPE_ANI_DIRTYDATA", "IP2UI_TYPE_ANI_DIRTYDATA",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_DIRTYDATA},
    {8047, 8, "IP2UI_TYPE_ANI_HASHUXFINISHED", "IP2UI_TYPE_ANI_HASHUXFINISHED",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_HASHUXFINISHED},
    {8048, 8, "IP2UI_TYPE_ANI_CLOSETABORCONTINUE", "IP2UI_TYPE_ANI_CLOSETABORCONTINUE",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_CLOSETABORCONTINUE},
    {8049, 8, "IP2UI_TYPE_ANI_BLOCKPLATFORM", "IP2UI_TYPE_ANI_BLOCKPLATFORM",
     &XID_TypeNumbers::IP2UI_TYPE_ANI_BLOCKPLATFORM},
    {8050, 8, "IP2UI_TYPE_ANI_SETFLAG", "IP2UI_TYPE_ANI_SETFLAG", &XID_TypeNumbers::IP2UI_TYPE_ANI_SETFLAG},
    {9001, 9, "RMUI_TYPE_SCENE", "Resource --> 3D Scene", &XID_TypeNumbers::RMUI_TYPE_SCENE},
    {9002, 9, "RMUI_TYPE_ANIMATION", "Resource --> 3D Animation", &XID_TypeNumbers::RMUI_TYPE_ANIMATION},
    {9003, 9, "RMUI_TYPE_TEXTURE", "Resource --> Texture", &XID_TypeNumbers::RMUI_TYPE_TEXTURE},
    {9004, 9, "RMUI_TYPE_SOUND", "Resource --> Sound", &XID_TypeNumbers::RMUI_TYPE_SOUND},
    {9005, 9, "RMUI_TYPE_UI_MENU", "Resource --> 2D Menu", &XID_TypeNumbers::RMUI_TYPE_UI_MENU},
    {9006, 9, "RMUI_TYPE_LIB", "Resource --> Library", &XID_TypeNumbers::RMUI_TYPE_LIB},
    {9007, 9, "RMUI_TYPE_FONT", "Resource --> Font Bitmap", &XID_TypeNumbers::RMUI_TYPE_FONT},
    {9008, 9, "RMUI_TYPE_VIDEO", "Resource --> Video", &XID_TypeNumbers::RMUI_TYPE_VIDEO},
    {9009, 9, "RMUI_TYPE_MAX", "Resource --> Max Resources", &XID_TypeNumbers::RMUI_TYPE_MAX},
    {10001, 10, "FLOW_TYPE_SCENE", "Flow System --> Scene", &XID_TypeNumbers::FLOW_TYPE_SCENE},
    {10002, 10, "FLOW_TYPE_QUESTION", "Flow System --> Question", &XID_TypeNumbers::FLOW_TYPE_QUESTION},
    {10003, 10, "FLOW_TYPE_START", "Flow System --> Start", &XID_TypeNumbers::FLOW_TYPE_START},
    {10004, 10, "FLOW_TYPE_LINK", "Flow System --> Link", &XID_TypeNumbers::FLOW_TYPE_LINK},
    {10005, 10, "FLOW_TYPE_PLUG", "Flow System --> Plug", &XID_TypeNumbers::FLOW_TYPE_PLUG},
    {10006, 10, "FLOW_TYPE_EXCEPTION", "Flow System --> Exception", &XID_TypeNumbers::FLOW_TYPE_EXCEPTION},
    {11001, 11, "IP2CB_FLOW_QUESTION", "IP2CB --> Flow Question", &XID_TypeNumbers::IP2CB_FLOW_QUESTION},
    {11002, 11, "IP2CB_MONITOR", "IP2CB --> Monitor", &XID_TypeNumbers::IP2CB_MONITOR},
    {11003, 11, "IP2CB_SCENE", "IP2CB --> Scene Callback", &XID_TypeNumbers::IP2CB_SCENE},
    {11004, 11, "IP2CB_FLOW_EXCEPTION", "IP2CB --> Flow Exception", &XID_TypeNumbers::IP2CB_FLOW_EXCEPTION},
    {11005, 11, "IP2CB_ACTIVATOR", "IP2CB --> Activator", &XID_TypeNumbers::IP2CB_ACTIVATOR},
    {11006, 11, "IP2CB_RUNTIMECALLBACK", "IP2CB --> Runtime Callback",
     &XID_TypeNumbers::IP2CB_RUNTIMECALLBACK},
    {11007, 11, "IP2CB_DIALOGCALLBACK", "IP2CB --> Dialog Callback", &XID_TypeNumbers::IP2CB_DIALOGCALLBACK},
    {12001, 12, "NDS_CONTEXT", "NDS --> Context", &XID_TypeNumbers::NDS_CONTEXT},
    {12002, 12, "IP2CB_MONITOR", "NDS --> Field", &XID_TypeNumbers::NDS_FIELD},
    {13001, 13, "GAME_NDS", "GAME --> NDS", &XID_TypeNumbers::GAME_NDS},
    {13002, 13, "GAME_USER", "GAME --> USER", &XID_TypeNumbers::GAME_USER},
    {13003, 13, "GAME_SKURL", "GAME --> IN-GAME SKURL", &XID_TypeNumbers::GAME_SKURL},
    {13004, 13, "GAME_MISSION", "GAME --> MISSION / LEVEL", &XID_TypeNumbers::GAME_MISSION},
    {13005, 13, "GAME_SETTINGS", "GAME --> SETTINGS", &XID_TypeNumbers::GAME_SETTINGS},
    {13006, 13, "GAME_SCHEME", "GAME --> SCHEME", &XID_TypeNumbers::GAME_SCHEME},
    {13007, 13, "GAME_TEAM", "GAME --> TEAM", &XID_TypeNumbers::GAME_TEAM},
    {13008, 13, "GAME_TURN_LOGIC", "GAME --> TURN LOGIC", &XID_TypeNumbers::GAME_TURN_LOGIC},
    {13009, 13, "GAME_COMMENTARY", "GAME --> COMMENTARY", &XID_TypeNumbers::GAME_COMMENTARY},
    {13010, 13, "GAME_EQUIP", "GAME --> EQUIP", &XID_TypeNumbers::GAME_EQUIP},
    {13011, 13, "GAME_CHAT", "GAME --> CHAT", &XID_TypeNumbers::GAME_CHAT},
    {13012, 13, "GAME_CHANNEL", "GAME --> CHANNEL", &XID_TypeNumbers::GAME_CHANNEL},
    {13013, 13, "GAME_LOBBY", "GAME --> LOBBY", &XID_TypeNumbers::GAME_LOBBY},
    {13014, 13, "GAME_LEADERBOARD", "GAME --> LEADERBOARD", &XID_TypeNumbers::GAME_LEADERBOARD},
    {13015, 13, "GAME_USER_TEAM", "GAME --> USER TEAM", &XID_TypeNumbers::GAME_USER_TEAM},
    {13016, 13, "GAME_USER_SKURL", "GAME --> USER SKURL", &XID_TypeNumbers::GAME_USER_SKURL},
    {13017, 13, "GAME_GAMER_ID", "GAME --> GAMER ID", &XID_TypeNumbers::GAME_GAMER_ID},
    {13018, 13, "GAME_VEHICLE", "GAME --> VEHICLE", &XID_TypeNumbers::GAME_VEHICLE},
    {13019, 13, "GAME_CRATE", "GAME --> CRATE", &XID_TypeNumbers::GAME_CRATE},
    {13020, 13, "GAME_MINE", "GAME --> MINE", &XID_TypeNumbers::GAME_MINE},
    {13021, 13, "GAME_SETTINGS", "GAME --> SETTINGS AUDIO", &XID_TypeNumbers::GAME_SETTINGS_AUDIO},
    {13022, 13, "GAME_BARREL", "GAME --> Barrel", &XID_TypeNumbers::GAME_BARREL},
    {13023, 13, "GAME_TARGET", "GAME --> Target", &XID_TypeNumbers::GAME_TARGET},
    {13024, 13, "GAME_DIALOG", "GAME --> DIALOG", &XID_TypeNumbers::GAME_DIALOG},
    {13025, 13, "GAME_NETWORK_GAME", "GAME --> NETWORK GAME", &XID_TypeNumbers::GAME_NETWORK_GAME},
    {13026, 13, "GAME_OFFLINE_LOBBY_USER", "GAME --> OFFLINE MATCH LOBBY USER",
     &XID_TypeNumbers::GAME_OFFLINE_LOBBY_USER},
    {13027, 13, "GAME_LEADERBOARD_ENTRY", "GAME --> LEADERBOARD ENTRY",
     &XID_TypeNumbers::GAME_LEADERBOARD_ENTRY},
    {13028, 13, "GAME_LEADERBOARD_FILTER", "GAME --> LEADERBOARD FILTER",
     &XID_TypeNumbers::GAME_LEADERBOARD_FILTER},
    {13029, 13, "GAME_LOBBY_OPTION", "GAME --> LOBBY OPTION", &XID_TypeNumbers::GAME_LOBBY_OPTION},
    {13030, 13, "GAME_CONTROL_SCHEME", "GAME --> CONTROL SCHEME", &XID_TypeNumbers::GAME_CONTROL_SCHEME},
    {13031, 13, "GAME_CONTROL_BINDING", "GAME --> CONTROL BINDING", &XID_TypeNumbers::GAME_CONTROL_BINDING},
    {13032, 13, "GAME_CONTROL_REMAP", "GAME --> CONTROL REMAP", &XID_TypeNumbers::GAME_CONTROL_REMAP},
    {13033, 13, "GAME_HELP_TOPIC", "GAME --> HELP TOPIC", &XID_TypeNumbers::GAME_HELP_TOPIC},
    {13034, 13, "GAME_USER_PROFILE", "GAME --> USER PROFILE", &XID_TypeNumbers::GAME_USER_PROFILE},
    {13035, 13, "GAME_LANDSCAPE_SETTINGS", "GAME --> RANDOM LANDSCAPE SETTINGS",
     &XID_TypeNumbers::GAME_LANDSCAPE_SETTINGS},
    {13036, 13, "GAME_VOLUME", "GAME --> VOLUME", &XID_TypeNumbers::GAME_VOLUME},
    {13037, 13, "GAME_REWARD", "GAME --> REWARD", &XID_TypeNumbers::GAME_REWARD},
    {13038, 13, "GAME_REWARD_TYPE", "GAME --> REWARD TYPE", &XID_TypeNumbers::GAME_REWARD_TYPE},
    {13039, 13, "GAME_NEWS_ARTICLE", "GAME --> NEWS ARTICLE", &XID_TypeNumbers::GAME_NEWS_ARTICLE},
    {13040, 13, "GAME_MATCHMAKING_PLAYER", "GAME --> MATCHMAKING PLAYER",
     &XID_TypeNumbers::GAME_MATCHMAKING_PLAYER},
    {13041, 13, "GAME_RIVAL", "GAME --> RIVAL", &XID_TypeNumbers::GAME_RIVAL},
    {13042, 13, "GAME_XGLOBAL_CHATENTRY", "GAME --> GAME_XGLOBAL_CHATENTRY",
     &XID_TypeNumbers::GAME_XGLOBAL_CHATENTRY},
    {13043, 13, "GAME_XGLOBAL_CHANNEL", "GAME --> GAME_XGLOBAL_CHANNEL",
     &XID_TypeNumbers::GAME_XGLOBAL_CHANNEL},
    {13044, 13, "GAME_XGLOBAL_PLAYER", "GAME --> GAME_XGLOBAL_PLAYER", &XID_TypeNumbers::GAME_XGLOBAL_PLAYER},
    {13045, 13, "GAME_CRAFTING_SLOT", "GAME --> CRAFTING SLOT", &XID_TypeNumbers::GAME_CRAFTING_SLOT},
    {13046, 13, "GAME_XGLOBAL_GAME", "GAME --> GAME_XGLOBAL_GAME", &XID_TypeNumbers::GAME_XGLOBAL_GAME},
    {13047, 13, "GAME_RANKING", "GAME --> Ranking Tier", &XID_TypeNumbers::GAME_RANKING},
    {13048, 13, "GAME_RANKING_BRACKET", "GAME --> Ranking Bracket", &XID_TypeNumbers::GAME_RANKING_BRACKET},
    {13049, 13, "GAME_REWARD_GROUP", "GAME --> Reward Slot", &XID_TypeNumbers::GAME_REWARD_GROUP},
    {13050, 13, "GAME_FORT_DATA", "GAME --> Fort", &XID_TypeNumbers::GAME_FORT_DATA},
    {13051, 13, "GAME_FORT_EXTRA_TYPE", "GAME --> Fort Extra Type", &XID_TypeNumbers::GAME_FORT_EXTRA_TYPE},
    {13052, 13, "GAME_FRIEND", "GAME --> FRIEND", &XID_TypeNumbers::GAME_FRIEND},
    {14001, 14, "ES_TYPE_EVENT", "Event", &XID_TypeNumbers::ES_TYPE_EVENT},
    {14002, 14, "ES_TYPE_EVENT_SEQUENCE", "Event Sequence", &XID_TypeNumbers::ES_TYPE_EVENT_SEQUENCE},
    {14003, 14, "ES_TYPE_FUNC_QUERIST", "Querist Function", &XID_TypeNumbers::ES_TYPE_FUNC_QUERIST},
    {14004, 14, "ES_TYPE_FUNC_ACTOR", "Actor  Function", &XID_TypeNumbers::ES_TYPE_FUNC_ACTOR},
    {14005, 14, "ES_TYPE_FUNC_SPAWNER", "Spawner  Function", &XID_TypeNumbers::ES_TYPE_FUNC_SPAWNER},
    {14006, 14, "ES_TYPE_FUNC_FLOW", "Flow  Function", &XID_TypeNumbers::ES_TYPE_FUNC_FLOW},
};

// Gives every test a registry built from scratch, and leaves none behind. Without this, types or
// resolvers registered by a test that ran earlier in the same program could make an entry differ
// from the table, and the result would depend on the order in which the tests run.
class BuiltInTypesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before GetInstance because that call answers an existing registry when there is
        // one. Shutting down when nothing has been built is allowed, so the very first test can do
        // it too.
        XID_TypeIDSystem::Shutdown();
        // Asking for the instance builds it after a shutdown, which also registers the built-in
        // types and fills in the numbers of g_XIDTypeNumbers. The tests can therefore read that
        // record without registering anything themselves.
        m_registry = XID_TypeIDSystem::GetInstance();
        // A fatal failure in SetUp keeps GoogleTest from running the test's body, so the bodies
        // use m_registry without checking it again.
        ASSERT_NE(m_registry, nullptr);
    }
    // Runs even when the body stopped at a failed ASSERT, so the numbers are zeroed again and the
    // next user of the registry in this program starts with a new one.
    void TearDown() override { XID_TypeIDSystem::Shutdown(); }

    // Borrowed from XID_TypeIDSystem and never deleted here. It stands for the registry built in
    // SetUp and must not be used after a Shutdown; the last test, which shuts down in its body,
    // calls GetInstance again and leaves this pointer alone.
    XID_TypeIDSystem* m_registry = nullptr;
};

// Checks each type along three routes that must agree: the entry in the registry, the number
// stored in the record and the texts an XID of that type answers. A type could be registered
// correctly and still have its number stored in the wrong member, which only the second route
// would show.
TEST_F(BuiltInTypesTest, EveryTypeHasItsNumberFamilyNameAndDescription)
{
    // The loop checks only the rows that are there, so a row lost from the table would go
    // unnoticed without this count. It is the sum of the family counts in the next test: 4 + 25 +
    // 14 + 33 + 42 + 9 + 6 + 7 + 2 + 52 + 6 = 200.
    ASSERT_EQ(sizeof(kGolden) / sizeof(kGolden[0]), 200u);
    for (const GoldenType& golden : kGolden)
    {
        // Adds the type's number to every failure message of this pass; the checks are the same
        // lines for all the rows.
        SCOPED_TRACE(golden.number);
        const XID_TypeEntry* entry = m_registry->GetEntry(golden.number);
        // Fatal, because the next lines read through the pointer. A missing entry therefore ends
        // the test at that row, while the EXPECT checks below let it carry on and report every
        // difference.
        ASSERT_NE(entry, nullptr);
        // The entry was found by its number but also stores one, so this catches an entry that
        // sits in the right place with the wrong number.
        EXPECT_EQ(entry->number, golden.number);
        EXPECT_EQ(entry->family, golden.family);
        // Compares the characters. The table and the registry hold separate literals, whose
        // addresses need not be equal even when the texts are.
        EXPECT_STREQ(entry->name, golden.name);
        EXPECT_STREQ(entry->description, golden.description);
        // Built-in types come without resolvers: the default answers null.
        EXPECT_EQ(entry->objectResolver, &XID_TypeIDSystem::NullResolver);
        // Both resolvers are compared by address with the default one. A real resolver installed
        // for a built-in type during registration would fail here, even if it happened to answer
        // null.
        EXPECT_EQ(entry->dataResolver, &XID_TypeIDSystem::NullResolver);
        // Reads the member that the row points at: for 2007 this is
        // g_XIDTypeNumbers.WS_TYPE_THEME, which must hold 2007. The dot in golden.member binds
        // tighter than the .* operator, so no parentheses are needed.
        EXPECT_EQ(g_XIDTypeNumbers.*golden.member, golden.number);
        // Goes through an id rather than the registry pointer. The id's second argument has no
        // part in the name: 12002 gives the same texts with 1 here and with 3 in a later test.
        EXPECT_STREQ(XID(golden.number, 1).GetTypeName(), golden.name);
        EXPECT_STREQ(XID(golden.number, 1).GetTypeDescription(), golden.description);
    }
    // The record carries a flag of its own next to the numbers, and the registry answers
    // separately whether registration has been done. Both are checked, since code that reads only
    // the record has just this flag to go by.
    EXPECT_EQ(g_XIDTypeNumbers.registered, 1);
    EXPECT_TRUE(m_registry->IsRegistered());
}

// The other direction from the test above: it walks all the numbers the registry has room for, so
// a type that was registered but is not in the table is found as well.
TEST_F(BuiltInTypesTest, NoOtherNumberIsDefined)
{
    // Used as a set of the numbers in the table; only the presence of a key matters, never the
    // value.
    std::map<uint32_t, bool> listed;
    for (const GoldenType& golden : kGolden)
        listed[golden.number] = true;
    std::map<uint32_t, int> perFamily;
    // Covers every index from 0 to kEntryCount - 1, the defined ones included, because the counts
    // per family are taken in the same pass.
    for (uint32_t number = 0; number < XID_TypeIDSystem::kEntryCount; ++number)
    {
        const XID_TypeEntry* entry = m_registry->GetEntry(number);
        // Numbers without a type still have an entry, so null is never the sign of an undefined
        // number within this range. The sign is an entry with family 0 and an empty name.
        ASSERT_NE(entry, nullptr);
        // Counts what the registry holds and not what the table lists, so the totals below check
        // the registry independently of the rows. Family 0 is left out, or every undefined number
        // would be counted under it.
        if (entry->family != 0)
            ++perFamily[entry->family];
        // count only looks the number up. The index operator would insert each missing number into
        // the map and make it appear listed.
        if (listed.count(number) == 0)
        {
            // Stands inside the branch so that the trace is set up only for undefined numbers, the
            // ones checked here.
            SCOPED_TRACE(number);
            EXPECT_EQ(entry->family, 0u);
            EXPECT_STREQ(entry->name, "");
        }
    }
    // The types per family. Comparing whole maps also compares their keys, so a type in a family
    // without a count here, such as 4, fails just as a wrong count does. Family 8 has 42 although
    // its numbers run up to 8050: 8001 to 8030 are 30 types and 8039 to 8050 are 12 more.
    const std::map<uint32_t, int> expected = {{1, 4},  {2, 25}, {3, 14}, {7, 33},  {8, 42}, {9, 9},
                                              {10, 6}, {11, 7}, {12, 2}, {13, 52}, {14, 6}};
    EXPECT_EQ(perFamily, expected);
    // The eight numbers in the gap of family 8, asked through an id this time: an undefined type
    // answers an empty name and not null, so callers can print it without a check.
    for (uint16_t number = 8031; number <= 8038; ++number)
        EXPECT_STREQ(XID(number, 1).GetTypeName(), "") << number;
}

// Two names occur twice in the table, "IP2CB_MONITOR" for 11002 and 12002, and "GAME_SETTINGS" for
// 13005 and 13021. The record cannot have two members of one name, so the second type of each pair
// has a member called something else.
TEST_F(BuiltInTypesTest, TypesThatShareANameHaveMembersOfTheirOwn)
{
    // If both types of a pair were stored in the member with the shared name, one number would
    // overwrite the other. 11002 here and 12002 in NDS_FIELD show that each has its own place.
    EXPECT_EQ(g_XIDTypeNumbers.IP2CB_MONITOR, 11002);
    EXPECT_EQ(g_XIDTypeNumbers.NDS_FIELD, 12002);
    EXPECT_EQ(g_XIDTypeNumbers.GAME_SETTINGS, 13005);
    EXPECT_EQ(g_XIDTypeNumbers.GAME_SETTINGS_AUDIO, 13021);
    // The shared name is what the registry answers for 12002, although its member is NDS_FIELD.
    // Only the description, checked next, tells it apart from 11002, whose description is "IP2CB
    // --> Monitor".
    EXPECT_STREQ(XID(12002, 3).GetTypeName(), "IP2CB_MONITOR");
    EXPECT_STREQ(XID(12002, 3).GetTypeDescription(), "NDS --> Field");
}

// Follows one full cycle: built by SetUp, shut down, then built again by the first lookup. The
// checks for zero have to stand before any lookup through an XID, because such a lookup brings the
// numbers back.
TEST_F(BuiltInTypesTest, ShutdownZeroesTheNumbersAndTheNextUseRebuilds)
{
    XID_TypeIDSystem::Shutdown();
    // Reading the record directly does not build the registry, so after a shutdown the flag and
    // the numbers stay 0 until something asks the registry.
    EXPECT_EQ(g_XIDTypeNumbers.registered, 0);
    // One number from family 2 and, on the next line, the last row of the table, so that clearing
    // only the start of the record would not be enough.
    EXPECT_EQ(g_XIDTypeNumbers.WS_TYPE_NODE_RANDOM, 0);
    EXPECT_EQ(g_XIDTypeNumbers.ES_TYPE_FUNC_FLOW, 0);
    XID_TypeIDSystem::Shutdown(); // nothing to shut down

    // An id's lookups build the registry again.
    EXPECT_STREQ(XID(2012, 1).GetTypeName(), "WS_TYPE_NODE_RANDOM");
    // The lookup by an id not only found the name but also filled the record again, with the same
    // number as before the shutdown.
    EXPECT_EQ(g_XIDTypeNumbers.WS_TYPE_NODE_RANDOM, 2012);
    // Once built, the registry is shared: repeated calls answer the same object and do not build a
    // new one each time.
    EXPECT_EQ(XID_TypeIDSystem::GetInstance(), XID_TypeIDSystem::GetInstance());
}
} // namespace
