/*
 * Sends real HTTP and HTTPS requests to servers on the loopback interface to check delivery,
 * timeouts, address rules and certificate checks. The other outside SDKs stay recording doubles,
 * and the real client is put in place before Start. Handlers run on server threads, so what they
 * share with the test is guarded by a mutex or atomic. Network time is real while engine time is
 * stepped, so tests that wait for an answer do both, or flush the client.
 */
#include "SdkFixture.h"

#include "engine/platform/BuildKind.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <thread>

using namespace Stellkit;
using namespace std::chrono_literals;

namespace sdktest {
namespace {

// A loopback server on its own thread, stopped with the test.
template <class Server>
struct Running {
  // Not owned: the server has to be declared before this object so that it is still there when the
  // destructor stops it.
  Server& server;
  std::thread thread;
  int port = 0;
  explicit Running(Server& s) : server(s) {
    // The system picks a free port, so tests do not compete for a fixed one.
    port = server.bind_to_any_port("127.0.0.1");
    // The thread captures this, so the object must stay where it was built. The loop below it
    // holds the constructor until the server runs, because a stop() before that point would have
    // no effect.
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Running() {
    // Stopping ends the listen call, which lets the join return; destroying a thread that is still
    // joinable would end the program.
    server.stop();
    thread.join();
  }
};

class WebTest : public SdkTest {
 public:
  void UseRealClient(std::chrono::milliseconds timeout) {
    web = std::make_shared<HttpWebClient>(timeout);
    SetPlatform({sdk.mediation, sdk.attribution, sdk.social, sdk.appAnalytics, web});
  }
  // Each round steps one frame and sleeps 5 ms, so 400 rounds give the network at least 2 s of
  // real time. The sleep lets the answer arrive and the step lets the engine deliver it. The check
  // after the loop covers the last step.
  bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 400; ++i) {
      if (done()) return true;
      Step();
      std::this_thread::sleep_for(5ms);
    }
    return done();
  }
  std::shared_ptr<HttpWebClient> web;
};

TEST_F(WebTest, TheSessionReachesALoopbackServer) {
  httplib::Server server;
  // The handler fills the strings on a server thread, so both sides take this lock.
  std::mutex m;
  std::string path, contentType, body;
  server.Post(".*", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(m);
    path = req.path;
    contentType = req.get_header_value("Content-Type");
    body = req.body;
    res.set_content("{}", "application/json");
  });
  Running running(server);
  auto settings = TestSettings();
  // The client's route is appended directly to this value: "/v" followed by "6/analytics/session"
  // gives the path checked below.
  settings["URL_PROD"] = "http://127.0.0.1:" + std::to_string(running.port) + "/v";
  WriteConfig(settings);
  UseRealClient(2s);
  Start();
  Step();
  Root().OnGameStarted(1);
  Stop();  // quit: the session goes out within the bounded flush
  std::lock_guard lock(m);
  EXPECT_EQ(path, "/v6/analytics/session");
  EXPECT_EQ(contentType, "application/json");
  auto sent = nlohmann::json::parse(body);
  EXPECT_EQ(sent["game_key"], "game-key-1");
  EXPECT_EQ(sent["session"]["nb_start"], 1);
  EXPECT_EQ(web->InFlight(), 0u);
}

TEST_F(WebTest, AServerThatNeverAnswersTimesOutAndLeavesNothing) {
  httplib::Server server;
  std::mutex m;
  std::condition_variable cv;
  bool release = false;
  server.Post(".*", [&](const httplib::Request&, httplib::Response& res) {
    std::unique_lock lock(m);
    // Holds the answer back far longer than the client's 300 ms timeout. The 5 s limit lets the
    // handler end even if it is not released.
    cv.wait_for(lock, 5s, [&] { return release; });
    res.set_content("late", "text/plain");
  });
  Running running(server);
  UseRealClient(300ms);
  Start();
  Step();
  int calls = 0;
  // Starts with a text, so that an empty optional can only come from the callback.
  std::optional<std::string> answer = "unset";
  Root().requestManager()->SendPost("http://127.0.0.1:" + std::to_string(running.port) + "/v6/x", "{}",
                                    [&](std::optional<std::string> text) {
                                      ++calls;
                                      answer = text;
                                    });
  EXPECT_TRUE(StepUntil([&] { return calls == 1; }));
  EXPECT_EQ(answer, std::nullopt);
  EXPECT_EQ(Root().requestManager()->PendingRequests(), 0u);
  web->Flush(1s);
  EXPECT_EQ(web->InFlight(), 0u);
  {
    std::lock_guard lock(m);
    // Releases the handler before the server is stopped; otherwise the shutdown would wait for the
    // rest of the 5 s.
    release = true;
  }
  cv.notify_all();
}

TEST_F(WebTest, AddressesOutsideTheRulesAreRefused) {
  struct Case {
    const char* url;
    engine::platform::BuildKind kind;
    AddressCheck expected;
  };
  using engine::platform::BuildKind;
  // Plain HTTP passes only for a loopback host in a test build; the same kind of address is
  // refused in a release build. HTTPS alone is not enough either: an address with a user part is
  // refused, and so is one with no scheme.
  for (auto c : {Case{"https://games.example.test/v6/a", BuildKind::Release, AddressCheck::Https},
                 Case{"http://games.example.test/v6/a", BuildKind::Test, AddressCheck::Refused},
                 Case{"http://127.0.0.1:3000/v6/a", BuildKind::Test, AddressCheck::LoopbackHttp},
                 Case{"http://localhost:3000/v6/a", BuildKind::Release, AddressCheck::Refused},
                 Case{"ftp://games.example.test/", BuildKind::Test, AddressCheck::Refused},
                 Case{"https://user@evil.test/", BuildKind::Test, AddressCheck::Refused},
                 Case{"6/analytics/session", BuildKind::Test, AddressCheck::Refused}})
    EXPECT_EQ(CheckAddress(c.url, c.kind == BuildKind::Test), c.expected) << c.url;

  UseRealClient(1s);
  Start();
  Step();
  std::optional<std::string> answer = "unset";
  Root().requestManager()->SendPost("http://games.example.test/v6/analytics/session", "{}",
                                    [&](std::optional<std::string> t) { answer = t; });
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[Stellkit - Request] refused a request"));
  // The refusal is logged during the call, and after one step the callback has reported it as no
  // answer.
  Step();
  EXPECT_EQ(answer, std::nullopt);
}

// A self-signed certificate for 127.0.0.1, written as PEM files.
void WriteSelfSignedCertificate(const std::filesystem::path& cert, const std::filesystem::path& key) {
  EVP_PKEY* pkey = EVP_RSA_gen(2048);
  X509* x = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
  X509_gmtime_adj(X509_getm_notBefore(x), 0);
  X509_gmtime_adj(X509_getm_notAfter(x), 3600);
  X509_set_pubkey(x, pkey);
  // Points into the certificate, so the entry added next changes the subject in place and nothing
  // needs freeing.
  X509_NAME* name = X509_get_subject_name(x);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Using the subject as issuer and signing with the certificate's own key is what makes it
  // self-signed.
  X509_set_issuer_name(x, name);
  X509_sign(x, pkey, EVP_sha256());
  FILE* f = std::fopen(cert.c_str(), "wb");
  PEM_write_X509(f, x);
  std::fclose(f);
  f = std::fopen(key.c_str(), "wb");
  // No cipher and no passphrase: the key is stored unencrypted, so the server can load it
  // unattended.
  PEM_write_PrivateKey(f, pkey, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(f);
  X509_free(x);
  EVP_PKEY_free(pkey);
}

TEST_F(WebTest, ABadCertificateIsRefused) {
  auto cert = dir.Path() / "cert.pem", key = dir.Path() / "key.pem";
  WriteSelfSignedCertificate(cert, key);
  httplib::SSLServer server(cert.c_str(), key.c_str());
  ASSERT_TRUE(server.is_valid());
  std::atomic<int> handled{0};
  server.Post(".*", [&](const httplib::Request&, httplib::Response& res) {
    ++handled;
    res.set_content("{}", "application/json");
  });
  Running running(server);
  HttpWebClient client(2s);
  auto request = client.PostJson("https://127.0.0.1:" + std::to_string(running.port) + "/v6/x", "{}");
  client.Flush(3s);
  ASSERT_TRUE(request->IsDone());
  EXPECT_FALSE(request->Succeeded());
  // The client gave up during the TLS handshake, so no request reached the handler.
  EXPECT_EQ(handled.load(), 0);

  // The same server, trusted: the request goes through (the check, not the transport, refused it).
  HttpWebClient trusting(2s);
  // A self-signed certificate is its own issuer, so the same file can serve as the trusted
  // authority.
  trusting.SetCaCertificateFile(cert.string());
  auto ok = trusting.PostJson("https://127.0.0.1:" + std::to_string(running.port) + "/v6/x", "{}");
  trusting.Flush(3s);
  EXPECT_TRUE(ok->Succeeded()) << ok->Error();
}

}  // namespace
}  // namespace sdktest
