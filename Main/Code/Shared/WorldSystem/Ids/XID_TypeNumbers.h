// XID_TypeNumbers: the record through which all code refers to type numbers. The registry
// stores here the number it defined for each built-in type; code that tests or builds a type
// compares with or copies these members. Zero at program start and after the registry shuts
// down, so before registration every type test fails. The two pairs of types that share a name
// text have members of their own: IP2CB_MONITOR and NDS_FIELD, GAME_SETTINGS and GAME_SETTINGS_AUDIO.
#pragma once

#include <cstdint>

struct XID_TypeNumbers
{
    // Type numbers below 1000 were stored by files written before the current numbering.
    static bool IsLegacyNumber(uint32_t number) { return number < 1000; }
    // The current number of a legacy one: 1..4 basic kinds, 5..28 the node types in their old
    // order (2019 had none); 0 for anything else.
    static uint16_t FromLegacyNumber(uint32_t number);

    // Every member and the flag back to 0.
    void Clear();

    uint8_t registered;

    // Family 1: basic kinds.
    uint16_t TYPE_XID;    // named "XID"
    uint16_t TYPE_STRING; // named "String"
    uint16_t TYPE_FILE;   // named "File"
    uint16_t TYPE_ERROR;  // named "Error"

    // Family 2: world scene-graph node classes and the theme.
    uint16_t WS_TYPE_NODE_ROOT;
    uint16_t WS_TYPE_NODE_PLACEMENT;
    uint16_t WS_TYPE_NODE_DRESSING;
    uint16_t WS_TYPE_NODE_DECAL;
    uint16_t WS_TYPE_NODE_TEXTURE;
    uint16_t WS_TYPE_NODE_EXCLUSION;
    uint16_t WS_TYPE_THEME;
    uint16_t WS_TYPE_NODE_PREFAB;
    uint16_t WS_TYPE_NODE_LAYER;
    uint16_t WS_TYPE_NODE_PREFAB_BUILDING;
    uint16_t WS_TYPE_NODE_GROUP;
    uint16_t WS_TYPE_NODE_RANDOM;
    uint16_t WS_TYPE_NODE_RANDOM_START;
    uint16_t WS_TYPE_NODE_BRANCH;
    uint16_t WS_TYPE_NODE_PREFAB_RANDOM;
    uint16_t WS_TYPE_NODE_TRIGGER;
    uint16_t WS_TYPE_NODE_PARTICLE;
    uint16_t WS_TYPE_NODE_HUX_OBJECT;
    uint16_t WS_TYPE_NODE_ENTITY;
    uint16_t WS_TYPE_NODE_SOUND;
    uint16_t WS_TYPE_NODE_TEXT;
    uint16_t WS_TYPE_NODE_BUILDING_AREA;
    uint16_t WS_TYPE_NODE_FORT_ROOT;
    uint16_t WS_TYPE_NODE_SKURL_SPAWN_ZONE;
    uint16_t WS_TYPE_NODE_LAND_OBJECT;

    // Family 3: world resources: prefab kinds and textures.
    uint16_t RM_TYPE_PREFAB_WORLD;
    uint16_t RM_TYPE_TEXTURE;
    uint16_t RM_TYPE_PREFAB_LAND;
    uint16_t RM_TYPE_PREFAB_SUBLAND;
    uint16_t RM_TYPE_PREFAB_DRESSING;
    uint16_t RM_TYPE_PREFAB_DECAL;
    uint16_t RM_TYPE_PREFAB_WORLDSEED;
    uint16_t RM_TYPE_PREFAB_LAYER;
    uint16_t RM_TYPE_PREFAB;
    uint16_t RM_TYPE_PREFAB_BUILDING;
    uint16_t RM_TYPE_PREFAB_RANDOM_GROUP;
    uint16_t RM_TYPE_PREFAB_CONGLOMERATE;
    uint16_t RM_TYPE_PREFAB_UGC;
    uint16_t RM_TYPE_MAX;

    // Family 7: 2-D UI item classes.
    uint16_t IPE2D_TYPE_GLOBAL;
    uint16_t IP2UI_TYPE_MENU;
    uint16_t IP2UI_TYPE_POLY;
    uint16_t IP2UI_TYPE_TEXTURE;
    uint16_t IP2UI_TYPE_TEXT;
    uint16_t IP2UI_TYPE_VIDEO;
    uint16_t IP2UI_TYPE_USER;
    uint16_t IP2UI_TYPE_MESS_FOCUS;
    uint16_t IP2UI_TYPE_SCENE_ROOT;
    uint16_t IP2UI_TYPE_PC_SELECTOR;
    uint16_t IP2UI_TYPE_PC_SPREADSHEET;
    uint16_t IP2UI_TYPE_SCROLLZONE;
    uint16_t IP2UI_TYPE_TICKBOX;
    uint16_t IP2UI_TYPE_BUTTON;
    uint16_t IP2UI_TYPE_TABBUTTON;
    uint16_t IP2UI_TYPE_LIST;
    uint16_t IP2UI_TYPE_SCROLLBAR;
    uint16_t IP2UI_TYPE_DROPDOWN;
    uint16_t IP2UI_TYPE_HUX;
    uint16_t IP2UI_TYPE_HUX_ANIMATION;
    uint16_t IP2UI_TYPE_SCALAR;
    uint16_t IP2UI_TYPE_TEXT_ENTRY;
    uint16_t IP2UI_TYPE_CHAT_BOX;
    uint16_t IP2UI_TYPE_SCROLLZONEBAR;
    uint16_t IP2UI_TYPE_DIALOG;
    uint16_t IP2UI_TYPE_LEFTRIGHTSELECTOR;
    uint16_t IP2UI_TYPE_DYNAMICSCROLLZONE;
    uint16_t IP2UI_TYPE_WEAPONPANEL;
    uint16_t IP2UI_TYPE_GAME_WP_FRAME;
    uint16_t IP2UI_TYPE_GAME_WP_CELL;
    uint16_t IP2UI_TYPE_GAME_WP_CRAFTING;
    uint16_t IP2UI_TYPE_GAME_WP_CRAFTING_BUTTON;
    uint16_t IP2UI_TYPE_MAX;

    // Family 8: UI animation steps (8031 to 8038 are not defined).
    uint16_t IP2UI_TYPE_ANI_ACTIVATE;
    uint16_t IP2UI_TYPE_ANI_ACTIVATEPOS;
    uint16_t IP2UI_TYPE_ANI_CLICK;
    uint16_t IP2UI_TYPE_ANI_COLOUR;
    uint16_t IP2UI_TYPE_ANI_COLOURSINGLE;
    uint16_t IP2UI_TYPE_ANI_EXIT;
    uint16_t IP2UI_TYPE_ANI_EXTSETTIME;
    uint16_t IP2UI_TYPE_ANI_GOTOTIME;
    uint16_t IP2UI_TYPE_ANI_MOVE;
    uint16_t IP2UI_TYPE_ANI_NOP;
    uint16_t IP2UI_TYPE_ANI_ROTATE;
    uint16_t IP2UI_TYPE_ANI_SCALE;
    uint16_t IP2UI_TYPE_ANI_SEND;
    uint16_t IP2UI_TYPE_ANI_SETCHILD;
    uint16_t IP2UI_TYPE_ANI_SETCOLOUR;
    uint16_t IP2UI_TYPE_ANI_SETCOLOURSINGLE;
    uint16_t IP2UI_TYPE_ANI_SETPARENT;
    uint16_t IP2UI_TYPE_ANI_SETPOS;
    uint16_t IP2UI_TYPE_ANI_SETROT;
    uint16_t IP2UI_TYPE_ANI_SETSCALE;
    uint16_t IP2UI_TYPE_ANI_TIMESTOP;
    uint16_t IP2UI_TYPE_ANI_SETTEXT;
    uint16_t IP2UI_TYPE_ANI_SETBMP;
    uint16_t IP2UI_TYPE_ANI_PLAYSOUND;
    uint16_t IP2UI_TYPE_ANI_PAUSE;
    uint16_t IP2UI_TYPE_ANI_GLOBAL_CLICKABLE;
    uint16_t IP2UI_TYPE_ANI_CENTER;
    uint16_t IP2UI_TYPE_ANI_NAV_BACK;
    uint16_t IP2UI_TYPE_ANI_SATURATE;
    uint16_t IP2UI_TYPE_ANI_PLAYVIDEO;
    uint16_t IP2UI_TYPE_ANI_STOPVIDEO;
    uint16_t IP2UI_TYPE_ANI_HASVIDEOFINISHED;
    uint16_t IP2UI_TYPE_ANI_INACTIVITY;
    uint16_t IP2UI_TYPE_ANI_PLAY_HUXANIMATION;
    uint16_t IP2UI_TYPE_ANI_STOP_HUXANIMATION;
    uint16_t IP2UI_TYPE_ANI_DATAINDEX;
    uint16_t IP2UI_TYPE_ANI_CLOSETAB;
    uint16_t IP2UI_TYPE_ANI_DIRTYDATA;
    uint16_t IP2UI_TYPE_ANI_HASHUXFINISHED;
    uint16_t IP2UI_TYPE_ANI_CLOSETABORCONTINUE;
    uint16_t IP2UI_TYPE_ANI_BLOCKPLATFORM;
    uint16_t IP2UI_TYPE_ANI_SETFLAG;

    // Family 9: UI resources.
    uint16_t RMUI_TYPE_SCENE;
    uint16_t RMUI_TYPE_ANIMATION;
    uint16_t RMUI_TYPE_TEXTURE;
    uint16_t RMUI_TYPE_SOUND;
    uint16_t RMUI_TYPE_UI_MENU;
    uint16_t RMUI_TYPE_LIB;
    uint16_t RMUI_TYPE_FONT;
    uint16_t RMUI_TYPE_VIDEO;
    uint16_t RMUI_TYPE_MAX;

    // Family 10: UI flow items.
    uint16_t FLOW_TYPE_SCENE;
    uint16_t FLOW_TYPE_QUESTION;
    uint16_t FLOW_TYPE_START;
    uint16_t FLOW_TYPE_LINK;
    uint16_t FLOW_TYPE_PLUG;
    uint16_t FLOW_TYPE_EXCEPTION;

    // Family 11: UI callback kinds.
    uint16_t IP2CB_FLOW_QUESTION;
    uint16_t IP2CB_MONITOR;
    uint16_t IP2CB_SCENE;
    uint16_t IP2CB_FLOW_EXCEPTION;
    uint16_t IP2CB_ACTIVATOR;
    uint16_t IP2CB_RUNTIMECALLBACK;
    uint16_t IP2CB_DIALOGCALLBACK;

    // Family 12: data-binding contexts and fields.
    uint16_t NDS_CONTEXT;
    uint16_t NDS_FIELD; // named "IP2CB_MONITOR"

    // Family 13: game objects that UI data fields and mission scripts name.
    uint16_t GAME_NDS;
    uint16_t GAME_USER;
    uint16_t GAME_SKURL;
    uint16_t GAME_MISSION;
    uint16_t GAME_SETTINGS;
    uint16_t GAME_SCHEME;
    uint16_t GAME_TEAM;
    uint16_t GAME_TURN_LOGIC;
    uint16_t GAME_COMMENTARY;
    uint16_t GAME_EQUIP;
    uint16_t GAME_CHAT;
    uint16_t GAME_CHANNEL;
    uint16_t GAME_LOBBY;
    uint16_t GAME_LEADERBOARD;
    uint16_t GAME_USER_TEAM;
    uint16_t GAME_USER_SKURL;
    uint16_t GAME_GAMER_ID;
    uint16_t GAME_VEHICLE;
    uint16_t GAME_CRATE;
    uint16_t GAME_MINE;
    uint16_t GAME_SETTINGS_AUDIO; // named "GAME_SETTINGS"
    uint16_t GAME_BARREL;
    uint16_t GAME_TARGET;
    uint16_t GAME_DIALOG;
    uint16_t GAME_NETWORK_GAME;
    uint16_t GAME_OFFLINE_LOBBY_USER;
    uint16_t GAME_LEADERBOARD_ENTRY;
    uint16_t GAME_LEADERBOARD_FILTER;
    uint16_t GAME_LOBBY_OPTION;
    uint16_t GAME_CONTROL_SCHEME;
    uint16_t GAME_CONTROL_BINDING;
    uint16_t GAME_CONTROL_REMAP;
    uint16_t GAME_HELP_TOPIC;
    uint16_t GAME_USER_PROFILE;
    uint16_t GAME_LANDSCAPE_SETTINGS;
    uint16_t GAME_VOLUME;
    uint16_t GAME_REWARD;
    uint16_t GAME_REWARD_TYPE;
    uint16_t GAME_NEWS_ARTICLE;
    uint16_t GAME_MATCHMAKING_PLAYER;
    uint16_t GAME_RIVAL;
    uint16_t GAME_XGLOBAL_CHATENTRY;
    uint16_t GAME_XGLOBAL_CHANNEL;
    uint16_t GAME_XGLOBAL_PLAYER;
    uint16_t GAME_CRAFTING_SLOT;
    uint16_t GAME_XGLOBAL_GAME;
    uint16_t GAME_RANKING;
    uint16_t GAME_RANKING_BRACKET;
    uint16_t GAME_REWARD_GROUP;
    uint16_t GAME_FORT_DATA;
    uint16_t GAME_FORT_EXTRA_TYPE;
    uint16_t GAME_FRIEND;

    // Family 14: event-system events, sequences and functions.
    uint16_t ES_TYPE_EVENT;
    uint16_t ES_TYPE_EVENT_SEQUENCE;
    uint16_t ES_TYPE_FUNC_QUERIST;
    uint16_t ES_TYPE_FUNC_ACTOR;
    uint16_t ES_TYPE_FUNC_SPAWNER;
    uint16_t ES_TYPE_FUNC_FLOW;
};

// The one record, filled by XID_TypeIDSystem::RegisterAllTypes.
extern XID_TypeNumbers g_XIDTypeNumbers;
