// The uniforms of the three landscape shaders at buffer index 1 (vertex binding 1, fragment
// binding 9). The fifteen building fades start at 72, where a float array of this layout cannot:
// they are read as a vec2, three vec4 and a float. ScreenDims is the viewport's width and its
// negated height.
#define LANDSCAPE_BLOCK                                                                             \
    layout(offset = 0) mat4 ModelViewProj;                                                          \
    layout(offset = 64) vec2 ScreenDims;                                                            \
    layout(offset = 72) vec2 buildingFades0;                                                        \
    layout(offset = 80) vec4 buildingFades2;                                                        \
    layout(offset = 96) vec4 buildingFades6;                                                        \
    layout(offset = 112) vec4 buildingFades10;                                                      \
    layout(offset = 128) float buildingFades14;                                                     \
    layout(offset = 132) float waterHeight;                                                         \
    layout(offset = 136) int StandardSoilEnabled;
