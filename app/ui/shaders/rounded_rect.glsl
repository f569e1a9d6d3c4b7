// How much of the pixel at `p` lies inside a rectangle of `size` with corners of `radius`
// (all in device pixels, the rectangle's top left at 0,0): 1 inside, 0 outside, a one-pixel
// ramp across the edge like Qt Quick's antialiased rectangles.
float roundedRectCoverage(vec2 p, vec2 size, float radius)
{
    vec2 half_ = 0.5 * size;
    float r = min(radius, min(half_.x, half_.y));
    vec2 q = abs(p - half_) - (half_ - vec2(r));
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    return clamp(0.5 - distance, 0.0, 1.0);
}
