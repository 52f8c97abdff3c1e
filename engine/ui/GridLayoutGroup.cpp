/*
 * Places children in equal cells in two stages. The calculate calls turn the child count and the
 * constraint into columns and rows and report the space those need; the set calls then size and
 * place the children. The base class's horizontal calculation gathers the child list that the
 * other three calls read, so it must run first. A flexible grid's row count also depends on its
 * current width, so the width must be settled before the vertical calculation.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::ui {

void GridLayoutGroup::SetStartCorner(Corner corner) {
  _startCorner = corner;
  SetDirty();
}
void GridLayoutGroup::SetStartAxis(GridAxis axis) {
  _startAxis = axis;
  SetDirty();
}
void GridLayoutGroup::SetCellSize(glm::vec2 size) {
  _cellSize = size;
  SetDirty();
}
void GridLayoutGroup::SetSpacing(glm::vec2 spacing) {
  _spacing = spacing;
  SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint constraint) {
  _constraint = constraint;
  SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int count) {
  // At least 1, because the layout passes divide by it.
  _constraintCount = std::max(1, count);
  SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int count = static_cast<int>(RectChildren().size());
  int minColumns, preferredColumns;
  if (_constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = _constraintCount;
  } else if (_constraint == Constraint::FixedRowCount) {
    // Rounded up: 7 children in 3 rows give 2.333, so 3 columns. Taking off 0.001 keeps float
    // error in an exact quotient from adding an empty column.
    minColumns = preferredColumns = static_cast<int>(std::ceil(static_cast<float>(count) / _constraintCount - 0.001f));
  } else {
    minColumns = 1;
    // A flexible grid prefers a near-square shape: 5 children have a root of 2.24, so 3 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  float padding = static_cast<float>(Padding().Horizontal());
  // One spacing comes off because there is no gap after the last column: 3 cells of 100 with
  // spacing 10 need 320. The -1 means no opinion on flexible size.
  SetLayoutInputForAxis(padding + (_cellSize.x + _spacing.x) * minColumns - _spacing.x,
                        padding + (_cellSize.x + _spacing.x) * preferredColumns - _spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int count = static_cast<int>(RectChildren().size());
  int minRows;
  if (_constraint == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(std::ceil(static_cast<float>(count) / _constraintCount - 0.001f));
  } else if (_constraint == Constraint::FixedRowCount) {
    minRows = _constraintCount;
  } else {
    float width = OwnRect().Size().x;
    // The extra spacing stands in for the gap the last cell lacks: a width of 320 without padding,
    // cells of 100 and spacing 10 give 330 / 110, so 3 columns and not 2.
    int cellCountX = std::max(1, static_cast<int>(std::floor((width - Padding().Horizontal() + _spacing.x + 0.001f) /
                                                             (_cellSize.x + _spacing.x))));
    minRows = static_cast<int>(std::ceil(static_cast<float>(count) / cellCountX));
  }
  float space = static_cast<float>(Padding().Vertical()) + (_cellSize.y + _spacing.y) * minRows - _spacing.y;
  SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& children = RectChildren();
  int count = static_cast<int>(children.size());
  if (axis == 0) {
    // Sizes first; the positions need both axes and are set in the vertical pass.
    for (RectTransform* child : children) {
      child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
      child->SetSizeDelta(_cellSize);
    }
    return;
  }
  glm::vec2 size = OwnRect().Size();
  int cellCountX = 1, cellCountY = 1;
  auto fit = [&](float length, int padding, float cell, float spacing) {
    // Cells that take up no room would fit without end; the clamps below cut this count down to
    // what the children use.
    if (cell + spacing <= 0.0f) return INT_MAX;
    return std::max(1, static_cast<int>(std::floor((length - padding + spacing + 0.001f) / (cell + spacing))));
  };
  if (_constraint == Constraint::FixedColumnCount) {
    cellCountX = _constraintCount;
    if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
  } else if (_constraint == Constraint::FixedRowCount) {
    cellCountY = _constraintCount;
    if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
  } else {
    cellCountX = fit(size.x, Padding().Horizontal(), _cellSize.x, _spacing.x);
    cellCountY = fit(size.y, Padding().Vertical(), _cellSize.y, _spacing.y);
  }
  // The corner's number holds both sides: LowerLeft is 2, giving cornerX 0 (left) and cornerY 1
  // (lower).
  int cornerX = static_cast<int>(_startCorner) % 2;
  int cornerY = static_cast<int>(_startCorner) / 2;
  int cellsPerMainAxis, actualX, actualY;
  auto rowsFor = [&](int perAxis) { return static_cast<int>(std::ceil(static_cast<float>(count) / perAxis)); };
  if (_startAxis == GridAxis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Only cells in use count towards the aligned block, so 2 children in a grid with room for 5
    // columns are centred as 2 columns.
    actualX = std::clamp(cellCountX, 1, std::max(1, count));
    actualY = std::clamp(cellCountY, 1, std::max(1, rowsFor(cellsPerMainAxis)));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, std::max(1, count));
    actualX = std::clamp(cellCountX, 1, std::max(1, rowsFor(cellsPerMainAxis)));
  }
  glm::vec2 required{actualX * _cellSize.x + (actualX - 1) * _spacing.x, actualY * _cellSize.y + (actualY - 1) * _spacing.y};
  glm::vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int x, y;
    if (_startAxis == GridAxis::Horizontal) {
      // With 3 cells per row, index 4 lands at x 1, y 1.
      x = i % cellsPerMainAxis;
      y = i / cellsPerMainAxis;
    } else {
      x = i / cellsPerMainAxis;
      y = i % cellsPerMainAxis;
    }
    // A right-hand corner mirrors the column: of 3 columns, x 0 becomes 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(*children[i], 0, start.x + (_cellSize.x + _spacing.x) * x, _cellSize.x);
    SetChildAlongAxis(*children[i], 1, start.y + (_cellSize.y + _spacing.y) * y, _cellSize.y);
  }
}

}  // namespace engine::ui
