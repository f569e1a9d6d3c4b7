#version 440
#extension GL_GOOGLE_include_directive : require
// The source cut to its item's rounded rectangle.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 pixelSize;         // the item in device pixels
    float pixelRadius;      // the corners' radius in device pixels
};

layout(binding = 1) uniform sampler2D source;

#include "rounded_rect.glsl"

void main()
{
    float coverage = roundedRectCoverage(qt_TexCoord0 * pixelSize, pixelSize, pixelRadius);
    fragColor = texture(source, qt_TexCoord0) * coverage * qt_Opacity;
}
