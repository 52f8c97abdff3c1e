/*
 * Builds a text report of the loaded render textures and logs it when the component is enabled.
 * For each texture it goes through the active cameras and mesh renderers, collects the objects
 * that refer to it and writes one line with its format, size and users.
 */
#include "1CodeBase/Misc/RenderTextureLocator.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

namespace _1CodeBase::Misc {
namespace {

// Compares by pointer over every texture property, so a texture in any slot counts, not just the
// main one.
bool Holds(const engine::Material& material, const engine::Texture* texture) {
  for (const auto& name : material.TexturePropertyNames())
    if (material.GetTexture(name) == texture) return true;
  return false;
}

}  // namespace

std::vector<std::string> RenderTextureLocator::Report() {
  std::vector<std::string> lines{"RenderTextureLocator: scanning the loaded render textures"};
  auto& engine = engine::Engine::Current();
  // Fetched once for all textures. Only active objects are searched, so a texture used by an
  // inactive one is reported as unused.
  const auto cameras = engine.FindAllActive<engine::Camera>();
  const auto renderers = engine.FindAllActive<engine::MeshRenderer>();
  for (const auto* texture : engine::RenderTexture::Loaded()) {
    std::vector<const engine::SceneObject*> users;
    auto add = [&users](const engine::SceneObject& o) {
      // Keeps an object once, even if two of its materials hold the texture or it has both a
      // camera and a renderer.
      if (std::find(users.begin(), users.end(), &o) == users.end()) users.push_back(&o);
    };
    for (const auto* camera : cameras)
      if (camera->TargetTexture() == texture) add(camera->Object());
    for (const auto* renderer : renderers)
      for (const auto& material : renderer->sharedMaterials)
        if (material && Holds(*material, texture)) add(renderer->Object());
    std::string use;
    // Users \"A\" and \"B\" give \"A, B\", with cameras before renderers.
    for (const auto* o : users) use += (use.empty() ? "" : ", ") + o->Name();
    lines.push_back(fmt::format("RenderTexture \"{}\" ({}, {}x{}): {}", texture->AssetName(), texture->GraphicsFormat(),
                                texture->Width(), texture->Height(),
                                users.empty() ? "no object uses it directly" : "used by " + use));
  }
  lines.emplace_back("RenderTextureLocator: done");
  return lines;
}

void RenderTextureLocator::OnEnabled() {
  for (auto& line : Report()) engine::Log::Info(std::move(line));
}

}  // namespace _1CodeBase::Misc
