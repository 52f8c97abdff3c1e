// The games server's reply of any bytes: a loopback server answers every request of the SDK with
// them, raw, and closes. The SDK's real web client reads the reply, and the request utility hands
// it to its caller; the session uploads meet the same reply.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "FuzzSupport.h"
#include "SdkSession.h"
#include "publisher-sdk/Analytics/AnalyticsManager.h"
#include "publisher-sdk/Analytics/RequestManager.h"

namespace {

// Answers each connection with the current reply once the request's headers are in.
class RawServer {
 public:
  RawServer() {
    _socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (_socket < 0 || ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(_socket, 16) != 0 || ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      fuzz::Fail("no loopback socket");
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Serve(); });
  }
  int Port() const { return _port; }
  void SetReply(std::string reply) {
    std::lock_guard lock(_mutex);
    _reply = std::move(reply);
  }

 private:
  void Serve() {
    for (;;) {
      int client = ::accept(_socket, nullptr, nullptr);
      if (client < 0) continue;
      timeval wait{1, 0};
      ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      std::string reply;
      {
        std::lock_guard lock(_mutex);
        reply = _reply;
      }
      for (size_t sent = 0; sent < reply.size();) {
        ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      ::shutdown(client, SHUT_RDWR);
      ::close(client);
    }
  }

  int _socket = -1;
  int _port = 0;
  std::mutex _mutex;
  std::string _reply;
  std::thread _thread;  // serves until the process ends
};

struct Running {
  RawServer server;
  std::shared_ptr<Stellkit::HttpWebClient> web = std::make_shared<Stellkit::HttpWebClient>(std::chrono::seconds(3));
  std::optional<fuzz::SdkSession> sdk;
  Running() {
    fuzz::SdkSession::Prepare("http://127.0.0.1:" + std::to_string(server.Port()) + "/v", web);
    sdk.emplace();
    sdk->Step(2);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Running* running = new Running;  // the server thread outlives every input
  running->server.SetReply(std::string(fuzz::AsText(data, size)));
  auto& requests = *running->sdk->Root().requestManager();
  fuzz::LogCapture log;
  int answers = 0;
  requests.SendPost(Stellkit::RequestManager::GetUrlEmpty("session"), R"({"fuzz":true})",
                    [&](std::optional<std::string>) { ++answers; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (answers == 0 || requests.PendingRequests() > 0) {
    if (std::chrono::steady_clock::now() > deadline) fuzz::Fail("no answer within 10 s");
    running->sdk->Step();
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  if (answers != 1) fuzz::Fail("the caller was answered " + std::to_string(answers) + " times");
  for (const auto& line : log.Sink().Lines())
    if (line.level == engine::LogLevel::Error) fuzz::Fail("the SDK logged an error: " + line.text);
  return 0;
}
