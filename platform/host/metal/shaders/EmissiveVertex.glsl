// The vertex stage of the emissive shaders: position (attribute 0) and one texture coordinate
// (attribute UV_LOCATION, as the engine's attribute table places it for the shader) through the
// world-view-projection matrix at offset 0 of buffer index 1.
layout(location = 0) in vec4 inPosition;
layout(location = UV_LOCATION) in vec2 inUV;

layout(set = 0, binding = 1, std140) uniform VertexBlock
{
    layout(offset = 0) mat4 xWorldViewProjection;
};

layout(location = 0) out vec2 uv;

void main()
{
    gl_Position = xWorldViewProjection * inPosition;
    uv = inUV;
}
