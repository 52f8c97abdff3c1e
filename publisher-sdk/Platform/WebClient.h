#pragma once
// JSON POST for the SDK. Requests run in the background and are polled on the main thread.
// Transport rules: https with certificate checking; plain http only to a loopback address and only
// in test builds; redirects are never followed; every request has one deadline for the whole
// exchange; replies are short, uncompressed text, and longer ones are refused.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Stellkit {

class WebRequest {
 public:
  explicit WebRequest(std::string url) : _url(std::move(url)) {}
  const std::string& Url() const { return _url; }
  bool IsDone() const { return _done.load(); }
  // Valid once done: the response text on success (a 2xx status), else an error text.
  bool Succeeded() const;
  int Status() const;
  std::string Response() const;
  std::string Error() const;

  void Finish(int status, std::string response);
  void Fail(std::string error);

 private:
  std::string _url;
  mutable std::mutex _mutex;
  std::atomic<bool> _done{false};
  int _status = 0;
  std::string _response, _error;
};

// What a base address is allowed to be.
enum class AddressCheck { Https, LoopbackHttp, Refused };
AddressCheck CheckAddress(const std::string& url, bool testBuild);

class IWebClient {
 public:
  virtual ~IWebClient() = default;
  // Never null; a refused address gives a request that has already failed.
  virtual std::shared_ptr<WebRequest> PostJson(const std::string& url, const std::string& body) = 0;
  // At quit: waits up to `limit` for the requests in flight, then cuts off the rest.
  virtual void Flush(std::chrono::milliseconds limit) = 0;
  virtual std::size_t InFlight() const = 0;
};

class HttpWebClient : public IWebClient {
 public:
  // The longest reply kept: the SDK reads short answers only (a session's reply not at all).
  static constexpr std::size_t kMaxReplyBytes = 64 * 1024;
  // How long cut-off requests get to wind down; a name lookup cannot be cut off, and a worker
  // still in one is left to end on its own.
  static constexpr std::chrono::milliseconds kWindDown{200};

  // `timeout` bounds each whole exchange, from the connection to the reply's last byte.
  explicit HttpWebClient(std::chrono::milliseconds timeout = std::chrono::seconds(10)) : _timeout(timeout) {}
  // Cuts off every request still in flight.
  ~HttpWebClient() override;
  std::shared_ptr<WebRequest> PostJson(const std::string& url, const std::string& body) override;
  void Flush(std::chrono::milliseconds limit) override;
  std::size_t InFlight() const override;
  void SetTimeout(std::chrono::milliseconds timeout) { _timeout = timeout; }
  // Trusted certificates for https (tests give their own); the system's by default.
  void SetCaCertificateFile(std::string path) { _caFile = std::move(path); }

 private:
  struct Exchange;
  void Reap();
  void Watch();
  // Cuts every one of them off and gives their workers kWindDown to end.
  static void CutOffAndWindDown(const std::vector<std::shared_ptr<Exchange>>& exchanges);

  std::chrono::milliseconds _timeout;
  std::string _caFile;
  mutable std::mutex _mutex;
  std::condition_variable _wake;
  bool _closing = false;
  std::vector<std::shared_ptr<Exchange>> _jobs;
  // Cuts off each request at its deadline, whatever the server does meanwhile.
  std::thread _watchdog;
};

// Records the posts; tests answer them.
class RecordingWebClient : public IWebClient {
 public:
  struct Post {
    std::string url, body;
    std::shared_ptr<WebRequest> request;
  };
  std::shared_ptr<WebRequest> PostJson(const std::string& url, const std::string& body) override {
    auto r = std::make_shared<WebRequest>(url);
    posts.push_back({url, body, r});
    return r;
  }
  void Flush(std::chrono::milliseconds) override { ++flushes; }
  std::size_t InFlight() const override {
    std::size_t n = 0;
    for (auto& p : posts)
      if (!p.request->IsDone()) ++n;
    return n;
  }
  std::vector<Post> posts;
  int flushes = 0;
};

}  // namespace Stellkit
