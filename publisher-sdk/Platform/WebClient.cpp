/*
 * Sends JSON posts on one worker thread per request and hands back a WebRequest for the caller to
 * poll. CheckAddress decides first whether the address may be used; the worker then talks through
 * httplib and writes the outcome into the request. An Exchange ties together the request, its
 * deadline and its socket, so the watchdog thread, Flush and the destructor can cut it off from
 * outside. The client's mutex guards the job list and each Exchange has its own; where both are
 * held, the client's is taken first.
 */
#include "publisher-sdk/Platform/WebClient.h"

#include "engine/platform/BuildKind.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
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
    if (status < 200 || status >= 300) _error = "HTTP status " + std::to_string(status);
  }
  // Set after the fields, so a poller that sees IsDone() finds the status, response and error
  // already written.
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
  // The whole string must match: a user name before the host, a fragment, or a query without a
  // slash in front of it is refused. Five digits at most keep stoi in range; port 70000 still
  // matches and is refused by the range check below.
  static const std::regex kUrl(R"(^(https?)://([A-Za-z0-9.\-]+|\[[0-9A-Fa-f:]+\])(?::([0-9]{1,5}))?(/[^\s#]*)?$)");
  std::smatch m;
  if (!std::regex_match(url, m, kUrl)) return std::nullopt;
  ParsedUrl p;
  p.scheme = m[1];
  p.host = m[2];
  if (p.host.size() > 1 && p.host.front() == '[') p.host = p.host.substr(1, p.host.size() - 2);
  p.port = m[3].matched ? std::stoi(m[3]) : (p.scheme == "https" ? 443 : 80);
  if (p.port < 1 || p.port > 65535) return std::nullopt;
  p.path = m[4].matched ? std::string(m[4]) : "/";
  return p;
}

// Loopback by address (127.0.0.0/8, ::1), never by how a name begins; "localhost" is pinned to
// 127.0.0.1 when connecting.
bool IsLoopback(const std::string& host) {
  if (host == "localhost") return true;
  in_addr v4{};
  // inet_pton reads numeric addresses and does no name lookup, so any other name falls through to
  // false. In host byte order the shift by 24 leaves the first octet.
  if (::inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (::inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

}  // namespace

AddressCheck CheckAddress(const std::string& url, bool testBuild) {
  auto p = Parse(url);
  if (!p) return AddressCheck::Refused;
  if (p->scheme == "https") return AddressCheck::Https;
  if (testBuild && IsLoopback(p->host)) return AddressCheck::LoopbackHttp;
  return AddressCheck::Refused;
}

// One request between its worker, the watchdog and the client. The worker keeps a duplicate of
// the connection's socket here, so that the others can shut the connection down from outside
// without ever touching a descriptor number that has been closed and reused meanwhile.
struct HttpWebClient::Exchange {
  enum class Cut { No, Deadline, Abandoned };

  std::shared_ptr<WebRequest> request;
  std::chrono::steady_clock::time_point deadline;
  std::thread worker;

  // The first reason stays: a request past its deadline that is then abandoned at quit still
  // reports the timeout. shutdown acts on the connection itself, so it reaches the worker's socket
  // through the duplicate; closing the duplicate would not.
  void CutOff(Cut why) {
    std::lock_guard lock(_mutex);
    if (_cut == Cut::No) _cut = why;
    if (_socket >= 0) ::shutdown(_socket, SHUT_RDWR);
  }
  bool IsCutOff() {
    std::lock_guard lock(_mutex);
    return _cut != Cut::No;
  }
  // Each socket the worker opens, before it connects.
  void Adopt(int socket) {
    std::lock_guard lock(_mutex);
    if (_socket >= 0) ::close(_socket);
    _socket = ::fcntl(socket, F_DUPFD_CLOEXEC, 0);
    if (_cut != Cut::No) ::shutdown(socket, SHUT_RDWR);
  }
  Cut Release() {
    std::lock_guard lock(_mutex);
    if (_socket >= 0) ::close(_socket);
    _socket = -1;
    return _cut;
  }
  void End() {
    {
      std::lock_guard lock(_mutex);
      _ended = true;
    }
    _endedChanged.notify_all();
  }
  bool WaitForEnd(std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(_mutex);
    return _endedChanged.wait_until(lock, until, [&] { return _ended; });
  }

 private:
  std::mutex _mutex;
  std::condition_variable _endedChanged;
  Cut _cut = Cut::No;
  bool _ended = false;
  int _socket = -1;
};

HttpWebClient::~HttpWebClient() {
  std::vector<std::shared_ptr<Exchange>> jobs;
  {
    std::lock_guard lock(_mutex);
    _closing = true;
    jobs.swap(_jobs);
  }
  _wake.notify_all();
  // The watchdog uses this client's members, so it must have ended before they go; the workers
  // hold just their Exchange and copies.
  if (_watchdog.joinable()) _watchdog.join();
  CutOffAndWindDown(jobs);
  const auto now = std::chrono::steady_clock::now();
  for (auto& x : jobs) {
    if (!x->worker.joinable()) continue;
    // The end time has already passed, so this only asks whether the worker has reached End;
    // joining one stuck in a lookup would hold up the quit.
    if (x->WaitForEnd(now)) x->worker.join();
    else x->worker.detach();  // it owns everything it still touches
  }
}

// All are cut before any is waited for, and they share one end time: three stuck workers cost 200
// ms together, not 600.
void HttpWebClient::CutOffAndWindDown(const std::vector<std::shared_ptr<Exchange>>& exchanges) {
  for (auto& x : exchanges) x->CutOff(Exchange::Cut::Abandoned);
  const auto until = std::chrono::steady_clock::now() + kWindDown;
  for (auto& x : exchanges) x->WaitForEnd(until);
}

// The caller must hold _mutex. Joining under it cannot deadlock, since a worker never takes the
// client's mutex, and the wait is short: a done request has little more than End left to run.
void HttpWebClient::Reap() {
  for (auto it = _jobs.begin(); it != _jobs.end();) {
    if ((*it)->request->IsDone()) {
      if ((*it)->worker.joinable()) (*it)->worker.join();
      it = _jobs.erase(it);
    } else {
      ++it;
    }
  }
}

// Sleeps until the nearest deadline among the unfinished requests. With deadlines 3 s and 8 s away
// it wakes at 3 s, cuts the first and sleeps on to the second. PostJson and the destructor wake it
// early.
void HttpWebClient::Watch() {
  std::unique_lock lock(_mutex);
  while (!_closing) {
    const auto now = std::chrono::steady_clock::now();
    auto next = std::chrono::steady_clock::time_point::max();
    for (auto& x : _jobs) {
      if (x->request->IsDone()) continue;
      if (x->deadline <= now) x->CutOff(Exchange::Cut::Deadline);
      else next = std::min(next, x->deadline);
    }
    if (next == std::chrono::steady_clock::time_point::max()) _wake.wait(lock);
    else _wake.wait_until(lock, next);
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
  // Copied so that the worker never reads this client, which may be destroyed while a detached
  // worker runs. Later changes to the timeout or certificate file apply to new requests only.
  auto timeout = _timeout;
  auto caFile = _caFile;
  auto x = std::make_shared<Exchange>();
  x->request = request;
  x->deadline = std::chrono::steady_clock::now() + timeout;
  x->worker = std::thread([x, parsed, body, check, timeout, caFile] {
    // A write to a connection that is gone (the peer closed it, or it was cut off here) must fail
    // with an error, not end the game: the pipe signal stays pending on this thread alone.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    const std::string tooLarge = "refused a reply over " + std::to_string(kMaxReplyBytes) + " bytes";
    std::string reply, refused;
    httplib::Response response;
    httplib::Error error = httplib::Error::Success;
    bool sent = false;
    std::string failure;
    try {
      auto configure = [&](httplib::ClientImpl& c) {
        // Each wait is bounded here; the watchdog bounds the whole exchange.
        auto secs = std::chrono::duration_cast<std::chrono::seconds>(timeout);
        auto usecs = std::chrono::duration_cast<std::chrono::microseconds>(timeout - secs);
        c.set_connection_timeout(secs.count(), usecs.count());
        c.set_read_timeout(secs.count(), usecs.count());
        c.set_write_timeout(secs.count(), usecs.count());
        c.set_follow_location(false);
        c.set_keep_alive(false);
        c.set_decompress(false);
        c.set_hostname_addr_map({{"localhost", "127.0.0.1"}});
        c.set_socket_options([x](socket_t socket) { x->Adopt(socket); });
      };
      httplib::Request req;
      req.method = "POST";
      req.path = parsed.path;
      req.body = body;
      req.set_header("Content-Type", "application/json");
      // The answers are short text: nothing compressed is asked for, nor taken.
      req.set_header("Accept-Encoding", "identity");
      req.response_handler = [&](const httplib::Response& r) {
        auto encoding = r.get_header_value("Content-Encoding");
        if (!encoding.empty() && encoding != "identity") {
          refused = "refused a compressed reply (" + encoding + ")";
          return false;
        }
        if (r.has_header("Content-Length") &&
            std::strtoull(r.get_header_value("Content-Length").c_str(), nullptr, 10) > kMaxReplyBytes) {
          refused = tooLarge;
          return false;
        }
        return true;
      };
      req.content_receiver = [&](const char* data, size_t n, uint64_t, uint64_t) {
        // Counts what has really arrived, since a reply may declare no length. reply never exceeds
        // the limit, so the subtraction cannot wrap: with 65000 of 65536 bytes held, 536 more are
        // taken and 537 are refused.
        if (n > kMaxReplyBytes - reply.size()) {
          refused = tooLarge;
          return false;
        }
        reply.append(data, n);
        return true;
      };
      if (!x->IsCutOff()) {
        if (check == AddressCheck::Https) {
          httplib::SSLClient client(parsed.host, parsed.port);
          configure(client);
          client.enable_server_certificate_verification(true);
          if (!caFile.empty()) client.set_ca_cert_path(caFile.c_str());
          sent = client.send(req, response, error);
        } else {
          httplib::ClientImpl client(parsed.host, parsed.port);
          configure(client);
          sent = client.send(req, response, error);
        }
      }
    } catch (const std::exception& e) {
      // An exception that left the thread function would end the process.
      failure = e.what();
    }
    // A cut comes before all else, even a reply that was complete by then. After it the more
    // specific reason wins: a refusal in the handlers also makes send fail, and would otherwise
    // read as a transport error. Finish itself turns a status such as 404 into a failure.
    switch (x->Release()) {
      case Exchange::Cut::Deadline:
        x->request->Fail("timed out: no whole reply within " + std::to_string(timeout.count()) + " ms");
        break;
      case Exchange::Cut::Abandoned:
        x->request->Fail("cut off at quit");
        break;
      case Exchange::Cut::No:
        if (!failure.empty()) x->request->Fail(failure);
        else if (!refused.empty()) x->request->Fail(refused);
        else if (!sent) x->request->Fail(httplib::to_string(error));
        else x->request->Finish(response.status, std::move(reply));
        break;
    }
    x->End();
  });
  // Finished jobs are collected on each post, so they don't pile up between flushes. The wake
  // makes the watchdog take in the new deadline, which may be the nearest.
  std::lock_guard lock(_mutex);
  Reap();
  _jobs.push_back(x);
  if (!_watchdog.joinable()) _watchdog = std::thread([this] { Watch(); });
  _wake.notify_all();
  return request;
}

void HttpWebClient::Flush(std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    {
      std::lock_guard lock(_mutex);
      Reap();
      if (_jobs.empty()) return;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // What is left would outlast the quit: cut it off now, while the process is whole, rather than
  // from the exit handlers.
  std::vector<std::shared_ptr<Exchange>> late;
  {
    std::lock_guard lock(_mutex);
    // Copied, not taken: a job still unfinished after the wind-down stays listed for a later Reap
    // or the destructor. The lock is free during the wind-down, so InFlight and the watchdog can
    // go on.
    late = _jobs;
  }
  CutOffAndWindDown(late);
  std::lock_guard lock(_mutex);
  Reap();
}

std::size_t HttpWebClient::InFlight() const {
  std::lock_guard lock(_mutex);
  std::size_t n = 0;
  for (auto& j : _jobs)
    if (!j->request->IsDone()) ++n;
  return n;
}

}  // namespace Stellkit
