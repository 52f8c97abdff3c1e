#pragma once
// Opens a web page in the system's browser. Only https addresses (from configuration) are opened,
// and the address goes to the opener as a program argument, never through a shell.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

class ISystemBrowser {
 public:
  virtual ~ISystemBrowser() = default;
  // The address has already been checked.
  virtual bool Open(const std::string& url) = 0;
};

// Starts "xdg-open <url>" without a shell and without waiting for it.
class DesktopSystemBrowser : public ISystemBrowser {
 public:
  bool Open(const std::string& url) override;
};

class RecordingSystemBrowser : public ISystemBrowser {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

// An absolute https address with a host and no spaces or control characters.
bool IsOpenableWebAddress(std::string_view url);
// False (and an error line) for an address that is not openable; else the browser's answer.
bool OpenWebPage(const std::string& url);

ISystemBrowser& SystemBrowser();
// nullptr restores the desktop browser.
void SetSystemBrowser(std::shared_ptr<ISystemBrowser> browser);

}  // namespace engine::platform
