// Plain double-precision 3-D value types for the GPS leg geometry, in the
// local frame (x east, y up, z south, metres).
#pragma once

struct Vector3;

struct Point3 {
    double x = 0.0, y = 0.0, z = 0.0;
    Point3() = default;
    Point3(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
    Point3 operator+(const Vector3& v) const;
};

struct Vector3 {
    double dx = 0.0, dy = 0.0, dz = 0.0;
    Vector3() = default;
    Vector3(double ax, double ay, double az) : dx(ax), dy(ay), dz(az) {}
    explicit Vector3(const Point3& p) : dx(p.x), dy(p.y), dz(p.z) {}
    Vector3 operator*(double s) const { return {dx * s, dy * s, dz * s}; }
    double dot(const Vector3& o) const { return dx * o.dx + dy * o.dy + dz * o.dz; }
};

inline Point3 Point3::operator+(const Vector3& v) const { return {x + v.dx, y + v.dy, z + v.dz}; }

struct Plane3 {
    Vector3 n;           // unit normal
    double ndotp = 0.0;  // n . p for any point p of the plane
};

struct Line3 {
    Point3 p;
    Vector3 v;  // direction
};
