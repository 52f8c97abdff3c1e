/*
 * Sends JSON posts on worker threads and hands back a WebRequest for the caller to poll. PostJson
 * checks the address, starts a thread that ends in Finish or Fail, and keeps the request and its
 * thread together as a job. The request's lock guards its result, while the client's lock guards
 * the job list. PostJson and Flush drop finished jobs through Reap, and the destructor joins those
 * that are left.
 */
#include "publisher-sdk/Platform/WebClient.h"

#include "engine/platform/BuildKind.h"

#include <httplib.h>

#include <regex>

namespace Stellkit {

bool WebRequest::Succeeded() const {
  std::lock_guard lock(_mutex);
  return _error.empty() && _status >= 200 && _status < 300;
}
int WebRequest::Status() const {
  std::lock_guard lock(_mutex);
  return _status;
}
std::string WebRequest::Response() const {
  std::lock_guard lock(_mutex);
  return _response;
}
std::string WebRequest::Error() const {
  std::lock_guard lock(_mutex);
  return _error;
}
void WebRequest::Finish(int status, std::string response) {
  {
    std::lock_guard lock(_mutex);
    _status = status;
    _response = std::move(response);
    // A 404 keeps its status and body and also gets the error text "HTTP status 404".
    if (status < 200 || status >= 300) _error = "HTTP status " + std::to_string(status);
  }
  // The flag goes up after the result is written, so a caller that sees IsDone can read the whole
  // result.
  _done = true;
}
void WebRequest::Fail(std::string error) {
  {
    std::lock_guard lock(_mutex);
    _error = error.empty() ? "failed" : std::move(error);
  }
  _done = true;
}

namespace {

struct ParsedUrl {
  std::string scheme, host, path;
  int port = 0;
};

std::optional<ParsedUrl> Parse(const std::string& url) {
  // The groups are the scheme, the host or bracketed IPv6 address, the port, and the path with its
  // query. User info, spaces, fragments and an upper-case scheme do not match.
  static const std::regex kUrl(R"(^(https?)://([A-Za-z0-9.\-]+|\[[0-9A-Fa-f:]+\])(?::([0-9]{1,5}))?(/[^\s#]*)?$)");
  std::smatch m;
  if (!std::regex_match(url, m, kUrl)) return std::nullopt;
  ParsedUrl p;
  p.scheme = m[1];
  p.host = m[2];
  if (p.host.size() > 1 && p.host.front() == '[') p.host = p.host.substr(1, p.host.size() - 2);
  // At most five digits match, so stoi cannot overflow; 99999 gets this far and fails the range
  // check below.
  p.port = m[3].matched ? std::stoi(m[3]) : (p.scheme == "https" ? 443 : 80);
  if (p.port < 1 || p.port > 65535) return std::nullopt;
  p.path = m[4].matched ? std::string(m[4]) : "/";
  return p;
}

bool IsLoopback(const std::string& host) {
  return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

}  // namespace

AddressCheck CheckAddress(const std::string& url, bool testBuild) {
  auto p = Parse(url);
  if (!p) return AddressCheck::Refused;
  if (p->scheme == "https") return AddressCheck::Https;
  if (testBuild && IsLoopback(p->host)) return AddressCheck::LoopbackHttp;
  return AddressCheck::Refused;
}

HttpWebClient::~HttpWebClient() {
  // Every request has a timeout, so this ends.
  std::vector<Job> jobs;
  {
    std::lock_guard lock(_mutex);
    jobs.swap(_jobs);
  }
  for (auto& j : jobs)
    if (j.worker.joinable()) j.worker.join();
}

// The caller must hold _mutex. A done request means its thread has nothing left but to return, so
// the join is short.
void HttpWebClient::Reap() {
  for (auto it = _jobs.begin(); it != _jobs.end();) {
    if (it->request->IsDone()) {
      if (it->worker.joinable()) it->worker.join();
      it = _jobs.erase(it);
    } else {
      ++it;
    }
  }
}

std::shared_ptr<WebRequest> HttpWebClient::PostJson(const std::string& url, const std::string& body) {
  auto request = std::make_shared<WebRequest>(url);
  auto check = CheckAddress(url, engine::platform::IsTestBuild());
  if (check == AddressCheck::Refused) {
    request->Fail("refused: not an https address (plain http only to loopback in test builds)");
    return request;
  }
  auto parsed = *Parse(url);
  auto timeout = _timeout;
  auto caFile = _caFile;
  // The worker holds copies and a share of the request, so it does not touch the client or the
  // caller's strings.
  std::thread worker([request, parsed, body, check, timeout, caFile] {
    // An exception that leaves a thread ends the process, so a standard one is turned into a
    // failed request.
    try {
      auto configure = [&](httplib::ClientImpl& c) {
        // httplib takes seconds and microseconds apart: 1500 ms becomes 1 and 500000.
        auto secs = std::chrono::duration_cast<std::chrono::seconds>(timeout);
        auto usecs = std::chrono::duration_cast<std::chrono::microseconds>(timeout - secs);
        c.set_connection_timeout(secs.count(), usecs.count());
        c.set_read_timeout(secs.count(), usecs.count());
        c.set_write_timeout(secs.count(), usecs.count());
        c.set_follow_location(false);
        c.set_keep_alive(false);
      };
      httplib::Result result{nullptr, httplib::Error::Unknown};
      if (check == AddressCheck::Https) {
        httplib::SSLClient client(parsed.host, parsed.port);
        configure(client);
        client.enable_server_certificate_verification(true);
        if (!caFile.empty()) client.set_ca_cert_path(caFile.c_str());
        result = client.Post(parsed.path.c_str(), body, "application/json");
      } else {
        httplib::ClientImpl client(parsed.host, parsed.port);
        configure(client);
        result = client.Post(parsed.path.c_str(), body, "application/json");
      }
      if (!result) request->Fail(httplib::to_string(result.error()));
      else request->Finish(result->status, result->body);
    } catch (const std::exception& e) {
      request->Fail(e.what());
    }
  });
  std::lock_guard lock(_mutex);
  Reap();
  _jobs.push_back({request, std::move(worker)});
  return request;
}

// The list is checked before the clock, so even a limit of zero collects finished jobs. The lock
// is released before each sleep, which lets other threads use the client meanwhile.
void HttpWebClient::Flush(std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    {
      std::lock_guard lock(_mutex);
      Reap();
      if (_jobs.empty()) return;
    }
    if (std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::size_t HttpWebClient::InFlight() const {
  std::lock_guard lock(_mutex);
  std::size_t n = 0;
  for (auto& j : _jobs)
    if (!j.request->IsDone()) ++n;
  return n;
}

}  // namespace Stellkit
