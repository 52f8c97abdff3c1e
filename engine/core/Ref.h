/*
 * Pairs a typed pointer with the target's shared life token, so a handle can test its target
 * without touching the target's memory. Assigning stores the pointer, the engine object behind it
 * and that object's token, and later access goes through the token first. Copies from another
 * handle also call Record; Retarget swaps all three parts for those of a cloned object.
 */
#pragma once
// A weak handle to an engine object: tests false once its target is destroyed.
// While an object tree is being cloned, every handle copied into the clone is recorded, and
// those pointing inside the original tree are redirected to the matching copies afterwards.
#include "engine/core/Object.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class CloneSession;

class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RefBase {
 public:
  EngineObject* Target() const { return Alive() ? _obj : nullptr; }
  bool Alive() const { return _token && _token->alive; }

 protected:
  RefBase() = default;
  RefBase(const RefBase&) = default;
  RefBase& operator=(const RefBase&) = default;
  ~RefBase();

  void Record();
  virtual void Retarget(EngineObject* copy) = 0;
  [[noreturn]] static void ThrowMissing(const char* type);

  EngineObject* _obj = nullptr;
  std::shared_ptr<LifeToken> _token;
  bool _recorded = false;

  friend class CloneSession;
};

template <class T>
class Ref final : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Assign(p); }
  Ref(T& p) { Assign(&p); }
  Ref(const Ref& o) : RefBase(o), _ptr(o._ptr) {
    // The base copy also took the source's flag, which says nothing about this new handle.
    _recorded = false;
    Record();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {
    // Get turns a dead source into null, so this handle then starts empty.
    Assign(o.Get());
    Record();
  }
  Ref& operator=(const Ref& o) {
    if (this != &o) {
      _obj = o._obj;
      _token = o._token;
      _ptr = o._ptr;
      Record();
    }
    return *this;
  }
  Ref& operator=(T* p) {
    Assign(p);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Assign(nullptr);
    return *this;
  }
  ~Ref() = default;

  T* Get() const { return Alive() ? _ptr : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* p = Get();
    if (!p) ThrowMissing(typeid(T).name());
    return p;
  }
  T& operator*() const { return *operator->(); }

  // Dead handles compare equal to each other and to null, whatever they once pointed at.
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  void Assign(T* p) {
    _ptr = p;
    if (!p) {
      _obj = nullptr;
      _token.reset();
      return;
    }
    // When T is an interface outside the EngineObject hierarchy, the owner is found by a dynamic
    // cast; if there is none, no token is stored and the handle tests false.
    if constexpr (std::is_base_of_v<EngineObject, T>) _obj = static_cast<EngineObject*>(const_cast<std::remove_cv_t<T>*>(p));
    else _obj = dynamic_cast<EngineObject*>(const_cast<std::remove_cv_t<T>*>(p));
    _token = _obj ? _obj->Token() : nullptr;
  }
  void Retarget(EngineObject* copy) override {
    _obj = copy;
    _token = copy->Token();
    // Null if the copy is not a T, so Get gives null though the token is alive.
    _ptr = dynamic_cast<T*>(copy);
  }

  T* _ptr = nullptr;
};

}  // namespace engine
