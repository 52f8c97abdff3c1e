/*
 * Gives the fuzz targets their shared data directory, an exact file writer and the abort that
 * reports a finding; a failed write ends the run through that same abort.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/storage/TemporaryDataDirectory.h"

namespace fuzz {

const std::filesystem::path& DataDirectory() {
  // Removed with everything in it when the fuzzer exits.
  static const struct Quiet {
    Quiet() { engine::Log::SetStderrEnabled(false); }
    engine::TemporaryDataDirectory directory{"forgerun-fuzz"};
  } run;
  return run.directory.Path();
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing pushes the buffered bytes out, so this one check catches a failed open, write or
  // flush.
  if (!out.flush()) Fail("could not write " + path.string());
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz
