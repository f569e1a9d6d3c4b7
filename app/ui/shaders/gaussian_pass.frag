#version 440
#extension GL_GOOGLE_include_directive : require
// One direction of a separable Gaussian blur. The pass covers `sourceRect` of its source (in
// the source's texture coordinates), which may reach past the source's edges.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 sourceRect;        // x, y, width, height
    vec2 texelStep;         // one source texel along the blur's direction
    float sigma;            // in source texels
    float transparentBorder;
};

layout(binding = 1) uniform sampler2D source;

#include "gaussian.glsl"

void main()
{
    vec2 uv = sourceRect.xy + qt_TexCoord0 * sourceRect.zw;
    fragColor = gaussianBlur(source, uv, texelStep, sigma, transparentBorder > 0.5) * qt_Opacity;
}
