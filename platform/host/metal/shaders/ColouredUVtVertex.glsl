// The vertex stage of the vertex-coloured, scrolling shaders: position (attribute 0), colour and
// texture coordinate at the attributes the engine's table gives the shader.
layout(location = 0) in vec4 inPosition;
layout(location = COLOUR_LOCATION) in vec4 inColour;
layout(location = UV_LOCATION) in vec2 inUV;
layout(set = 0, binding = 1, std140) uniform VertexBlock
{
    layout(offset = 0) mat4 xWorldViewProjection;
};
layout(location = 0) out vec2 uv;
layout(location = 1) out vec4 colour;

void main()
{
    gl_Position = xWorldViewProjection * inPosition;
    uv = inUV;
    colour = inColour;
}
