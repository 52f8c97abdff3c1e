#pragma once
// Stand-in for the store's in-app review flow: create a client, request a review info (a ticket
// for one flow), launch the flow with it. Both requests finish later; callers poll the operation.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::platform {

enum class ReviewErrorCode { NoError, StoreNotFound, NetworkError, RequestFailed, LaunchFailed };
const char* ReviewErrorName(ReviewErrorCode code);

struct ReviewInfo {
  uint64_t id = 0;
};

// One pending request; finished once, by the platform.
class ReviewOperation {
 public:
  bool IsDone() const { return _done; }
  ReviewErrorCode Error() const { return _error; }
  // Set on a successful info request only.
  const std::optional<ReviewInfo>& Info() const { return _info; }
  // Later calls are ignored: an operation finishes once.
  void Complete(ReviewErrorCode error, std::optional<ReviewInfo> info = std::nullopt);

 private:
  bool _done = false;
  ReviewErrorCode _error = ReviewErrorCode::NoError;
  std::optional<ReviewInfo> _info;
};

class IReviewClient {
 public:
  virtual ~IReviewClient() = default;
  virtual std::shared_ptr<ReviewOperation> RequestReviewInfo() = 0;
  virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

class ReviewClientError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class IInAppReview {
 public:
  virtual ~IInAppReview() = default;
  // Throws ReviewClientError when the store cannot be reached.
  virtual std::shared_ptr<IReviewClient> CreateClient() = 0;
};

// The desktop: every step is written to the log and succeeds at once.
class LoggingInAppReview : public IInAppReview {
 public:
  std::shared_ptr<IReviewClient> CreateClient() override;
};

// Tests set the outcomes and read what was asked. With completeAtOnce false the requests stay
// pending until CompletePending.
class RecordingInAppReview : public IInAppReview {
 public:
  std::shared_ptr<IReviewClient> CreateClient() override;
  // Finishes every pending request with the outcomes set now, oldest first.
  void CompletePending();

  // Outcomes.
  std::optional<std::string> createFailure;
  ReviewErrorCode requestOutcome = ReviewErrorCode::NoError;
  ReviewErrorCode launchOutcome = ReviewErrorCode::NoError;
  bool completeAtOnce = true;

  // What was asked.
  int clientsCreated = 0;
  int infoRequests = 0;
  std::vector<uint64_t> flowsLaunched;  // the info ids, in order

 private:
  friend class RecordingReviewClient;
  struct Pending {
    std::shared_ptr<ReviewOperation> operation;
    bool isLaunch;
  };
  void Finish(const Pending& pending);
  std::deque<Pending> _pending;
  uint64_t _nextInfoId = 1;
};

IInAppReview& InAppReview();
// nullptr restores the desktop implementation.
void SetInAppReview(std::shared_ptr<IInAppReview> review);

}  // namespace engine::platform
