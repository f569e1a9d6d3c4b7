#pragma once

#include <array>

namespace dravolin {

// A 4×4 transform in row-major order (m[row][column]) acting on column vectors (x, y, z, 1):
// in A × B, B applies first. Row-major is how Qt's Matrix4x4 takes its sixteen values.
struct Matrix4 {
  std::array<std::array<double, 4>, 4> m{};

  static Matrix4 identity();
  static Matrix4 translation(double x, double y, double z);
  static Matrix4 scaling(double x, double y, double z);
  // Rotation about the vertical (y) axis; positive angles turn +x towards -z.
  static Matrix4 rotationY(double radians);

  // The sixteen values row by row.
  [[nodiscard]] std::array<double, 16> rowMajor() const;

  friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
  friend bool operator==(const Matrix4&, const Matrix4&) = default;
};

struct ProjectedPoint {
  double x = 0;
  double y = 0;
};

// Where `matrix` puts the point (x, y, 0) after the perspective division.
ProjectedPoint project(const Matrix4& matrix, double x, double y);

}  // namespace dravolin
