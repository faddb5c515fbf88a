/*
 * Computes plane geometry, response curves, shares and currency texts from the arguments alone.
 * The line helpers take their slope from GetTangent and describe a line by its two axis
 * intercepts, a form the side test evaluates at each point. The triangle test compares sums from
 * the area helper. The shorter curve overloads fill in defaults and end in the four-argument one,
 * which the colour intensity also uses. Both currency texts share one suffix lookup and leave
 * rounding to NumberFormat.
 */
#include "core/formatting/MathFunction.h"

#include <algorithm>
#include <cmath>

#include "core/formatting/NumberFormat.h"
#include "platform/math/Mathf.h"

namespace com::brenhal::core {

namespace {

struct Suffix {
  double threshold;
  const char* text;
};
// From the largest threshold down; each threshold is its divisor too.
constexpr Suffix kSuffixes[] = {{1e18, "Qt"}, {1e15, "Qd"}, {1e12, "T"}, {1e9, "B"}, {1e6, "M"}, {1e3, "K"}};

// Unsigned angle from 0 to 180 degrees, taken from the normalised dot product; it can't tell
// clockwise from counter-clockwise, so GetRotationInDegree settles that itself.
float AngleBetween(Engine::Vector2 a, Engine::Vector2 b) {
  const float lengths = std::sqrt((a.x * a.x + a.y * a.y) * (b.x * b.x + b.y * b.y));
  // Written as a negated comparison so that a NaN length also returns 0, along with vectors too
  // short to divide by.
  if (!(lengths > 1e-15f)) return 0.0f;
  // Rounding can push the quotient slightly past 1 for parallel vectors, and acos would then
  // return NaN.
  const float cosine = Engine::Mathf::Clamp((a.x * b.x + a.y * b.y) / lengths, -1.0f, 1.0f);
  return std::acos(cosine) * Engine::Mathf::Rad2Deg;
}

// Where the line x / a + y / b = 1 through l1 and l2 puts q: 0 on it, and a sign per side.
float SideOfLine(Engine::Vector2 l1, Engine::Vector2 l2, Engine::Vector2 q) {
  // For the line through (0, 2) and (2, 0), m is -1 and both intercepts are 2, so (0, 0) gives -1
  // and (2, 2) gives 1.
  const float m = MathFunction::GetTangent(l1, l2);
  const float a = (m * l1.x - l1.y) / m;
  const float b = l1.y - m * l1.x;
  return q.x / a + q.y / b - 1.0f;
}

std::string CurrencyText(double amount, int decimals, int minIntegerDigits) {
  // The first match wins, so the table's descending order matters: 2000000 must meet "M" before
  // "K". Amounts below 1000, negative ones included, match no row and are written without a
  // suffix.
  for (const Suffix& suffix : kSuffixes) {
    if (amount >= suffix.threshold) return NumberFormat::Format(amount / suffix.threshold, minIntegerDigits, decimals) + suffix.text;
  }
  // Without this case a zero formatted with two decimals and no integer digits would read ".00".
  if (amount == 0) return "0";
  return NumberFormat::Format(amount, minIntegerDigits, decimals);
}

}  // namespace

Engine::Vector3 MathFunction::GetUnitVector(Engine::Vector3 startingPosition, Engine::Vector3 targetPosition) {
  const Engine::Vector3 d = targetPosition - startingPosition;
  // Divides by the sum of absolute components: a difference of (3, 4, 0) becomes (3/7, 4/7, 0),
  // not (0.6, 0.8, 0).
  const float sum = std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z);
  if (sum == 0.0f) return Engine::Vector3::zero();
  return d / sum;
}

float MathFunction::GetRotationInDegree(Engine::Vector2 t_DirectionVector) {
  const float angle = AngleBetween(t_DirectionVector, {1.0f, 0.0f});
  // The sign of y picks the half turn: (0, -1) measures 90 degrees from the x axis and becomes
  // 270.
  return t_DirectionVector.y >= 0.0f ? angle : 360.0f - angle;
}

float MathFunction::GetRotationInRadian(Engine::Vector2 t_DirectionVector) {
  return GetRotationInDegree(t_DirectionVector) * 3.1415927f / 180.0f;
}

float MathFunction::SmoothTransitionCurve(float t_Value, float t_SaturationPoint, float t_ValueTillSaturationPoint,
                                          float t_ValueBoost) {
  // The boost shifts the input before the curve is applied, and the cap at 1 keeps the second
  // piece within its range.
  const float v = std::min(t_Value + t_ValueBoost, 1.0f);
  const float sp = t_SaturationPoint;
  const float vs = t_ValueTillSaturationPoint;
  // With a saturation point of 0.66 worth 0.33, an input of 0.33 gives 0.165 and 0.83 gives about
  // 0.665. A saturation point of 1 always ends here, since v is at most 1, so the division by 1 -
  // sp below never meets zero.
  if (v <= sp) return Engine::Mathf::Clamp01(v / sp) * vs;
  return vs + (1.0f - vs) * Engine::Mathf::Clamp01((v - sp) / (1.0f - sp));
}

float MathFunction::SmoothTransitionCurve(float t_Value, float t_ValueBoost) {
  return SmoothTransitionCurve(t_Value, 0.66f, 0.33f, t_ValueBoost);
}

float MathFunction::SmoothTransitionCurve(float t_Value) { return SmoothTransitionCurve(t_Value, 0.0f); }

// Each share's width is its priority over the total, and it starts after the shares sorted above
// it. For {1, 3} the total is 4, so 1 gets 0.75 to 1 and 3 gets 0 to 0.75. Results follow the
// input order, which is why a copy is sorted.
std::vector<PriorityBound> MathFunction::GetPriorityBound(const std::vector<float>& priorityList) {
  std::vector<float> sorted = priorityList;
  // NaN sorts first, so the order stays a strict one whatever the input.
  std::sort(sorted.begin(), sorted.end(),
            [](float a, float b) { return std::isnan(a) ? !std::isnan(b) : (!std::isnan(b) && a < b); });
  float total = 0;
  for (float p : priorityList) total += p;
  // Marks sorted slots already handed out, so equal priorities get separate shares: for {2, 2} the
  // first takes 0.5 to 1 and the second 0 to 0.5.
  std::vector<bool> taken(sorted.size(), false);
  std::vector<PriorityBound> bounds;
  bounds.reserve(priorityList.size());
  for (float priority : priorityList) {
    std::size_t j = 0;
    while (j < sorted.size() && (taken[j] || sorted[j] != priority)) ++j;
    // A NaN priority matches no sorted entry; it takes the first free one so every entry
    // still gets a share.
    if (j == sorted.size()) j = static_cast<std::size_t>(std::find(taken.begin(), taken.end(), false) - taken.begin());
    taken[j] = true;
    float above = 0;
    for (std::size_t k = j + 1; k < sorted.size(); ++k) above += sorted[k];
    bounds.push_back({above / total, (above + priority) / total});
  }
  return bounds;
}

float MathFunction::GetTangent(Engine::Vector2 t_Point1, Engine::Vector2 t_Point2) {
  return (t_Point2.y - t_Point1.y) / (t_Point2.x - t_Point1.x);
}

// Solves y = m * x + c for both intercepts: (1, 3) and (2, 5) give m = 2, so the result is (-0.5,
// 1). Either point describes the same line; the flag affects only rounding.
Engine::Vector2 MathFunction::GetLineEquationOfTwoPoint(Engine::Vector2 t_Point1, Engine::Vector2 t_Point2,
                                                        bool t_UsePoint1ForSlopeCalculation) {
  const float m = GetTangent(t_Point1, t_Point2);
  const Engine::Vector2 p = t_UsePoint1ForSlopeCalculation ? t_Point1 : t_Point2;
  return {(m * p.x - p.y) / m, p.y - m * p.x};
}

Engine::Vector2 MathFunction::GetPerpendiculerLineEquationAtCertainPoint(Engine::Vector2 t_Point1,
                                                                         Engine::Vector2 t_Point2,
                                                                         Engine::Vector2 t_IntersectedPoint) {
  // Perpendicular slopes multiply to -1. The first two points supply just the slope, and the third
  // fixes where the new line runs.
  const float m = -1.0f / GetTangent(t_Point1, t_Point2);
  const Engine::Vector2 q = t_IntersectedPoint;
  return {(m * q.x - q.y) / m, q.y - m * q.x};
}

int MathFunction::IsTwoPointOnTheSameSide(Engine::Vector2 t_Point1ForLine, Engine::Vector2 t_Point2ForLine,
                                          Engine::Vector2 t_Point1, Engine::Vector2 t_Point2) {
  // Equal signs multiply to a positive number and opposite signs to a negative one, so which side
  // counts as positive doesn't matter.
  const float product =
      SideOfLine(t_Point1ForLine, t_Point2ForLine, t_Point1) * SideOfLine(t_Point1ForLine, t_Point2ForLine, t_Point2);
  if (product == 0.0f) return 0;
  return product > 0.0f ? 1 : -1;
}

// Solves for the crossing as a fraction u along p1–p2 and t along p3–p4. For (0, 0)–(2, 2) and (0,
// 2)–(2, 0), den is 8 and both fractions are 0.5. Touching end points count, as 0 and 1 are
// included.
bool MathFunction::IsTwoLineIntersected(Engine::Vector2 p1, Engine::Vector2 p2, Engine::Vector2 p3, Engine::Vector2 p4) {
  const float den = (p2.y - p1.y) * (p4.x - p3.x) - (p2.x - p1.x) * (p4.y - p3.y);
  const float u = ((p1.x - p3.x) * (p4.y - p3.y) + (p3.y - p1.y) * (p4.x - p3.x)) / den;
  if (std::isinf(u) && u > 0) return false;
  const float t = ((p2.y - p1.y) * (p3.x - p1.x) + (p2.x - p1.x) * (p1.y - p3.y)) / -den;
  // Parallel segments make den 0 and the fractions infinite or NaN; these fail the range tests, so
  // overlapping segments on one line also return false.
  return u >= 0.0f && u <= 1.0f && t >= 0.0f && t <= 1.0f;
}

float MathFunction::GetAreaOfTriangle(Engine::Vector2 t_Vertex1, Engine::Vector2 t_Vertex2, Engine::Vector2 t_Vertex3) {
  const Engine::Vector2 p = t_Vertex1, q = t_Vertex2, r = t_Vertex3;
  // The absolute value makes the result independent of the order in which the vertices are given.
  return std::fabs(p.x * (q.y - r.y) + q.x * (r.y - p.y) + r.x * (p.y - q.y)) * 0.5f;
}

bool MathFunction::IsPointInsideTriangle(Engine::Vector2 t_Vertex1, Engine::Vector2 t_Vertex2, Engine::Vector2 t_Vertex3,
                                         Engine::Vector2 t_Point, float t_ErrorRate) {
  const float area = GetAreaOfTriangle(t_Vertex1, t_Vertex2, t_Vertex3);
  const float parts = GetAreaOfTriangle(t_Point, t_Vertex1, t_Vertex2) + GetAreaOfTriangle(t_Point, t_Vertex2, t_Vertex3) +
                      GetAreaOfTriangle(t_Point, t_Vertex3, t_Vertex1);
  // A point outside makes the partial areas sum to more than the whole. For (0, 0), (4, 0), (0, 4)
  // the area is 8, but the point (4, 4) gives 24, far beyond the default margin of 0.8.
  return area >= parts - area * t_ErrorRate && area <= parts + area * t_ErrorRate;
}

std::string MathFunction::GetCurrencyInFormatInNonDecimal(double t_AmountOfCurrency) {
  // One minimum integer digit makes 0.2 read "0" instead of an empty text.
  return CurrencyText(t_AmountOfCurrency, 0, 1);
}

std::string MathFunction::GetCurrencyInFormat(double t_AmountOfCurrency) { return CurrencyText(t_AmountOfCurrency, 2, 0); }

float MathFunction::GetColorIntensityBasedOnContrast(const Engine::Color& t_ColorValue, float t_MaxIntensity,
                                                     float t_Variation) {
  // The weights add up to 1000, so channels within 0 to 1 give a luminance within 0 to 1.
  const float luminance = (299.0f * t_ColorValue.r + 587.0f * t_ColorValue.g + 114.0f * t_ColorValue.b) / 1000.0f;
  const float darkness = std::min(1.0f - luminance, 1.0f);
  // These settings rise fast first and slower later: mid grey has darkness 0.5 and k about 0.75,
  // so a maximum of 2 with variation 0.5 gives about 1.75.
  const float k = SmoothTransitionCurve(darkness, 0.33f, 0.66f, 0.0f);
  const float low = (1.0f - t_Variation) * t_MaxIntensity;
  return low + (t_MaxIntensity - low) * Engine::Mathf::Clamp01(k);
}

}  // namespace com::brenhal::core
