#include "features/home/matrix4.h"

#include <cmath>

namespace dravolin {

Matrix4 Matrix4::identity() {
  Matrix4 result;
  for (std::size_t i = 0; i < 4; ++i) result.m[i][i] = 1;
  return result;
}

Matrix4 Matrix4::translation(double x, double y, double z) {
  Matrix4 result = identity();
  result.m[0][3] = x;
  result.m[1][3] = y;
  result.m[2][3] = z;
  return result;
}

Matrix4 Matrix4::scaling(double x, double y, double z) {
  Matrix4 result = identity();
  result.m[0][0] = x;
  result.m[1][1] = y;
  result.m[2][2] = z;
  return result;
}

Matrix4 Matrix4::rotationY(double radians) {
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  Matrix4 result = identity();
  result.m[0][0] = c;
  result.m[0][2] = s;
  result.m[2][0] = -s;
  result.m[2][2] = c;
  return result;
}

std::array<double, 16> Matrix4::rowMajor() const {
  std::array<double, 16> values{};
  for (std::size_t row = 0; row < 4; ++row) {
    for (std::size_t column = 0; column < 4; ++column) values[row * 4 + column] = m[row][column];
  }
  return values;
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
  Matrix4 result;
  for (std::size_t row = 0; row < 4; ++row) {
    for (std::size_t column = 0; column < 4; ++column) {
      double sum = 0;
      for (std::size_t k = 0; k < 4; ++k) sum += a.m[row][k] * b.m[k][column];
      result.m[row][column] = sum;
    }
  }
  return result;
}

ProjectedPoint project(const Matrix4& matrix, double x, double y) {
  const auto& m = matrix.m;
  const double w = m[3][0] * x + m[3][1] * y + m[3][3];
  return {(m[0][0] * x + m[0][1] * y + m[0][3]) / w, (m[1][0] * x + m[1][1] * y + m[1][3]) / w};
}

}  // namespace dravolin
