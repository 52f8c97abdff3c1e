#pragma once

namespace _1CodeBase::GameLogic::Collectables {

// What a sword collects; the first sword collects it, the others find it collected.
class ICollectable {
 public:
  virtual ~ICollectable() = default;
  virtual void OnCollected() = 0;
  virtual bool IsCollected() const = 0;
  virtual void SetIsCollected(bool value) = 0;
};

}  // namespace _1CodeBase::GameLogic::Collectables
