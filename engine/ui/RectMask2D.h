#pragma once
// Clips the elements under it to its rectangle: outside it they are neither drawn nor hit
// (the viewport of a scroll view carries one).
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class RectMask2D : public UiBehaviour {};

}  // namespace engine::ui
