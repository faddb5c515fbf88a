#pragma once
// Stateless helpers of the toolkit: 2D geometry, response curves, weighted shares of [0, 1],
// colour intensity and compact currency texts ("1.50K", "2M"). Pure functions of their
// arguments, callable from anywhere. The geometry helpers work in floats and are not meant
// for degenerate input (vertical lines, lines through the origin): they return whatever
// the arithmetic gives there, as documented per operation.
#include <string>
#include <vector>

#include "core/formatting/PriorityBound.h"
#include "platform/math/Vector.h"

namespace com::brenhal::core {

class MathFunction {
 public:
  static Engine::Vector2 ConvertUnitVectorToVector(Engine::Vector2 t_UnitVector) { return t_UnitVector; }
  static Engine::Vector3 ConvertUnitVectorToVector(Engine::Vector3 t_UnitVector) { return t_UnitVector; }

  // The difference divided by the sum of its absolute components (not its length); zero
  // when that sum is 0.
  static Engine::Vector3 GetUnitVector(Engine::Vector3 startingPosition, Engine::Vector3 targetPosition);

  // Direction angle in [0, 360) counted counter-clockwise from (1, 0); 0 for a zero vector.
  static float GetRotationInDegree(Engine::Vector2 t_DirectionVector);
  static float GetRotationInRadian(Engine::Vector2 t_DirectionVector);

  // A two-piece linear response: slow up to the saturation point, steep after it.
  static float SmoothTransitionCurve(float t_Value, float t_SaturationPoint, float t_ValueTillSaturationPoint,
                                     float t_ValueBoost);
  static float SmoothTransitionCurve(float t_Value, float t_ValueBoost);
  static float SmoothTransitionCurve(float t_Value);

  // One share per priority, tiling [0, 1]: the largest priority gets the share at 0; among
  // equal priorities the earlier entry gets the share nearer to 1.
  static std::vector<PriorityBound> GetPriorityBound(const std::vector<float>& priorityList);

  static float GetTangent(Engine::Vector2 t_Point1, Engine::Vector2 t_Point2);
  // (x-axis intercept, y-axis intercept) of the line through the two points.
  static Engine::Vector2 GetLineEquationOfTwoPoint(Engine::Vector2 t_Point1, Engine::Vector2 t_Point2,
                                                   bool t_UsePoint1ForSlopeCalculation = true);
  // (x-axis intercept, y-axis intercept) of the perpendicular to p1–p2 through the point.
  static Engine::Vector2 GetPerpendiculerLineEquationAtCertainPoint(Engine::Vector2 t_Point1,
                                                                    Engine::Vector2 t_Point2,
                                                                    Engine::Vector2 t_IntersectedPoint);
  // 1: both points on the same side of the line, -1: opposite sides, 0: one on the line.
  static int IsTwoPointOnTheSameSide(Engine::Vector2 t_Point1ForLine, Engine::Vector2 t_Point2ForLine,
                                     Engine::Vector2 t_Point1, Engine::Vector2 t_Point2);
  // Whether segment p1–p2 meets segment p3–p4; parallel segments never do.
  static bool IsTwoLineIntersected(Engine::Vector2 p1, Engine::Vector2 p2, Engine::Vector2 p3, Engine::Vector2 p4);
  static float GetAreaOfTriangle(Engine::Vector2 t_Vertex1, Engine::Vector2 t_Vertex2, Engine::Vector2 t_Vertex3);
  // Inside when the three sub-triangles' areas add up to the triangle's within the rate.
  static bool IsPointInsideTriangle(Engine::Vector2 t_Vertex1, Engine::Vector2 t_Vertex2, Engine::Vector2 t_Vertex3,
                                    Engine::Vector2 t_Point, float t_ErrorRate = 0.1f);

  // "1K", "2M", "999": the amount in its largest suffix (K, M, B, T, Qd, Qt), no decimals.
  static std::string GetCurrencyInFormatInNonDecimal(double t_AmountOfCurrency);
  // "1.50K", "999.00", ".50": the same with two decimals.
  static std::string GetCurrencyInFormat(double t_AmountOfCurrency);

  // Between (1 - variation) × max (white) and max (black), rising as the colour darkens.
  static float GetColorIntensityBasedOnContrast(const Engine::Color& t_ColorValue, float t_MaxIntensity,
                                                float t_Variation = 0.5f);
};

}  // namespace com::brenhal::core
