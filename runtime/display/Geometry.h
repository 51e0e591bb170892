#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace rt {

// A point in some node's coordinate space (logical units, y pointing down).
struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

// An axis-aligned rectangle: origin and size.
struct Box {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    bool operator==(const Box&) const = default;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    bool contains(Point p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

// A 2D affine transform mapping (px, py) to (a*px + c*py + tx, b*px + d*py + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translate(x, y) * Rotate(degrees, clockwise on screen) * Scale(sx, sy).
    static Matrix fromTransform(double x, double y, double sx, double sy, double degrees) {
        if (degrees == 0) return {sx, 0, 0, sy, x, y};
        const double r = degrees * std::numbers::pi / 180.0;
        const double cs = std::cos(r), sn = std::sin(r);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this * o: applies o first, then this.
    Matrix operator*(const Matrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    double determinant() const { return a * d - b * c; }
    // Empty when the transform collapses a dimension (a scale of 0).
    std::optional<Matrix> inverse() const {
        const double det = determinant();
        if (det == 0 || !std::isfinite(det)) return std::nullopt;
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return Matrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // The bounds of a box after this transform.
    Box applyBounds(const Box& box) const {
        const Point p[4] = {apply({box.x, box.y}), apply({box.right(), box.y}),
                            apply({box.x, box.bottom()}), apply({box.right(), box.bottom()})};
        double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Point& q : p) {
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace rt
