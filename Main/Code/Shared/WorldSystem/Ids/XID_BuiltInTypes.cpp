// The built-in types: every number is fixed, because files store ids. Descriptions left null
// here follow the family's rule: the name itself, except the flow items ("Flow System --> " and
// the name's last word in title case) and the game objects ("GAME --> " and the name without
// "GAME_", blanks for underscores).
#include "WorldSystem/Ids/XID_TypeIDSystem.h"

#include <cstring>

#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/HuxStringHelpers.h"

namespace
{
// One row of the table below, filled by position, so the order of these fields must match the
// order of the values in every row. RegisterAllTypes turns a row into one registry entry and one
// stored number: the row of the theme defines entry 2007 in family 2 with the text "Theme", and
// WS_TYPE_THEME in the record becomes 2007. The rows are constexpr, so the texts are string
// literals that live as long as the program and must not be written to.
struct BuiltInType
{
    // Stored in the entry, and also what RuleDescription branches on when the description is null.
    // It must not be 0, because DefineType refuses that family. In every row the number divided by
    // 1000 gives the family (13021 / 1000 = 13), but no code derives one from the other, so a new
    // row has to get both right.
    uint32_t family;
    // Passed to DefineType as the fixed number, and therefore also the index of the type's entry.
    // It must not be 0, which would ask the pool for a free number instead of a fixed one, and it
    // must lie below kFirstOutOfRange, which is 16000; the highest here is 14006. A number used by
    // two rows would be defined for the first row only, and the second row's member would receive
    // 0.
    uint16_t number;
    // Says which member of the record receives the number, as a pointer to member that is applied
    // to the record passed to RegisterAllTypes. Each row needs a member of its own, since two rows
    // sharing one would leave only the later answer in it. The table is the only link between a
    // member and its number, so the order of the members in XID_TypeNumbers is free to change.
    uint16_t XID_TypeNumbers::*member;
    // Must be neither null nor empty: RuleDescription reads it before DefineType gets to check it.
    // It does not have to be unique, as the registry compares numbers and not names. 11002 and
    // 12002 are both "IP2CB_MONITOR", and 13005 and 13021 are both "GAME_SETTINGS", so this text
    // cannot serve as a key to a single type.
    const char* name;
    // A text given here is used exactly as written, with no rule applied to it. That is how 13044
    // keeps its underscores in "GAME --> GAME_XGLOBAL_PLAYER", where the rule would give "GAME -->
    // XGLOBAL PLAYER", and how 13003 reads "GAME --> IN-GAME SKURL" instead of "GAME --> SKURL".
    const char* description; // null: the family's rule
};

// Must equal the family column of the flow rows. With any other value those rows, which all leave
// the description null, would fall through to the plain rule, and 10001 would be described as
// "FLOW_TYPE_SCENE".
constexpr uint32_t kFamilyFlow = 10;
// Must equal the family column of the game rows. It matters only to those with a null description,
// such as 13002, which becomes "GAME --> USER"; rows with a text of their own never reach the
// comparison.
constexpr uint32_t kFamilyGame = 13;

// Family by family, each in number order (the theme 2007 among the nodes).
constexpr BuiltInType kBuiltInTypes[] = {
    // Family 1: basic kinds.
    {1, 1001, &XID_TypeNumbers::TYPE_XID, "XID", nullptr},
    {1, 1002, &XID_TypeNumbers::TYPE_STRING, "String", nullptr},
    {1, 1003, &XID_TypeNumbers::TYPE_FILE, "File", nullptr},
    {1, 1004, &XID_TypeNumbers::TYPE_ERROR, "Error", nullptr},

    // Family 2: world scene-graph node classes and the theme.
    {2, 2001, &XID_TypeNumbers::WS_TYPE_NODE_ROOT, "WS_TYPE_NODE_ROOT", nullptr},
    {2, 2002, &XID_TypeNumbers::WS_TYPE_NODE_PLACEMENT, "WS_TYPE_NODE_PLACEMENT", nullptr},
    {2, 2003, &XID_TypeNumbers::WS_TYPE_NODE_DRESSING, "WS_TYPE_NODE_DRESSING", nullptr},
    {2, 2004, &XID_TypeNumbers::WS_TYPE_NODE_DECAL, "WS_TYPE_NODE_DECAL", nullptr},
    {2, 2005, &XID_TypeNumbers::WS_TYPE_NODE_TEXTURE, "WS_TYPE_NODE_TEXTURE", nullptr},
    {2, 2006, &XID_TypeNumbers::WS_TYPE_NODE_EXCLUSION, "WS_TYPE_NODE_EXCLUSION", nullptr},
    {2, 2007, &XID_TypeNumbers::WS_TYPE_THEME, "WS_TYPE_THEME", "Theme"},
    {2, 2008, &XID_TypeNumbers::WS_TYPE_NODE_PREFAB, "WS_TYPE_NODE_PREFAB", nullptr},
    {2, 2009, &XID_TypeNumbers::WS_TYPE_NODE_LAYER, "WS_TYPE_NODE_LAYER", nullptr},
    {2, 2010, &XID_TypeNumbers::WS_TYPE_NODE_PREFAB_BUILDING, "WS_TYPE_NODE_PREFAB_BUILDING", nullptr},
    {2, 2011, &XID_TypeNumbers::WS_TYPE_NODE_GROUP, "WS_TYPE_NODE_GROUP", nullptr},
    {2, 2012, &XID_TypeNumbers::WS_TYPE_NODE_RANDOM, "WS_TYPE_NODE_RANDOM", nullptr},
    {2, 2013, &XID_TypeNumbers::WS_TYPE_NODE_RANDOM_START, "WS_TYPE_NODE_RANDOM_START", nullptr},
    {2, 2014, &XID_TypeNumbers::WS_TYPE_NODE_BRANCH, "WS_TYPE_NODE_BRANCH", nullptr},
    {2, 2015, &XID_TypeNumbers::WS_TYPE_NODE_PREFAB_RANDOM, "WS_TYPE_NODE_PREFAB_RANDOM", nullptr},
    {2, 2016, &XID_TypeNumbers::WS_TYPE_NODE_TRIGGER, "WS_TYPE_NODE_TRIGGER", nullptr},
    {2, 2017, &XID_TypeNumbers::WS_TYPE_NODE_PARTICLE, "WS_TYPE_NODE_PARTICLE", nullptr},
    {2, 2018, &XID_TypeNumbers::WS_TYPE_NODE_HUX_OBJECT, "WS_TYPE_NODE_HUX_OBJECT", nullptr},
    {2, 2019, &XID_TypeNumbers::WS_TYPE_NODE_ENTITY, "WS_TYPE_NODE_ENTITY", nullptr},
    {2, 2020, &XID_TypeNumbers::WS_TYPE_NODE_SOUND, "WS_TYPE_NODE_SOUND", nullptr},
    {2, 2021, &XID_TypeNumbers::WS_TYPE_NODE_TEXT, "WS_TYPE_NODE_TEXT", nullptr},
    {2, 2022, &XID_TypeNumbers::WS_TYPE_NODE_BUILDING_AREA, "WS_TYPE_NODE_BUILDING_AREA", nullptr},
    {2, 2023, &XID_TypeNumbers::WS_TYPE_NODE_FORT_ROOT, "WS_TYPE_NODE_FORT_ROOT", nullptr},
    {2, 2024, &XID_TypeNumbers::WS_TYPE_NODE_SKURL_SPAWN_ZONE, "WS_TYPE_NODE_SKURL_SPAWN_ZONE", nullptr},
    {2, 2025, &XID_TypeNumbers::WS_TYPE_NODE_LAND_OBJECT, "WS_TYPE_NODE_LAND_OBJECT", nullptr},

    // Family 3: world resources: prefab kinds and textures.
    {3, 3001, &XID_TypeNumbers::RM_TYPE_PREFAB_WORLD, "RM_TYPE_PREFAB_WORLD", "World"},
    {3, 3002, &XID_TypeNumbers::RM_TYPE_TEXTURE, "RM_TYPE_TEXTURE", "Resource --> Texture"},
    {3, 3003, &XID_TypeNumbers::RM_TYPE_PREFAB_LAND, "RM_TYPE_PREFAB_LAND", "Land"},
    {3, 3004, &XID_TypeNumbers::RM_TYPE_PREFAB_SUBLAND, "RM_TYPE_PREFAB_SUBLAND", "SubLand"},
    {3, 3005, &XID_TypeNumbers::RM_TYPE_PREFAB_DRESSING, "RM_TYPE_PREFAB_DRESSING", "Dressing"},
    {3, 3006, &XID_TypeNumbers::RM_TYPE_PREFAB_DECAL, "RM_TYPE_PREFAB_DECAL", "Decal"},
    {3, 3007, &XID_TypeNumbers::RM_TYPE_PREFAB_WORLDSEED, "RM_TYPE_PREFAB_WORLDSEED", "WorldSeed"},
    {3, 3008, &XID_TypeNumbers::RM_TYPE_PREFAB_LAYER, "RM_TYPE_PREFAB_LAYER", "Layer"},
    {3, 3009, &XID_TypeNumbers::RM_TYPE_PREFAB, "RM_TYPE_PREFAB", "Resource --> Prefab"},
    {3, 3010, &XID_TypeNumbers::RM_TYPE_PREFAB_BUILDING, "RM_TYPE_PREFAB_BUILDING", "Building"},
    {3, 3011, &XID_TypeNumbers::RM_TYPE_PREFAB_RANDOM_GROUP, "RM_TYPE_PREFAB_RANDOM_GROUP", "Random Group"},
    {3, 3012, &XID_TypeNumbers::RM_TYPE_PREFAB_CONGLOMERATE, "RM_TYPE_PREFAB_CONGLOMERATE", "Conglomerate"},
    {3, 3013, &XID_TypeNumbers::RM_TYPE_PREFAB_UGC, "RM_TYPE_PREFAB_UGC", "UGC"},
    {3, 3014, &XID_TypeNumbers::RM_TYPE_MAX, "RM_TYPE_MAX", "Resource --> Max Resources"},

    // Family 7: 2-D UI item classes.
    {7, 7001, &XID_TypeNumbers::IPE2D_TYPE_GLOBAL, "IPE2D_TYPE_GLOBAL", nullptr},
    {7, 7002, &XID_TypeNumbers::IP2UI_TYPE_MENU, "IP2UI_TYPE_MENU", nullptr},
    {7, 7003, &XID_TypeNumbers::IP2UI_TYPE_POLY, "IP2UI_TYPE_POLY", nullptr},
    {7, 7004, &XID_TypeNumbers::IP2UI_TYPE_TEXTURE, "IP2UI_TYPE_TEXTURE", nullptr},
    {7, 7005, &XID_TypeNumbers::IP2UI_TYPE_TEXT, "IP2UI_TYPE_TEXT", nullptr},
    {7, 7006, &XID_TypeNumbers::IP2UI_TYPE_VIDEO, "IP2UI_TYPE_VIDEO", nullptr},
    {7, 7007, &XID_TypeNumbers::IP2UI_TYPE_USER, "IP2UI_TYPE_USER", nullptr},
    {7, 7008, &XID_TypeNumbers::IP2UI_TYPE_MESS_FOCUS, "IP2UI_TYPE_MESS_FOCUS", nullptr},
    {7, 7009, &XID_TypeNumbers::IP2UI_TYPE_SCENE_ROOT, "IP2UI_TYPE_SCENE_ROOT", nullptr},
    {7, 7010, &XID_TypeNumbers::IP2UI_TYPE_PC_SELECTOR, "IP2UI_TYPE_PC_SELECTOR", nullptr},
    {7, 7011, &XID_TypeNumbers::IP2UI_TYPE_PC_SPREADSHEET, "IP2UI_TYPE_PC_SPREADSHEET", nullptr},
    {7, 7012, &XID_TypeNumbers::IP2UI_TYPE_SCROLLZONE, "IP2UI_TYPE_SCROLLZONE", nullptr},
    {7, 7013, &XID_TypeNumbers::IP2UI_TYPE_TICKBOX, "IP2UI_TYPE_TICKBOX", nullptr},
    {7, 7014, &XID_TypeNumbers::IP2UI_TYPE_BUTTON, "IP2UI_TYPE_BUTTON", nullptr},
    {7, 7015, &XID_TypeNumbers::IP2UI_TYPE_TABBUTTON, "IP2UI_TYPE_TABBUTTON", nullptr},
    {7, 7016, &XID_TypeNumbers::IP2UI_TYPE_LIST, "IP2UI_TYPE_LIST", nullptr},
    {7, 7017, &XID_TypeNumbers::IP2UI_TYPE_SCROLLBAR, "IP2UI_TYPE_SCROLLBAR", nullptr},
    {7, 7018, &XID_TypeNumbers::IP2UI_TYPE_DROPDOWN, "IP2UI_TYPE_DROPDOWN", nullptr},
    {7, 7019, &XID_TypeNumbers::IP2UI_TYPE_HUX, "IP2UI_TYPE_HUX", nullptr},
    {7, 7020, &XID_TypeNumbers::IP2UI_TYPE_HUX_ANIMATION, "IP2UI_TYPE_HUX_ANIMATION", nullptr},
    {7, 7021, &XID_TypeNumbers::IP2UI_TYPE_SCALAR, "IP2UI_TYPE_SCALAR", nullptr},
    {7, 7022, &XID_TypeNumbers::IP2UI_TYPE_TEXT_ENTRY, "IP2UI_TYPE_TEXT_ENTRY", nullptr},
    {7, 7023, &XID_TypeNumbers::IP2UI_TYPE_CHAT_BOX, "IP2UI_TYPE_CHAT_BOX", nullptr},
    {7, 7024, &XID_TypeNumbers::IP2UI_TYPE_SCROLLZONEBAR, "IP2UI_TYPE_SCROLLZONEBAR", nullptr},
    {7, 7025, &XID_TypeNumbers::IP2UI_TYPE_DIALOG, "IP2UI_TYPE_DIALOG", nullptr},
    {7, 7026, &XID_TypeNumbers::IP2UI_TYPE_LEFTRIGHTSELECTOR, "IP2UI_TYPE_LEFTRIGHTSELECTOR", nullptr},
    {7, 7027, &XID_TypeNumbers::IP2UI_TYPE_DYNAMICSCROLLZONE, "IP2UI_TYPE_DYNAMICSCROLLZONE", nullptr},
    {7, 7028, &XID_TypeNumbers::IP2UI_TYPE_WEAPONPANEL, "IP2UI_TYPE_WEAPONPANEL", nullptr},
    {7, 7029, &XID_TypeNumbers::IP2UI_TYPE_GAME_WP_FRAME, "IP2UI_TYPE_GAME_WP_FRAME", nullptr},
    {7, 7030, &XID_TypeNumbers::IP2UI_TYPE_GAME_WP_CELL, "IP2UI_TYPE_GAME_WP_CELL", nullptr},
    {7, 7031, &XID_TypeNumbers::IP2UI_TYPE_GAME_WP_CRAFTING, "IP2UI_TYPE_GAME_WP_CRAFTING", nullptr},
    {7, 7032, &XID_TypeNumbers::IP2UI_TYPE_GAME_WP_CRAFTING_BUTTON, "IP2UI_TYPE_GAME_WP_CRAFTING_BUTTON",
     nullptr},
    {7, 7033, &XID_TypeNumbers::IP2UI_TYPE_MAX, "IP2UI_TYPE_MAX", "UI Types --> Max"},

    // Family 8: UI animation steps (8031 to 8038 are not defined).
    {8, 8001, &XID_TypeNumbers::IP2UI_TYPE_ANI_ACTIVATE, "IP2UI_TYPE_ANI_ACTIVATE", nullptr},
    {8, 8002, &XID_TypeNumbers::IP2UI_TYPE_ANI_ACTIVATEPOS, "IP2UI_TYPE_ANI_ACTIVATEPOS", nullptr},
    {8, 8003, &XID_TypeNumbers::IP2UI_TYPE_ANI_CLICK, "IP2UI_TYPE_ANI_CLICK", nullptr},
    {8, 8004, &XID_TypeNumbers::IP2UI_TYPE_ANI_COLOUR, "IP2UI_TYPE_ANI_COLOUR", nullptr},
    {8, 8005, &XID_TypeNumbers::IP2UI_TYPE_ANI_COLOURSINGLE, "IP2UI_TYPE_ANI_COLOURSINGLE", nullptr},
    {8, 8006, &XID_TypeNumbers::IP2UI_TYPE_ANI_EXIT, "IP2UI_TYPE_ANI_EXIT", nullptr},
    {8, 8007, &XID_TypeNumbers::IP2UI_TYPE_ANI_EXTSETTIME, "IP2UI_TYPE_ANI_EXTSETTIME", nullptr},
    {8, 8008, &XID_TypeNumbers::IP2UI_TYPE_ANI_GOTOTIME, "IP2UI_TYPE_ANI_GOTOTIME", nullptr},
    {8, 8009, &XID_TypeNumbers::IP2UI_TYPE_ANI_MOVE, "IP2UI_TYPE_ANI_MOVE", nullptr},
    {8, 8010, &XID_TypeNumbers::IP2UI_TYPE_ANI_NOP, "IP2UI_TYPE_ANI_NOP", nullptr},
    {8, 8011, &XID_TypeNumbers::IP2UI_TYPE_ANI_ROTATE, "IP2UI_TYPE_ANI_ROTATE", nullptr},
    {8, 8012, &XID_TypeNumbers::IP2UI_TYPE_ANI_SCALE, "IP2UI_TYPE_ANI_SCALE", nullptr},
    {8, 8013, &XID_TypeNumbers::IP2UI_TYPE_ANI_SEND, "IP2UI_TYPE_ANI_SEND", nullptr},
    {8, 8014, &XID_TypeNumbers::IP2UI_TYPE_ANI_SETCHILD, "IP2UI_TYPE_ANI_SETCHILD", nullptr},
    {8, 8015, &XID_TypeNumbers::IP2UI_TYPE_ANI_SETCOLOUR, "IP2UI_TYPE_ANI_SETCOLOUR", nullptr},
    {8, 8016, &XID_TypeNumbers::IP2UI_TYPE_ANI_SETCOLOURSINGLE, "IP2UI_TYPE_ANI_SETCOLOURSINGLE", nullptr},
    {8, 8017, &XID_TypeNumbers::IP2UI_TYPE_ANI_SETPARENT, "IP2UI_TYPE_ANI_SETPARENT", nullptr},
    {8, 8018, &XID_TypeNumbers::IP2UI_TYPE_ANI_SETPOS, "IP2UI_TYPE_ANI_SETPOS", nullptr},
    {8, 8019, &XID_TypeNumbers::IP2UI_TYPE_ANI_SETROT, "IP2UI_TYPE_ANI_SETROT", nullptr},
    {8, 8020, &XID_TypeNumbers::IP2UI_TYPE_ANI_SETSCALE, "IP2UI_TYPE_ANI_SETSCALE", nullptr},
    {8, 8021, &XID_TypeNumbers::IP2UI_TYPE_ANI_TIMESTOP, "IP2UI_TYPE_ANI_TIMESTOP", nullptr},
    {8, 8022, &XID_TypeNumbers::IP2UI_TYPE_ANI_SETTEXT, "IP2UI_TYPE_ANI_SETTEXT", nullptr},
    {8, 8023, &XID_TypeNumbers::IP2UI_TYPE_ANI_SETBMP, "IP2UI_TYPE_ANI_SETBMP", nullptr},
    {8, 8024, &XID_TypeNumbers::IP2UI_TYPE_ANI_PLAYSOUND, "IP2UI_TYPE_ANI_PLAYSOUND", nullptr},
    {8, 8025, &XID_TypeNumbers::IP2UI_TYPE_ANI_PAUSE, "IP2UI_TYPE_ANI_PAUSE", nullptr},
    {8, 8026, &XID_TypeNumbers::IP2UI_TYPE_ANI_GLOBAL_CLICKABLE, "IP2UI_TYPE_ANI_GLOBAL_CLICKABLE", nullptr},
    {8, 8027, &XID_TypeNumbers::IP2UI_TYPE_ANI_CENTER, "IP2UI_TYPE_ANI_CENTER", nullptr},
    {8, 8028, &XID_TypeNumbers::IP2UI_TYPE_ANI_NAV_BACK, "IP2UI_TYPE_ANI_NAV_BACK", nullptr},
    {8, 8029, &XID_TypeNumbers::IP2UI_TYPE_ANI_SATURATE, "IP2UI_TYPE_ANI_SATURATE", nullptr},
    {8, 8030, &XID_TypeNumbers::IP2UI_TYPE_ANI_PLAYVIDEO, "IP2UI_TYPE_ANI_PLAYVIDEO", nullptr},
    {8, 8039, &XID_TypeNumbers::IP2UI_TYPE_ANI_STOPVIDEO, "IP2UI_TYPE_ANI_STOPVIDEO", nullptr},
    {8, 8040, &XID_TypeNumbers::IP2UI_TYPE_ANI_HASVIDEOFINISHED, "IP2UI_TYPE_ANI_HASVIDEOFINISHED", nullptr},
    {8, 8041, &XID_TypeNumbers::IP2UI_TYPE_ANI_INACTIVITY, "IP2UI_TYPE_ANI_INACTIVITY", nullptr},
    {8, 8042, &XID_TypeNumbers::IP2UI_TYPE_ANI_PLAY_HUXANIMATION, "IP2UI_TYPE_ANI_PLAY_HUXANIMATION",
     nullptr},
    {8, 8043, &XID_TypeNumbers::IP2UI_TYPE_ANI_STOP_HUXANIMATION, "IP2UI_TYPE_ANI_STOP_HUXANIMATION",
     nullptr},
    {8, 8044, &XID_TypeNumbers::IP2UI_TYPE_ANI_DATAINDEX, "IP2UI_TYPE_ANI_DATAINDEX", nullptr},
    {8, 8045, &XID_TypeNumbers::IP2UI_TYPE_ANI_CLOSETAB, "IP2UI_TYPE_ANI_CLOSETAB", nullptr},
    {8, 8046, &XID_TypeNumbers::IP2UI_TYPE_ANI_DIRTYDATA, "IP2UI_TYPE_ANI_DIRTYDATA", nullptr},
    {8, 8047, &XID_TypeNumbers::IP2UI_TYPE_ANI_HASHUXFINISHED, "IP2UI_TYPE_ANI_HASHUXFINISHED", nullptr},
    {8, 8048, &XID_TypeNumbers::IP2UI_TYPE_ANI_CLOSETABORCONTINUE, "IP2UI_TYPE_ANI_CLOSETABORCONTINUE",
     nullptr},
    {8, 8049, &XID_TypeNumbers::IP2UI_TYPE_ANI_BLOCKPLATFORM, "IP2UI_TYPE_ANI_BLOCKPLATFORM", nullptr},
    {8, 8050, &XID_TypeNumbers::IP2UI_TYPE_ANI_SETFLAG, "IP2UI_TYPE_ANI_SETFLAG", nullptr},

    // Family 9: UI resources.
    {9, 9001, &XID_TypeNumbers::RMUI_TYPE_SCENE, "RMUI_TYPE_SCENE", "Resource --> 3D Scene"},
    {9, 9002, &XID_TypeNumbers::RMUI_TYPE_ANIMATION, "RMUI_TYPE_ANIMATION", "Resource --> 3D Animation"},
    {9, 9003, &XID_TypeNumbers::RMUI_TYPE_TEXTURE, "RMUI_TYPE_TEXTURE", "Resource --> Texture"},
    {9, 9004, &XID_TypeNumbers::RMUI_TYPE_SOUND, "RMUI_TYPE_SOUND", "Resource --> Sound"},
    {9, 9005, &XID_TypeNumbers::RMUI_TYPE_UI_MENU, "RMUI_TYPE_UI_MENU", "Resource --> 2D Menu"},
    {9, 9006, &XID_TypeNumbers::RMUI_TYPE_LIB, "RMUI_TYPE_LIB", "Resource --> Library"},
    {9, 9007, &XID_TypeNumbers::RMUI_TYPE_FONT, "RMUI_TYPE_FONT", "Resource --> Font Bitmap"},
    {9, 9008, &XID_TypeNumbers::RMUI_TYPE_VIDEO, "RMUI_TYPE_VIDEO", "Resource --> Video"},
    {9, 9009, &XID_TypeNumbers::RMUI_TYPE_MAX, "RMUI_TYPE_MAX", "Resource --> Max Resources"},

    // Family 10: UI flow items.
    {10, 10001, &XID_TypeNumbers::FLOW_TYPE_SCENE, "FLOW_TYPE_SCENE", nullptr},
    {10, 10002, &XID_TypeNumbers::FLOW_TYPE_QUESTION, "FLOW_TYPE_QUESTION", nullptr},
    {10, 10003, &XID_TypeNumbers::FLOW_TYPE_START, "FLOW_TYPE_START", nullptr},
    {10, 10004, &XID_TypeNumbers::FLOW_TYPE_LINK, "FLOW_TYPE_LINK", nullptr},
    {10, 10005, &XID_TypeNumbers::FLOW_TYPE_PLUG, "FLOW_TYPE_PLUG", nullptr},
    {10, 10006, &XID_TypeNumbers::FLOW_TYPE_EXCEPTION, "FLOW_TYPE_EXCEPTION", nullptr},

    // Family 11: UI callback kinds.
    {11, 11001, &XID_TypeNumbers::IP2CB_FLOW_QUESTION, "IP2CB_FLOW_QUESTION", "IP2CB --> Flow Question"},
    {11, 11002, &XID_TypeNumbers::IP2CB_MONITOR, "IP2CB_MONITOR", "IP2CB --> Monitor"},
    {11, 11003, &XID_TypeNumbers::IP2CB_SCENE, "IP2CB_SCENE", "IP2CB --> Scene Callback"},
    {11, 11004, &XID_TypeNumbers::IP2CB_FLOW_EXCEPTION, "IP2CB_FLOW_EXCEPTION", "IP2CB --> Flow Exception"},
    {11, 11005, &XID_TypeNumbers::IP2CB_ACTIVATOR, "IP2CB_ACTIVATOR", "IP2CB --> Activator"},
    {11, 11006, &XID_TypeNumbers::IP2CB_RUNTIMECALLBACK, "IP2CB_RUNTIMECALLBACK",
     "IP2CB --> Runtime Callback"},
    {11, 11007, &XID_TypeNumbers::IP2CB_DIALOGCALLBACK, "IP2CB_DIALOGCALLBACK", "IP2CB --> Dialog Callback"},

    // Family 12: data-binding contexts and fields.
    {12, 12001, &XID_TypeNumbers::NDS_CONTEXT, "NDS_CONTEXT", "NDS --> Context"},
    {12, 12002, &XID_TypeNumbers::NDS_FIELD, "IP2CB_MONITOR", "NDS --> Field"},

    // Family 13: game objects that UI data fields and mission scripts name.
    {13, 13001, &XID_TypeNumbers::GAME_NDS, "GAME_NDS", nullptr},
    {13, 13002, &XID_TypeNumbers::GAME_USER, "GAME_USER", nullptr},
    {13, 13003, &XID_TypeNumbers::GAME_SKURL, "GAME_SKURL", "GAME --> IN-GAME SKURL"},
    {13, 13004, &XID_TypeNumbers::GAME_MISSION, "GAME_MISSION", "GAME --> MISSION / LEVEL"},
    {13, 13005, &XID_TypeNumbers::GAME_SETTINGS, "GAME_SETTINGS", nullptr},
    {13, 13006, &XID_TypeNumbers::GAME_SCHEME, "GAME_SCHEME", nullptr},
    {13, 13007, &XID_TypeNumbers::GAME_TEAM, "GAME_TEAM", nullptr},
    {13, 13008, &XID_TypeNumbers::GAME_TURN_LOGIC, "GAME_TURN_LOGIC", nullptr},
    {13, 13009, &XID_TypeNumbers::GAME_COMMENTARY, "GAME_COMMENTARY", nullptr},
    {13, 13010, &XID_TypeNumbers::GAME_EQUIP, "GAME_EQUIP", nullptr},
    {13, 13011, &XID_TypeNumbers::GAME_CHAT, "GAME_CHAT", nullptr},
    {13, 13012, &XID_TypeNumbers::GAME_CHANNEL, "GAME_CHANNEL", nullptr},
    {13, 13013, &XID_TypeNumbers::GAME_LOBBY, "GAME_LOBBY", nullptr},
    {13, 13014, &XID_TypeNumbers::GAME_LEADERBOARD, "GAME_LEADERBOARD", nullptr},
    {13, 13015, &XID_TypeNumbers::GAME_USER_TEAM, "GAME_USER_TEAM", nullptr},
    {13, 13016, &XID_TypeNumbers::GAME_USER_SKURL, "GAME_USER_SKURL", nullptr},
    {13, 13017, &XID_TypeNumbers::GAME_GAMER_ID, "GAME_GAMER_ID", nullptr},
    {13, 13018, &XID_TypeNumbers::GAME_VEHICLE, "GAME_VEHICLE", nullptr},
    {13, 13019, &XID_TypeNumbers::GAME_CRATE, "GAME_CRATE", nullptr},
    {13, 13020, &XID_TypeNumbers::GAME_MINE, "GAME_MINE", nullptr},
    {13, 13021, &XID_TypeNumbers::GAME_SETTINGS_AUDIO, "GAME_SETTINGS", "GAME --> SETTINGS AUDIO"},
    {13, 13022, &XID_TypeNumbers::GAME_BARREL, "GAME_BARREL", "GAME --> Barrel"},
    {13, 13023, &XID_TypeNumbers::GAME_TARGET, "GAME_TARGET", "GAME --> Target"},
    {13, 13024, &XID_TypeNumbers::GAME_DIALOG, "GAME_DIALOG", nullptr},
    {13, 13025, &XID_TypeNumbers::GAME_NETWORK_GAME, "GAME_NETWORK_GAME", nullptr},
    {13, 13026, &XID_TypeNumbers::GAME_OFFLINE_LOBBY_USER, "GAME_OFFLINE_LOBBY_USER",
     "GAME --> OFFLINE MATCH LOBBY USER"},
    {13, 13027, &XID_TypeNumbers::GAME_LEADERBOARD_ENTRY, "GAME_LEADERBOARD_ENTRY", nullptr},
    {13, 13028, &XID_TypeNumbers::GAME_LEADERBOARD_FILTER, "GAME_LEADERBOARD_FILTER", nullptr},
    {13, 13029, &XID_TypeNumbers::GAME_LOBBY_OPTION, "GAME_LOBBY_OPTION", nullptr},
    {13, 13030, &XID_TypeNumbers::GAME_CONTROL_SCHEME, "GAME_CONTROL_SCHEME", nullptr},
    {13, 13031, &XID_TypeNumbers::GAME_CONTROL_BINDING, "GAME_CONTROL_BINDING", nullptr},
    {13, 13032, &XID_TypeNumbers::GAME_CONTROL_REMAP, "GAME_CONTROL_REMAP", nullptr},
    {13, 13033, &XID_TypeNumbers::GAME_HELP_TOPIC, "GAME_HELP_TOPIC", nullptr},
    {13, 13034, &XID_TypeNumbers::GAME_USER_PROFILE, "GAME_USER_PROFILE", nullptr},
    {13, 13035, &XID_TypeNumbers::GAME_LANDSCAPE_SETTINGS, "GAME_LANDSCAPE_SETTINGS",
     "GAME --> RANDOM LANDSCAPE SETTINGS"},
    {13, 13036, &XID_TypeNumbers::GAME_VOLUME, "GAME_VOLUME", nullptr},
    {13, 13037, &XID_TypeNumbers::GAME_REWARD, "GAME_REWARD", nullptr},
    {13, 13038, &XID_TypeNumbers::GAME_REWARD_TYPE, "GAME_REWARD_TYPE", nullptr},
    {13, 13039, &XID_TypeNumbers::GAME_NEWS_ARTICLE, "GAME_NEWS_ARTICLE", nullptr},
    {13, 13040, &XID_TypeNumbers::GAME_MATCHMAKING_PLAYER, "GAME_MATCHMAKING_PLAYER", nullptr},
    {13, 13041, &XID_TypeNumbers::GAME_RIVAL, "GAME_RIVAL", nullptr},
    {13, 13042, &XID_TypeNumbers::GAME_XGLOBAL_CHATENTRY, "GAME_XGLOBAL_CHATENTRY",
     "GAME --> GAME_XGLOBAL_CHATENTRY"},
    {13, 13043, &XID_TypeNumbers::GAME_XGLOBAL_CHANNEL, "GAME_XGLOBAL_CHANNEL",
     "GAME --> GAME_XGLOBAL_CHANNEL"},
    {13, 13044, &XID_TypeNumbers::GAME_XGLOBAL_PLAYER, "GAME_XGLOBAL_PLAYER", "GAME --> GAME_XGLOBAL_PLAYER"},
    {13, 13045, &XID_TypeNumbers::GAME_CRAFTING_SLOT, "GAME_CRAFTING_SLOT", nullptr},
    {13, 13046, &XID_TypeNumbers::GAME_XGLOBAL_GAME, "GAME_XGLOBAL_GAME", "GAME --> GAME_XGLOBAL_GAME"},
    {13, 13047, &XID_TypeNumbers::GAME_RANKING, "GAME_RANKING", "GAME --> Ranking Tier"},
    {13, 13048, &XID_TypeNumbers::GAME_RANKING_BRACKET, "GAME_RANKING_BRACKET", "GAME --> Ranking Bracket"},
    {13, 13049, &XID_TypeNumbers::GAME_REWARD_GROUP, "GAME_REWARD_GROUP", "GAME --> Reward Slot"},
    {13, 13050, &XID_TypeNumbers::GAME_FORT_DATA, "GAME_FORT_DATA", "GAME --> Fort"},
    {13, 13051, &XID_TypeNumbers::GAME_FORT_EXTRA_TYPE, "GAME_FORT_EXTRA_TYPE", "GAME --> Fort Extra Type"},
    {13, 13052, &XID_TypeNumbers::GAME_FRIEND, "GAME_FRIEND", nullptr},

    // Family 14: event-system events, sequences and functions.
    {14, 14001, &XID_TypeNumbers::ES_TYPE_EVENT, "ES_TYPE_EVENT", "Event"},
    {14, 14002, &XID_TypeNumbers::ES_TYPE_EVENT_SEQUENCE, "ES_TYPE_EVENT_SEQUENCE", "Event Sequence"},
    {14, 14003, &XID_TypeNumbers::ES_TYPE_FUNC_QUERIST, "ES_TYPE_FUNC_QUERIST", "Querist Function"},
    {14, 14004, &XID_TypeNumbers::ES_TYPE_FUNC_ACTOR, "ES_TYPE_FUNC_ACTOR", "Actor  Function"},
    {14, 14005, &XID_TypeNumbers::ES_TYPE_FUNC_SPAWNER, "ES_TYPE_FUNC_SPAWNER", "Spawner  Function"},
    {14, 14006, &XID_TypeNumbers::ES_TYPE_FUNC_FLOW, "ES_TYPE_FUNC_FLOW", "Flow  Function"},
};

// Counts the rows at compile time, so a line lost or doubled in an edit stops the build. By family
// the rows are 4, 25, 14, 33, 42, 9, 6, 7, 2, 52 and 6, which makes 200. Adding a type means
// raising this count along with the new row and its member. The check sees only the count: a
// repeated or out-of-range number compiles and is refused by DefineType when the program runs.
static_assert(sizeof(kBuiltInTypes) / sizeof(kBuiltInTypes[0]) == 200,
              "there are exactly 200 built-in types");

// The description a family's rule gives a name, into out.
void RuleDescription(uint32_t family, const char* name, char (&out)[XID_TypeEntry::kTextBytes])
{
    // Flow names keep only what follows their last underscore, so the shared "FLOW_TYPE_"
    // disappears without being compared. A flow name whose own part held an underscore would lose
    // the first half of it: a name ending in "SUB_SCENE" would be described by "Scene" alone. Such
    // a row needs an explicit description.
    if (family == kFamilyFlow)
    {
        // "FLOW_TYPE_SCENE" gives "Flow System --> Scene".
        const char* last = std::strrchr(name, '_');
        // A writable copy, because name points at a string literal and the loop below changes
        // letters in place. It is as large as an entry's name field, and the last word can never
        // be longer than the name it is taken from.
        char word[XID_TypeEntry::kTextBytes];
        // The + 1 steps over the underscore itself. A name with no underscore is taken whole, and
        // one that ends in an underscore leaves word empty, a case the loop below allows for.
        HuxStrncpy(word, sizeof(word), last != nullptr ? last + 1 : name);
        // Starts at the second character so that the first keeps its capital. For an empty word it
        // starts at the terminator instead and ends at once; word + 1 would lie past the
        // terminator, in bytes that were never set. Only 'A' to 'Z' are changed, by their distance
        // from 'A': 'C' is 2 on, which gives 'c'. "EXCEPTION" becomes "Exception", while digits
        // stay as they are.
        for (char* p = word[0] != '\0' ? word + 1 : word; *p != '\0'; ++p)
            if (*p >= 'A' && *p <= 'Z')
                *p = static_cast<char>(*p - 'A' + 'a');
        // The fixed part takes 16 characters, so the longest flow word in the table, "Exception",
        // makes 25 characters and a terminator, far below the 128 bytes of out.
        HuxSprintf(out, "Flow System --> %s", word);
        return;
    }
    // Unlike the flow rule, this one keeps the capitals and all the words of the name. Only a
    // "GAME_" at the very start is dropped, so "GAME_NETWORK_GAME" keeps its second GAME and ends
    // as "GAME --> NETWORK GAME". A name without that start would be used whole.
    if (family == kFamilyGame)
    {
        // "GAME_TURN_LOGIC" gives "GAME --> TURN LOGIC".
        const char* rest = std::strncmp(name, "GAME_", 5) == 0 ? name + 5 : name;
        // At this point the underscores are still in place: "GAME_USER_TEAM" has become "GAME -->
        // USER_TEAM". They are replaced afterwards in out, because rest still points into the
        // table's literal.
        HuxSprintf(out, "GAME --> %s", rest);
        // Goes over the whole text, prefix included, which does no harm because "GAME --> " holds
        // no underscore. One character replaces one character, so the length and the terminator
        // stay as they were.
        for (char* p = out; *p != '\0'; ++p)
            if (*p == '_')
                *p = ' ';
        // Leaving here, as in the flow branch, keeps the plain rule below from overwriting the
        // finished text with the raw name.
        return;
    }
    // Reached by the null descriptions of families 1, 2, 7 and 8, whose name and description are
    // then the same text: 2001 is "WS_TYPE_NODE_ROOT" in both fields. A new family without a
    // branch above ends here too. As out is a reference to an array and not a pointer, sizeof(out)
    // is the full 128 bytes.
    HuxStrncpy(out, sizeof(out), name);
}
} // namespace

// Runs through the table once and hands each row to DefineType, which fills the entry, while the
// answer goes into the caller's record. GetInstance calls it on a new registry after the pool has
// been initialised, since DefineType asks the pool about each number. It is meant for one run per
// registry: on a second run every number would already be used, so each call would answer 0 and
// wipe the member that the first run had set.
bool XID_TypeIDSystem::RegisterAllTypes(XID_TypeNumbers& numbers)
{
    // No row depends on another, as each brings its own number, so the order of the table affects
    // only the order of any error reports. Types that let the pool choose their number have to be
    // defined after this loop; before it, they could take a number that a row needs.
    for (const BuiltInType& type : kBuiltInTypes)
    {
        // DefineType refuses a null description, so a null in the table has to be turned into text
        // first. The buffer has the size of the entry's description field and is filled anew for
        // every row by one of the two branches. Both resolvers are passed as null below, so every
        // built-in type starts with NullResolver and resolves to null until SetObjectResolver or
        // SetDataResolver installs something else.
        char description[XID_TypeEntry::kTextBytes];
        // The row's own text wins over the rule, even where the two differ only in case: 13022 is
        // "GAME --> Barrel", while the rule would have made it "GAME --> BARREL".
        if (type.description != nullptr)
            HuxStrncpy(description, sizeof(description), type.description);
        else
            RuleDescription(type.family, type.name, description);
        // A failed definition stores 0 and the registration carries on.
        numbers.*type.member = DefineType(type.name, description, type.family, nullptr, nullptr, type.number);
    }
    // Set after the loop and whatever the single definitions answered, so it tells that the
    // registration has run and not that each type was accepted. A refused type shows by its own
    // member being 0. XID_TypeNumbers::Clear takes the flag back together with the numbers.
    numbers.registered = 1;
    // GetInstance takes false as a failed build and shuts the whole registry down. Answering false
    // for a single refused row would therefore take every other type away as well.
    return true;
}
