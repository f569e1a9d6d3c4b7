#version 440
#extension GL_GOOGLE_include_directive : require
// The last step of the soft blur: its crisp core and its wide halo mixed, optionally
// recoloured, and optionally cut to a rounded rectangle.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float coreWeight;
    vec4 tint;              // premultiplied; its alpha says how much of the colour replaces the image's
    vec2 pixelSize;         // the item in device pixels
    float clipRadius;       // in device pixels; below 0 the output is not cut
};

layout(binding = 1) uniform sampler2D core;
layout(binding = 2) uniform sampler2D halo;

#include "rounded_rect.glsl"

void main()
{
    vec4 blurred = mix(texture(halo, qt_TexCoord0), texture(core, qt_TexCoord0), coreWeight);
    vec4 colour = vec4(blurred.rgb * (1.0 - tint.a) + tint.rgb * blurred.a, blurred.a);
    float coverage = clipRadius < 0.0 ? 1.0 : roundedRectCoverage(qt_TexCoord0 * pixelSize, pixelSize, clipRadius);
    fragColor = colour * coverage * qt_Opacity;
}
