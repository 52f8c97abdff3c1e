#pragma once
// Lays children out in cells of one size, row by row (or column by column) from a start
// corner; the constraint fixes the number of columns or rows. Children are sized to the cell.
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class GridAxis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Corner StartCorner() const { return _startCorner; }
  void SetStartCorner(Corner corner);
  GridAxis StartAxis() const { return _startAxis; }
  void SetStartAxis(GridAxis axis);
  const glm::vec2& CellSize() const { return _cellSize; }
  void SetCellSize(glm::vec2 size);
  const glm::vec2& Spacing() const { return _spacing; }
  void SetSpacing(glm::vec2 spacing);
  Constraint GetConstraint() const { return _constraint; }
  void SetConstraint(Constraint constraint);
  int ConstraintCount() const { return _constraintCount; }
  void SetConstraintCount(int count);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  void SetCellsAlongAxis(int axis);

  Corner _startCorner = Corner::UpperLeft;
  GridAxis _startAxis = GridAxis::Horizontal;
  glm::vec2 _cellSize{100.0f};
  glm::vec2 _spacing{0.0f};
  Constraint _constraint = Constraint::Flexible;
  int _constraintCount = 2;
};

}  // namespace engine::ui
