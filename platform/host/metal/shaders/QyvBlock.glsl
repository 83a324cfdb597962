// The uniforms of UI_Trans_Emis_Qyv at buffer index 1, as both stages declare them.
#define QYV_BLOCK                                                                                   \
    layout(offset = 0) mat4 xWorldViewProjection;                                                   \
    layout(offset = 64) mat4 xWorldView;                                                            \
    layout(offset = 128) mat4 xViewI;                                                               \
    layout(offset = 192) vec4 WorldSpaceDims;                                                       \
    layout(offset = 208) vec4 FogparamsColor;                                                       \
    layout(offset = 224) vec4 FogcolorColor;                                                        \
    layout(offset = 240) vec4 BuildingfadeColor;
