/*
 * Runs the review flow, first requesting the info and then launching with it, on the desktop
 * implementation and on a recording fake that can leave requests pending.
 */
#include "engine/platform/InAppReview.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/log/Log.h"

namespace {

using engine::platform::ReviewErrorCode;

TEST(InAppReview, TheDesktopLogsEachStepAndSucceeds) {
  auto sink = std::make_shared<engine::MemorySink>();
  engine::Log::AddSink(sink);
  // Null selects the default implementation, whatever was installed before.
  engine::platform::SetInAppReview(nullptr);
  auto client = engine::platform::InAppReview().CreateClient();
  auto request = client->RequestReviewInfo();
  ASSERT_TRUE(request->IsDone());
  ASSERT_TRUE(request->Info());
  auto launch = client->LaunchReviewFlow(*request->Info());
  EXPECT_TRUE(launch->IsDone());
  EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);
  EXPECT_TRUE(sink->Contains(engine::LogLevel::Info, "review dialog is shown"));
  engine::Log::RemoveSink(sink);
}

TEST(InAppReview, TheRecordingFakeFinishesPendingRequestsWithTheOutcomesSetThen) {
  engine::platform::RecordingInAppReview review;
  // Leaves both operations unfinished until CompletePending.
  review.completeAtOnce = false;
  auto client = review.CreateClient();
  auto request = client->RequestReviewInfo();
  auto launch = client->LaunchReviewFlow({7});
  EXPECT_FALSE(request->IsDone());
  // Set after the request was made and still applied, because the outcome is read on completion.
  // The launch has its own outcome and stays at NoError.
  review.requestOutcome = ReviewErrorCode::NetworkError;
  review.CompletePending();
  EXPECT_EQ(request->Error(), ReviewErrorCode::NetworkError);
  EXPECT_FALSE(request->Info());  // a failed request holds no ticket
  EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);
  launch->Complete(ReviewErrorCode::LaunchFailed);  // finished once
  EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);
  EXPECT_EQ(review.infoRequests, 1);
  EXPECT_EQ(review.flowsLaunched, std::vector<uint64_t>{7});
  // A non-empty text makes CreateClient throw instead of returning a client.
  review.createFailure = "no store";
  EXPECT_THROW(review.CreateClient(), engine::platform::ReviewClientError);
}

}  // namespace
