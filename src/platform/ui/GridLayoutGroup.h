#pragma once
// Arranges its children in a grid of equal cells (cellSize, spacing between them), filling
// rows first (startAxis Horizontal) or columns first from the start corner. The number of
// columns is as many as fit the rect less the padding (Flexible), or fixed (FixedColumnCount,
// rows as needed), or follows from a fixed number of rows (FixedRowCount). The block of used
// cells sits in the padded rect by childAlignment. Every child takes the cell size.
#include <cstdint>

#include "platform/ui/LayoutGroup.h"

namespace Engine::UI {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner : std::uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis : std::uint8_t { Horizontal, Vertical };
  enum class Constraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize() const { return cellSize_; }
  void set_cellSize(Vector2 value) { Change(cellSize_, value); }
  Vector2 spacing() const { return spacing_; }
  void set_spacing(Vector2 value) { Change(spacing_, value); }
  Corner startCorner() const { return startCorner_; }
  void set_startCorner(Corner value) { Change(startCorner_, value); }
  Axis startAxis() const { return startAxis_; }
  void set_startAxis(Axis value) { Change(startAxis_, value); }
  Constraint constraint() const { return constraint_; }
  void set_constraint(Constraint value) { Change(constraint_, value); }
  int constraintCount() const { return constraintCount_; }
  // At least 1.
  void set_constraintCount(int value) { Change(constraintCount_, value < 1 ? 1 : value); }

  template <class D>
  static void Describe(D& d) {
    LayoutGroup::Describe(d);
    d.Field("cellSize", &GridLayoutGroup::cellSize_);
    d.Field("spacing", &GridLayoutGroup::spacing_);
    d.Field("startCorner", &GridLayoutGroup::startCorner_);
    d.Field("startAxis", &GridLayoutGroup::startAxis_);
    d.Field("constraint", &GridLayoutGroup::constraint_);
    d.Field("constraintCount", &GridLayoutGroup::constraintCount_);
  }

 protected:
  void Arrange(const std::vector<RectTransform*>& children, Vector2 size) override;

 private:
  // Cells that fit along one axis of the padded rect; at least 1.
  int Fitting(float available, float cell, float gap) const;

  Vector2 cellSize_{100, 100};
  Vector2 spacing_{0, 0};
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace Engine::UI
