#pragma once
// The constructor arguments a class takes from the container, declared next to its constructor:
//   using Inject = engine::di::Inject<SaveLoadService&, IAssetProvider&>;
// Arguments are references (X&) or pointers (X*) to bound types, resolved in the order listed.
#include <type_traits>

namespace engine::di {

template <class... A>
struct Inject {};

namespace detail {

template <class A>
struct InjectArg {
  static constexpr bool valid = false;
};
template <class X>
struct InjectArg<X&> {
  static constexpr bool valid = true;
  using Bound = std::remove_cv_t<X>;
};
template <class X>
struct InjectArg<X*> {
  static constexpr bool valid = true;
  using Bound = std::remove_cv_t<X>;
};

template <class L>
struct IsInjectList : std::false_type {};
template <class... A>
struct IsInjectList<Inject<A...>> : std::true_type {};

template <class T>
concept HasInject = requires { typename T::Inject; };

template <class T>
struct InjectListOf {
  using type = Inject<>;
};
template <HasInject T>
struct InjectListOf<T> {
  static_assert(IsInjectList<typename T::Inject>::value, "a class's Inject alias must name engine::di::Inject<...>");
  using type = typename T::Inject;
};

}  // namespace detail
}  // namespace engine::di
