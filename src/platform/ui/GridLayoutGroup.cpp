/*
 * Turns each child's index into a grid cell. Arrange first settles the columns and rows from the
 * constraint, then measures the block of cells the children really use, aligns that block in the
 * padded rect, and hands each child to Place. Offsets run right and down from the rect's top-left
 * corner, so a different start corner only mirrors the indices.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/object/RectTransform.h"

namespace Engine::UI {

// n cells need n - 1 gaps, so one gap is added to the space before dividing: 320 available with
// cells of 100 and gaps of 10 gives 330 / 110, so 3 cells.
int GridLayoutGroup::Fitting(float available, float cell, float gap) const {
  // Avoids dividing by zero or by a negative step.
  if (cell + gap <= 0) return 1;
  // The small slack keeps a rect sized for exactly n cells from fitting n - 1 by rounding.
  const float n = std::floor((available + gap + 0.001f) / (cell + gap));
  // The cap comes before the cast because converting a float too large for int is undefined; the
  // lower bound keeps one cell in a rect too small for it.
  return std::max(1, static_cast<int>(std::min(n, 1e6f)));
}

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Vector2 size) {
  const int count = static_cast<int>(children.size());
  if (count == 0) return;
  const RectOffset& pad = padding();
  if (constraintCount_ < 1 && constraint_ != Constraint::Flexible) ReportBadSetting("constraintCount", constraintCount_);
  const int fixed = std::max(1, constraintCount_);
  const Constraint constraint = Checked(constraint_, Constraint::FixedRowCount, Constraint::Flexible, "constraint");
  const Corner corner = Checked(startCorner_, Corner::LowerRight, Corner::UpperLeft, "startCorner");
  const Axis axis = Checked(startAxis_, Axis::Vertical, Axis::Horizontal, "startAxis");
  int columns = 1, rows = 1;
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = fixed;
      // Division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
      rows = (count + columns - 1) / columns;
      break;
    case Constraint::FixedRowCount:
      rows = fixed;
      columns = (count + rows - 1) / rows;
      break;
    case Constraint::Flexible:
      columns = Fitting(size.x - pad.horizontal(), cellSize_.x, spacing_.x);
      rows = Fitting(size.y - pad.vertical(), cellSize_.y, spacing_.y);
      break;
  }
  // Cells along the axis that fills first; the used block is no larger than the children need.
  const bool byRows = axis == Axis::Horizontal;
  // Only the count along the filling axis is used from here; the lines follow from the children,
  // so a flexible grid filled by rows can run past the rect's bottom.
  const int perLine = std::max(1, byRows ? columns : rows);
  const int lines = (count + perLine - 1) / perLine;
  const int usedColumns = byRows ? std::min(perLine, count) : lines;
  const int usedRows = byRows ? lines : std::min(perLine, count);

  const Vector2 block{usedColumns * cellSize_.x + (usedColumns - 1) * spacing_.x,
                      usedRows * cellSize_.y + (usedRows - 1) * spacing_.y};
  const Vector2 align = AlignmentFractions();
  const Vector2 start{pad.left + (size.x - pad.horizontal() - block.x) * align.x,
                      pad.top + (size.y - pad.vertical() - block.y) * align.y};
  const bool fromRight = corner == Corner::UpperRight || corner == Corner::LowerRight;
  const bool fromBottom = corner == Corner::LowerLeft || corner == Corner::LowerRight;
  for (int i = 0; i < count; ++i) {
    int column = byRows ? i % perLine : i / perLine;
    int row = byRows ? i / perLine : i % perLine;
    // Mirrors within the used block: with 5 children in 3 columns, the last two take columns 2 and
    // 1 and leave column 0 empty.
    if (fromRight) column = usedColumns - 1 - column;
    if (fromBottom) row = usedRows - 1 - row;
    Place(children[static_cast<std::size_t>(i)],
          {start.x + column * (cellSize_.x + spacing_.x), start.y + row * (cellSize_.y + spacing_.y)}, cellSize_);
  }
}

}  // namespace Engine::UI
