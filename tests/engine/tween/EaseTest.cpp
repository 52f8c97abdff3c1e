// Each named ease against the textbook curves, sampled at 0, 1/4, 1/2, 3/4 and 1 (reference
// values computed independently from the published formulas).
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace {

using engine::Ease;
using engine::EaseValue;

// One row per ease. The samples in at must keep the order of the times in the curve test, which
// pairs them by index.
struct EaseCase {
  Ease ease;
  const char* name;
  std::array<float, 5> at;  // t = 0, 0.25, 0.5, 0.75, 1
};

void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

// Both tests below run once for each row, so a new ease needs a new row and no new test.
class Eases : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Eases, FollowTheStandardCurve) {
  const EaseCase& c = GetParam();
  const float ts[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  // The table holds about seven digits: InQuart at 0.75 is 0.31640625 but is listed as 0.3164062.
  // The tolerance leaves room for that and for float rounding in the curve.
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(EaseValue(c.ease, ts[i]), c.at[i], 2e-6f) << c.name << " at t=" << ts[i];
}

TEST_P(Eases, ClampTheirInputAndEndExactly) {
  const EaseCase& c = GetParam();
  // Exact equality matters for curves whose formula misses the ends. The usual InExpo formula,
  // 2^(10t - 10), gives 2^-10 at t = 0, about 0.001, so a tween would start with a small jump.
  EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
  EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
  // The input is clamped, not the result: unclamped, InQuad would give 0.25 at -0.5 and 2.25 at
  // 1.5. Clamping results instead would break the Back and Elastic curves, which leave the range 0
  // to 1 on the way, such as OutBack with 1.087697 at 0.5.
  EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
  EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f);
}

// Rows can be checked against each other. Each Out curve is 1 - In(1 - t): OutQuad at 0.25 is 1 -
// 0.5625 = 0.4375. The first half of most InOut curves is In(2t) / 2: InOutQuad at 0.25 is 0.25 /
// 2 = 0.125. InOutBack and InOutElastic do not follow this second rule. The names become part of
// the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    All, Eases,
    ::testing::Values(EaseCase{Ease::Linear, "Linear", {0, 0.25f, 0.5f, 0.75f, 1}},
                      EaseCase{Ease::InSine, "InSine", {0, 0.07612047f, 0.2928932f, 0.6173166f, 1}},
                      EaseCase{Ease::OutSine, "OutSine", {0, 0.3826834f, 0.7071068f, 0.9238795f, 1}},
                      EaseCase{Ease::InOutSine, "InOutSine", {0, 0.1464466f, 0.5f, 0.8535534f, 1}},
                      EaseCase{Ease::InQuad, "InQuad", {0, 0.0625f, 0.25f, 0.5625f, 1}},
                      EaseCase{Ease::OutQuad, "OutQuad", {0, 0.4375f, 0.75f, 0.9375f, 1}},
                      EaseCase{Ease::InOutQuad, "InOutQuad", {0, 0.125f, 0.5f, 0.875f, 1}},
                      EaseCase{Ease::InCubic, "InCubic", {0, 0.015625f, 0.125f, 0.421875f, 1}},
                      EaseCase{Ease::OutCubic, "OutCubic", {0, 0.578125f, 0.875f, 0.984375f, 1}},
                      EaseCase{Ease::InOutCubic, "InOutCubic", {0, 0.0625f, 0.5f, 0.9375f, 1}},
                      EaseCase{Ease::InQuart, "InQuart", {0, 0.00390625f, 0.0625f, 0.3164062f, 1}},
                      EaseCase{Ease::OutQuart, "OutQuart", {0, 0.6835938f, 0.9375f, 0.9960938f, 1}},
                      EaseCase{Ease::InOutQuart, "InOutQuart", {0, 0.03125f, 0.5f, 0.96875f, 1}},
                      EaseCase{Ease::InQuint, "InQuint", {0, 0.0009765625f, 0.03125f, 0.2373047f, 1}},
                      EaseCase{Ease::OutQuint, "OutQuint", {0, 0.7626953f, 0.96875f, 0.9990234f, 1}},
                      EaseCase{Ease::InOutQuint, "InOutQuint", {0, 0.015625f, 0.5f, 0.984375f, 1}},
                      EaseCase{Ease::InExpo, "InExpo", {0, 0.005524272f, 0.03125f, 0.1767767f, 1}},
                      EaseCase{Ease::OutExpo, "OutExpo", {0, 0.8232233f, 0.96875f, 0.9944757f, 1}},
                      EaseCase{Ease::InOutExpo, "InOutExpo", {0, 0.015625f, 0.5f, 0.984375f, 1}},
                      EaseCase{Ease::InCirc, "InCirc", {0, 0.03175416f, 0.1339746f, 0.3385622f, 1}},
                      EaseCase{Ease::OutCirc, "OutCirc", {0, 0.6614378f, 0.8660254f, 0.9682458f, 1}},
                      EaseCase{Ease::InOutCirc, "InOutCirc", {0, 0.0669873f, 0.5f, 0.9330127f, 1}},
                      EaseCase{Ease::InBack, "InBack", {0, -0.06413656f, -0.0876975f, 0.1825903f, 1}},
                      EaseCase{Ease::OutBack, "OutBack", {0, 0.8174097f, 1.087697f, 1.064137f, 1}},
                      EaseCase{Ease::InOutBack, "InOutBack", {0, -0.09968184f, 0.5f, 1.099682f, 1}},
                      EaseCase{Ease::InElastic, "InElastic", {0, -0.005524272f, -0.015625f, 0.08838835f, 1}},
                      EaseCase{Ease::OutElastic, "OutElastic", {0, 0.9116117f, 1.015625f, 1.005524f, 1}},
                      EaseCase{Ease::InOutElastic, "InOutElastic", {0, 0.01196944f, 0.5f, 0.9880306f, 1}},
                      EaseCase{Ease::InBounce, "InBounce", {0, 0.02734375f, 0.234375f, 0.5273438f, 1}},
                      EaseCase{Ease::OutBounce, "OutBounce", {0, 0.4726562f, 0.765625f, 0.9726562f, 1}},
                      EaseCase{Ease::InOutBounce, "InOutBounce", {0, 0.1171875f, 0.5f, 0.8828125f, 1}}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

}  // namespace
