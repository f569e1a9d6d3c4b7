#version 440
// A soft shadow or glow around a rounded rectangle, drawn from its shape alone (no texture).
// The item covers the shape widened by `reach` on every side. The shadow fades from full
// strength (radius + blur / 2) inside the shape's edges to nothing (radius + blur) outside them,
// along a squared smoothstep; x and y fade separately and multiply, which rounds the corners.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 color;             // premultiplied
    vec2 shapeSize;
    float radius;
    float blur;
    float reach;
};

float fade(float distanceFromCore, float length_)
{
    float s = smoothstep(0.0, 1.0, 1.0 - distanceFromCore / length_);
    return s * s;
}

void main()
{
    vec2 p = qt_TexCoord0 * (shapeSize + vec2(2.0 * reach)) - vec2(reach);
    float inset = radius + 0.5 * blur;
    vec2 fromCore = max(abs(p - 0.5 * shapeSize) - (0.5 * shapeSize - vec2(inset)), 0.0);
    float length_ = 2.0 * radius + 1.5 * blur;
    fragColor = color * fade(fromCore.x, length_) * fade(fromCore.y, length_) * qt_Opacity;
}
