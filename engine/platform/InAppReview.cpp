/*
 * Provides two review flows behind one replaceable instance: one logs and succeeds at once, the
 * other records requests and finishes them with outcomes a test chooses. Both client calls return
 * a ReviewOperation, and the ReviewInfo from a successful info request is what LaunchReviewFlow
 * takes. The recording client writes everything to the RecordingInAppReview that created it, which
 * either finishes an operation before it is returned or keeps it for CompletePending.
 */
#include "engine/platform/InAppReview.h"

#include "engine/log/Log.h"

namespace engine::platform {
namespace {

std::shared_ptr<IInAppReview>& Current() {
  static std::shared_ptr<IInAppReview> review = std::make_shared<LoggingInAppReview>();
  return review;
}

class LoggingReviewClient : public IReviewClient {
 public:
  std::shared_ptr<ReviewOperation> RequestReviewInfo() override {
    Log::Info("In-app review: review info requested");
    auto op = std::make_shared<ReviewOperation>();
    // Incremented first, so a client's first ticket is 1 and never the 0 of a default ReviewInfo.
    op->Complete(ReviewErrorCode::NoError, ReviewInfo{++_nextId});
    return op;
  }
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override {
    Log::Info("In-app review: the review dialog is shown (ticket {}); the player rates and closes it", info.id);
    auto op = std::make_shared<ReviewOperation>();
    op->Complete(ReviewErrorCode::NoError);
    return op;
  }

 private:
  uint64_t _nextId = 0;
};

}  // namespace

// Kept out of the unnamed namespace because RecordingInAppReview names it as a friend; inside, it
// would be another type without access to Pending, Finish and _pending.
class RecordingReviewClient : public IReviewClient {
 public:
  explicit RecordingReviewClient(RecordingInAppReview& owner) : _owner(owner) {}
  std::shared_ptr<ReviewOperation> RequestReviewInfo() override {
    ++_owner.infoRequests;
    return Queue(false);
  }
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override {
    _owner.flowsLaunched.push_back(info.id);
    return Queue(true);
  }

 private:
  std::shared_ptr<ReviewOperation> Queue(bool isLaunch) {
    // The caller and the queue share one operation, so a later CompletePending is visible to
    // whoever polls it.
    RecordingInAppReview::Pending p{std::make_shared<ReviewOperation>(), isLaunch};
    if (_owner.completeAtOnce)
      _owner.Finish(p);
    else
      _owner._pending.push_back(p);
    return p.operation;
  }
  // Borrowed, so the RecordingInAppReview must outlive its clients.
  RecordingInAppReview& _owner;
};

const char* ReviewErrorName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::StoreNotFound: return "StoreNotFound";
    case ReviewErrorCode::NetworkError: return "NetworkError";
    case ReviewErrorCode::RequestFailed: return "RequestFailed";
    case ReviewErrorCode::LaunchFailed: return "LaunchFailed";
  }
  return "Unknown";
}

void ReviewOperation::Complete(ReviewErrorCode error, std::optional<ReviewInfo> info) {
  if (_done) return;
  _done = true;
  _error = error;
  if (error == ReviewErrorCode::NoError) _info = info;
}

std::shared_ptr<IReviewClient> LoggingInAppReview::CreateClient() {
  Log::Info("In-app review: client created");
  return std::make_shared<LoggingReviewClient>();
}

std::shared_ptr<IReviewClient> RecordingInAppReview::CreateClient() {
  if (createFailure) throw ReviewClientError(*createFailure);
  ++clientsCreated;
  return std::make_shared<RecordingReviewClient>(*this);
}

void RecordingInAppReview::Finish(const Pending& p) {
  if (p.isLaunch) {
    p.operation->Complete(launchOutcome);
  } else {
    // The id is used up even when the outcome is an error and Complete drops the info: after one
    // failed request, the next successful one carries 2.
    p.operation->Complete(requestOutcome, ReviewInfo{_nextInfoId++});
  }
}

void RecordingInAppReview::CompletePending() {
  while (!_pending.empty()) {
    // Copied because pop_front destroys the element.
    Pending p = _pending.front();
    _pending.pop_front();
    Finish(p);
  }
}

IInAppReview& InAppReview() { return *Current(); }

void SetInAppReview(std::shared_ptr<IInAppReview> review) {
  Current() = review ? std::move(review) : std::make_shared<LoggingInAppReview>();
}

}  // namespace engine::platform
