/*
 * Screens a web address and passes it to the current browser object, which is created on demand.
 * The check sits in OpenWebPage, so calling Open on a browser directly bypasses it. The mutex
 * guards the shared pointer, not the Open call.
 */
#include "engine/platform/SystemBrowser.h"

#include "engine/log/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>
#include <thread>

extern char** environ;

namespace engine::platform {
namespace {

std::mutex g_mutex;
std::shared_ptr<ISystemBrowser> g_browser;

}  // namespace

bool IsOpenableWebAddress(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) return false;
  const char host = url[kScheme.size()];
  if (host == '/' || host == '?' || host == '#' || host == '@' || host == ':') return false;
  // Unsigned, so that UTF-8 bytes above 0x7f don't turn negative and fail the test.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool DesktopSystemBrowser::Open(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself.
  if (rc != 0) {
    Log::Warning("no system browser to open the page");
    return false;
  }
  // Reaped in the background so the opener never lingers as a zombie.
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
  // Tells only that the opener started, not that a page appeared.
  return true;
}

bool OpenWebPage(const std::string& url) {
  if (!IsOpenableWebAddress(url)) {
    Log::Error("refused to open a web page: not an https address");
    return false;
  }
  return SystemBrowser().Open(url);
}

ISystemBrowser& SystemBrowser() {
  std::lock_guard lock(g_mutex);
  if (!g_browser) g_browser = std::make_shared<DesktopSystemBrowser>();
  return *g_browser;
}

void SetSystemBrowser(std::shared_ptr<ISystemBrowser> browser) {
  std::lock_guard lock(g_mutex);
  g_browser = std::move(browser);
}

}  // namespace engine::platform
