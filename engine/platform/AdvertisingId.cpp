/*
 * Keeps one process-wide advertising id source behind a mutex, making the desktop one when none is
 * set.
 */
#include "engine/platform/AdvertisingId.h"

#include <mutex>

namespace engine::platform {
namespace {

std::mutex g_mutex;
std::shared_ptr<IAdvertisingId> g_source;

}  // namespace

IAdvertisingId& AdvertisingId() {
  std::lock_guard lock(g_mutex);
  if (!g_source) g_source = std::make_shared<DesktopAdvertisingId>();
  return *g_source;
}

void SetAdvertisingId(std::shared_ptr<IAdvertisingId> source) {
  std::lock_guard lock(g_mutex);
  // Passing null brings the desktop source back at the next request.
  g_source = std::move(source);
}

}  // namespace engine::platform
