/*
 * Small value types for positions, colours and screen rectangles, plus the transform that places
 * objects in a 2D scene. Affine builds a matrix from position, rotation and scale, chains matrices
 * by multiplication, and reads the parts back. Depth is only ever added or subtracted; rotation
 * and scale leave it alone.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// Screen rectangle in pixels, origin at the bottom-left corner of the screen.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // All four edges count as inside; a negative width or height contains nothing.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w / 2, y + h / 2}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// 2D affine transform with a z translation: x' = a*x + b*y + tx, y' = c*x + d*y + ty, z' = z + tz.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;

    // Scales first, then turns counterclockwise, then moves; scale.z is not used. With 90 degrees
    // and scale (2, 1), the point (1, 0) lands at about pos + (0, 2).
    static Affine trs(Vec3 pos, float degrees, Vec3 scale) {
        float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, pos.x, pos.y, pos.z};
    }
    // The right operand acts first, so a parent's matrix goes on the left of its child's.
    Affine operator*(const Affine& o) const {
        return {a * o.a + b * o.c,        a * o.b + b * o.d,        c * o.a + d * o.c, c * o.b + d * o.d,
                a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty, o.tz + tz};
    }
    Vec3 apply(Vec3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, p.z + tz}; }
    Affine inverse() const {
        float det = a * d - b * c;
        // A zero scale on either axis cannot be undone; the result is then the identity, so
        // callers that care must test the determinant themselves.
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty), -tz};
    }
    Vec3 position() const { return {tx, ty, tz}; }
    // Measures where the x axis points, so a mirrored x scale reads as an extra half turn.
    float degrees() const { return std::atan2(c, a) / kDegToRad; }
    // Column lengths, never negative: the sign of a mirroring scale is lost here.
    Vec2 scale() const { return {std::sqrt(a * a + c * c), std::sqrt(b * b + d * d)}; }
};

}  // namespace engine
