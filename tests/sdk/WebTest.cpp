/*
 * Sends the SDK's real HTTP client against servers on the loopback interface and checks what
 * arrives, what is refused and how long a request may last. The servers run on threads of their
 * own, so whatever their handlers share with a test is guarded by a mutex or atomic. Slow answers
 * come from a shared dribble object, which a test sets up before serving and releases at the end
 * so the server thread can finish. Timeouts here are real time, while engine frames move only when
 * the test steps them.
 */
#include "SdkFixture.h"

#include "engine/platform/BuildKind.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <fstream>
#include <thread>

using namespace Stellkit;
using namespace std::chrono_literals;

namespace sdktest {
namespace {

// A loopback server on its own thread, stopped with the test.
template <class Server>
struct Running {
  // Held by reference, so the server has to be declared before this object and outlive it.
  Server& server;
  std::thread thread;
  int port = 0;
  explicit Running(Server& s) : server(s) {
    // The system picks a free port, and it is known before the thread starts. The constructor
    // returns only once the server is running, so a test can connect at once.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Running() {
    // Stopping makes the listening call return. Joining first would wait forever.
    server.stop();
    thread.join();
  }
};

class WebTest : public SdkTest {
 public:
  void UseRealClient(std::chrono::milliseconds timeout) {
    // Kept in the fixture as well as in the platform, so a test can ask the client about requests
    // in flight after the engine has gone.
    web = std::make_shared<HttpWebClient>(timeout);
    SetPlatform({sdk.mediation, sdk.attribution, sdk.social, sdk.appAnalytics, web});
  }
  // Network answers need real time and reach the game through engine frames, so each round does
  // both: one frame, then a 5 ms sleep. 400 rounds give at least two seconds, and the last check
  // catches an answer that came with the final frame.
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
  std::mutex m;
  std::string path, contentType, body;
  server.Post(".*", [&](const httplib::Request& req, httplib::Response& res) {
    // The handler runs on a server thread, so the strings it fills are read and written under this
    // lock.
    std::lock_guard lock(m);
    path = req.path;
    contentType = req.get_header_value("Content-Type");
    body = req.body;
    res.set_content("{}", "application/json");
  });
  Running running(server);
  auto settings = TestSettings();
  // The port is known only once the server runs, so the configuration is written again here,
  // before Start reads it.
  settings["URL_PROD"] = "http://127.0.0.1:" + std::to_string(running.port) + "/v";
  WriteConfig(settings);
  UseRealClient(2s);
  Start();
  Step();
  Root().OnGameStarted(1);
  Stop();  // quit: the session goes out within the bounded flush
  // Declared after the running server, this lock is released before the server's thread is joined.
  std::lock_guard lock(m);
  // The configured address ends in "/v" and the client side adds "6/analytics/session", which
  // gives this path.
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
    // Holds the answer back far beyond the client's 300 ms. The five-second cap lets the handler
    // end even if the test never releases it.
    cv.wait_for(lock, 5s, [&] { return release; });
    res.set_content("late", "text/plain");
  });
  Running running(server);
  UseRealClient(300ms);
  Start();
  Step();
  int calls = 0;
  // Starts with a value, so that an empty answer afterwards proves the callback wrote it.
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
    // The flag changes under the mutex, so the handler cannot miss it between its check and its
    // wait. Without the release, stopping the server would have to sit out the rest of the five
    // seconds.
    std::lock_guard lock(m);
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
  for (auto c : {Case{"https://games.example.test/v6/a", BuildKind::Release, AddressCheck::Https},
                 Case{"http://games.example.test/v6/a", BuildKind::Test, AddressCheck::Refused},
                 Case{"http://127.0.0.1:3000/v6/a", BuildKind::Test, AddressCheck::LoopbackHttp},
                 Case{"http://localhost:3000/v6/a", BuildKind::Release, AddressCheck::Refused},
                 Case{"http://127.255.0.9/v6/a", BuildKind::Test, AddressCheck::LoopbackHttp},
                 Case{"http://[::1]:3000/v6/a", BuildKind::Test, AddressCheck::LoopbackHttp},
                 // Names that only begin like a loopback address are anybody's hosts.
                 Case{"http://127.example.com/v6/a", BuildKind::Test, AddressCheck::Refused},
                 Case{"http://127.0.0.1.nip.io:3000/v6/a", BuildKind::Test, AddressCheck::Refused},
                 Case{"http://127.1/v6/a", BuildKind::Test, AddressCheck::Refused},
                 Case{"http://128.0.0.1/v6/a", BuildKind::Test, AddressCheck::Refused},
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
  // The refusal is logged during the call itself. After the next frame the caller has its answer,
  // empty as for a failed request, so game code needs no separate path for it.
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[Stellkit - Request] refused a request"));
  Step();
  EXPECT_EQ(answer, std::nullopt);
}

// A self-signed certificate for 127.0.0.1, written as PEM files.
void WriteSelfSignedCertificate(const std::filesystem::path& cert, const std::filesystem::path& key) {
  EVP_PKEY* pkey = EVP_RSA_gen(2048);
  X509* x = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
  // Valid from now for 3600 seconds, so the certificate is made anew for each test that needs one.
  X509_gmtime_adj(X509_getm_notBefore(x), 0);
  X509_gmtime_adj(X509_getm_notAfter(x), 3600);
  X509_set_pubkey(x, pkey);
  // This pointer belongs to the certificate: the entry added through it changes the certificate
  // directly, and it must not be freed on its own.
  X509_NAME* name = X509_get_subject_name(x);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same name, and the certificate is signed with its own key, which
  // makes it self-signed. Signing comes last because the signature covers all the fields set
  // above.
  X509_set_issuer_name(x, name);
  X509_sign(x, pkey, EVP_sha256());
  FILE* f = std::fopen(cert.c_str(), "wb");
  PEM_write_X509(f, x);
  std::fclose(f);
  f = std::fopen(key.c_str(), "wb");
  // With no cipher and no passphrase the key is written in the clear, so the server can load it
  // without a prompt.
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
  // Counted on a server thread, hence atomic. A zero at the end shows that the request was given
  // up before any of it reached the handler.
  std::atomic<int> handled{0};
  server.Post(".*", [&](const httplib::Request&, httplib::Response& res) {
    ++handled;
    res.set_content("{}", "application/json");
  });
  Running running(server);
  HttpWebClient client(2s);
  auto request = client.PostJson("https://127.0.0.1:" + std::to_string(running.port) + "/v6/x", "{}");
  // The flush may wait longer than the client's own two seconds, so the request has ended one way
  // or the other when it is examined.
  client.Flush(3s);
  ASSERT_TRUE(request->IsDone());
  EXPECT_FALSE(request->Succeeded());
  EXPECT_EQ(handled.load(), 0);

  // The same server, trusted: the request goes through (the check, not the transport, refused it).
  HttpWebClient trusting(2s);
  // A self-signed certificate is its own authority, so the server's certificate file doubles as
  // the list of trusted ones.
  trusting.SetCaCertificateFile(cert.string());
  auto ok = trusting.PostJson("https://127.0.0.1:" + std::to_string(running.port) + "/v6/x", "{}");
  trusting.Flush(3s);
  EXPECT_TRUE(ok->Succeeded()) << ok->Error();
}

// A server's answer dribbled out a little at a time; it notes how far it got.
struct Dribble {
  // The answer lasts about pieces times gap: 60 pieces at 50 ms make 3 s. These plain fields must
  // be set before serving starts; the atomics below are what the test may read or set while the
  // server thread runs.
  std::size_t pieces = 0, pieceSize = 1;
  std::chrono::milliseconds gap{0};
  std::atomic<std::size_t> sent{0};
  std::atomic<bool> started{false}, completed{false}, release{false};
  // Writes the next piece; false when the client has gone or the test lets go.
  bool Next(const std::function<bool(const char*, std::size_t)>& write) {
    started = true;
    // Completion is noted on the call after the last piece, so a finished answer takes pieces + 1
    // calls.
    if (sent == pieces) {
      completed = true;
      return false;
    }
    if (gap.count() > 0) std::this_thread::sleep_for(gap);
    // Checked after the sleep, so letting go takes effect within one gap.
    if (release) return false;
    std::string piece(pieceSize, 'x');
    // Only pieces the connection accepted are counted, so sent tells how far the answer really
    // got.
    if (!write(piece.data(), piece.size())) return false;
    ++sent;
    return true;
  }
};

// Serves every POST with the dribble as a chunked body (its headers go out at once).
void ServeChunked(httplib::Server& server, Dribble& dribble) {
  // The dribble is captured by reference and is used until the server's thread has stopped, so it
  // must live that long.
  server.Post(".*", [&dribble](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("application/json", [&dribble](std::size_t, httplib::DataSink& sink) {
      // True asks to be called again. At the end the body is closed properly and true is returned;
      // when the client has gone or the test lets go, false breaks off the answer.
      if (dribble.Next(sink.write)) return true;
      if (dribble.completed) sink.done();
      return dribble.completed.load();
    });
  });
}

// A plain loopback server that answers its first connection byte by byte, status line first.
class RawDribbleServer {
 public:
  explicit RawDribbleServer(Dribble& dribble) : _dribble(dribble) {
    // The status line and headers take 39 bytes and the body 20, so the reply is 59 pieces of one
    // byte. At 50 ms each, a client with a 300 ms deadline is still inside the status line when
    // its time is up.
    _reply = "HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n" + std::string(20, ' ');
    _dribble.pieces = _reply.size();
    _socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(_socket, 4), 0);
    ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
    // The port was left at zero in the bind, so the system chose one, and getsockname read it
    // back.
    port = ntohs(address.sin_port);
    // The thread starts last, when the reply is built and the socket is listening, because Serve
    // uses both.
    _thread = std::thread([this] { Serve(); });
  }
  ~RawDribbleServer() {
    // Release ends a dribble in progress, and the shutdown wakes a thread still waiting in accept.
    // The socket is closed only after the join, so the thread never uses a descriptor that has
    // been closed.
    _dribble.release = true;
    ::shutdown(_socket, SHUT_RDWR);
    _thread.join();
    ::close(_socket);
  }
  int port = 0;

 private:
  void Serve() {
    int client = ::accept(_socket, nullptr, nullptr);
    if (client < 0) return;
    std::string request;
    char buffer[4096];
    // Reads up to the blank line that ends the request's headers, which can arrive in several
    // parts. What follows is not needed for the answer.
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    std::size_t at = 0;
    // The dribble sets the pace and the end; the piece it offers is ignored and the next byte of
    // the reply is sent instead. MSG_NOSIGNAL turns a vanished client into an error result, where
    // SIGPIPE would end the whole test process.
    while (_dribble.Next([&](const char*, std::size_t) { return ::send(client, &_reply[at++], 1, MSG_NOSIGNAL) == 1; })) {
    }
    ::close(client);
  }
  Dribble& _dribble;
  std::string _reply;
  int _socket = -1;
  std::thread _thread;
};

class WebTlsTest : public WebTest {
 public:
  // Members are initialised before this body runs, and the base's directory before them, so both
  // paths are ready here although they are declared further down.
  WebTlsTest() { WriteSelfSignedCertificate(cert, key); }
  // Ends in "/v", as a configured server address does; callers that need a full address add "6/x".
  std::string Url(int port) const { return "https://127.0.0.1:" + std::to_string(port) + "/v"; }
  std::filesystem::path cert = dir.Path() / "cert.pem", key = dir.Path() / "key.pem";
};

long long MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// A server that keeps every read alive with a byte now and then still meets the one deadline of
// the whole exchange: in the body, and before the headers are even complete.
TEST_F(WebTlsTest, ADribblingServerIsCutOffAtTheDeadline) {
  for (bool inHeaders : {false, true}) {
    SCOPED_TRACE(inHeaders ? "dribbled status line, plain loopback" : "dribbled body, https");
    Dribble dribble;
    dribble.pieces = 60;  // 3 s of answer, far past the deadline (the plain server's is its own)
    dribble.gap = 50ms;
    httplib::SSLServer tls(cert.c_str(), key.c_str());
    // Declared after the dribble and the TLS server, so these are destroyed first and their
    // threads are joined while both still exist.
    std::optional<Running<httplib::SSLServer>> running;
    std::optional<RawDribbleServer> raw;
    std::string url;
    if (inHeaders) {
      raw.emplace(dribble);
      url = "http://127.0.0.1:" + std::to_string(raw->port) + "/v6/x";
    } else {
      ServeChunked(tls, dribble);
      running.emplace(tls);
      url = Url(running->port) + "6/x";
    }
    // A byte comes every 50 ms, so a timeout that began again with each read would never reach 300
    // ms. Only a deadline over the whole exchange can end this request.
    HttpWebClient client(300ms);
    client.SetCaCertificateFile(cert.string());
    auto start = std::chrono::steady_clock::now();
    auto request = client.PostJson(url, "{}");
    // Far longer than either answer, so it cannot be the flush that ends the request.
    client.Flush(30s);
    std::cout << "[  timing  ] the client gave up after " << MillisecondsSince(start)
              << " ms (deadline 300 ms, answer " << dribble.pieces * dribble.gap.count() << " ms long), "
              << dribble.sent << " bytes in\n";
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Succeeded());
    EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
    EXPECT_GT(dribble.sent.load(), 0u);  // the server was answering, slowly
    EXPECT_FALSE(dribble.completed);     // and was cut off before it had finished
    // Lets the server's thread leave its loop now, so the teardown need not wait for the remaining
    // pieces.
    dribble.release = true;
  }
}

// The quit waits for the session upload for a bounded time, then cuts it off: nothing is left
// to hold the exit, however slowly the server answers.
TEST_F(WebTlsTest, QuittingWaitsOnTheNetworkNoLongerThanTheFlush) {
  httplib::SSLServer server(cert.c_str(), key.c_str());
  Dribble dribble;
  dribble.pieces = 80;  // 8 s of answer: longer than the flush, shorter than the read timeout's reach
  dribble.gap = 100ms;
  ServeChunked(server, dribble);
  Running running(server);
  auto settings = TestSettings();
  settings["URL_PROD"] = Url(running.port);
  WriteConfig(settings);
  // The test certificate has to be trusted here, or the upload would fail in the handshake and the
  // quit would have nothing to wait for.
  web = std::make_shared<HttpWebClient>();  // the game's own timeout
  web->SetCaCertificateFile(cert.string());
  SetPlatform({sdk.mediation, sdk.attribution, sdk.social, sdk.appAnalytics, web});
  Start();
  Step();
  auto start = std::chrono::steady_clock::now();
  Stop();  // the session goes out, and the flush waits for it
  auto flushed = MillisecondsSince(start);
  EXPECT_TRUE(dribble.started);
  // The server is still sending at this point, so an empty count means the client dropped the
  // request and did not wait for its end.
  EXPECT_EQ(web->InFlight(), 0u);
  // The platform shares ownership of the client. It has to let go first, or the reset below would
  // not destroy the client and the time printed would mean nothing.
  SetPlatform({});
  web.reset();  // as at exit
  std::cout << "[  timing  ] quit flush " << flushed << " ms (bound " << RequestManager::kQuitFlush.count()
            << " ms); the client let go " << MillisecondsSince(start) - flushed << " ms later\n";
  EXPECT_FALSE(dribble.completed);
  dribble.release = true;
}

// Wherever a request is when its client goes away (not yet started, connecting, in the TLS
// handshake, reading), it is cut off and done by the time the destructor returns.
TEST_F(WebTlsTest, AClientThatGoesAwayCutsOffEveryRequest) {
  httplib::SSLServer server(cert.c_str(), key.c_str());
  Dribble dribble;
  // A million pieces at 20 ms would take over five hours, so no request can finish by itself in
  // any round.
  dribble.pieces = 1000000;
  dribble.gap = 20ms;
  ServeChunked(server, dribble);
  Running running(server);
  for (int round = 0; round < 40; ++round) {
    std::shared_ptr<WebRequest> request;
    {
      HttpWebClient client;
      client.SetCaCertificateFile(cert.string());
      request = client.PostJson(Url(running.port) + "6/x", "{}");
      // The pause runs from 0 to 7 ms and each length comes up five times in the 40 rounds, so the
      // client is destroyed at different stages of the request.
      std::this_thread::sleep_for(std::chrono::milliseconds(round % 8));
    }
    // The request is shared and outlives its client, so its final state can still be read here.
    ASSERT_TRUE(request->IsDone()) << "round " << round;
    EXPECT_FALSE(request->Succeeded());
    // The exact text separates this ending from a timeout or a refused connection, which would
    // also count as not succeeded.
    EXPECT_EQ(request->Error(), "cut off at quit") << "round " << round;
  }
  dribble.release = true;
}

std::string Gzip(const std::string& text) {
  z_stream z{};
  // Adding 16 to the 15 window bits makes zlib write a gzip header and trailer in place of its own
  // format.
  EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // deflateBound gives the largest size the output can need, so the single call with Z_FINISH
  // always has room to complete. The string is cut to the real length afterwards.
  std::string out(deflateBound(&z, text.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// The SDK reads short answers: a reply over the limit is refused as soon as it shows, and a
// compressed one (never asked for) is not inflated.
TEST_F(WebTlsTest, ARepliesBeyondTheLimitAreRefusedUnread) {
  constexpr std::size_t kLimit = HttpWebClient::kMaxReplyBytes;
  enum class Kind { Declared, Chunked, Gzip };
  struct Case {
    const char* name;
    Kind kind;
    // The size of the body as the SDK would have to hold it; for gzip, that is the size before
    // compression. The flag after it says whether the reply must be accepted.
    std::size_t bytes;
    bool taken;
  };
  // The limit itself is still allowed: exactly kLimit bytes succeed and kLimit + 1 fail. The large
  // bodies are 64u << 20, or 67,108,864 bytes, once with their length announced and once without.
  for (auto c : {Case{"at the limit", Kind::Declared, kLimit, true}, Case{"one byte over", Kind::Chunked, kLimit + 1, false},
                 Case{"64 MiB declared", Kind::Declared, 64u << 20, false},
                 Case{"64 MiB chunked", Kind::Chunked, 64u << 20, false},
                 Case{"gzip of 8 MiB", Kind::Gzip, 8u << 20, false}}) {
    SCOPED_TRACE(c.name);
    httplib::SSLServer server(cert.c_str(), key.c_str());
    std::atomic<std::size_t> sent{0};
    std::mutex m;
    std::string acceptEncoding;
    // Eight mebibytes of spaces shrink to a small fraction of that, so the size on the wire says
    // little about the size after inflation.
    const std::string gzip = c.kind == Kind::Gzip ? Gzip(std::string(c.bytes, ' ')) : "";
    server.Post(".*", [&](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(m);
        acceptEncoding = req.get_header_value("Accept-Encoding");
      }
      auto write = [&](std::size_t offset, httplib::DataSink& sink) {
        // Blocks are 64 KiB and the last one is shorter, so the body never runs past the size of
        // the case.
        std::string block(std::min<std::size_t>(64 * 1024, c.bytes - offset), ' ');
        if (!sink.write(block.data(), block.size())) return false;
        sent += block.size();
        return true;
      };
      if (c.kind == Kind::Gzip) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(gzip, "application/json");
      } else if (c.kind == Kind::Declared) {
        // The provider is called after this handler has returned, so it holds its own copy of
        // write. What write refers to in turn belongs to the test and lives on.
        res.set_content_provider(c.bytes, "application/json",
                                 [write](std::size_t offset, std::size_t, httplib::DataSink& sink) { return write(offset, sink); });
      } else {
        res.set_chunked_content_provider("application/json", [&, write](std::size_t offset, httplib::DataSink& sink) {
          // A chunked body has no announced length, so its end must be marked here once all bytes
          // are out.
          if (offset == c.bytes) {
            sink.done();
            return true;
          }
          return write(offset, sink);
        });
      }
    });
    Running running(server);
    // Both times are generous, so a large reply should end by being refused and not by running out
    // of time.
    HttpWebClient client(5s);
    client.SetCaCertificateFile(cert.string());
    auto request = client.PostJson(Url(running.port) + "6/x", "{}");
    client.Flush(10s);
    ASSERT_TRUE(request->IsDone());
    {
      std::lock_guard lock(m);
      EXPECT_EQ(acceptEncoding, "identity");
    }
    EXPECT_LE(request->Response().size(), kLimit);
    if (c.taken) {
      EXPECT_TRUE(request->Succeeded()) << request->Error();
      EXPECT_EQ(request->Response().size(), c.bytes);
    } else {
      EXPECT_FALSE(request->Succeeded());
      EXPECT_NE(request->Error().find("refused"), std::string::npos) << request->Error();
      // The case one byte over is left out, since its whole body may be sent before the client
      // refuses it. Gzip is left out because its handler never adds to this count.
      if (c.bytes > (1u << 20) && c.kind != Kind::Gzip) EXPECT_LT(sent.load(), c.bytes);  // it stopped reading
    }
  }
}

}  // namespace
}  // namespace sdktest
