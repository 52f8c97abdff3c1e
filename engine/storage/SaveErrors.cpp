/*
 * Formats the messages of the storage exceptions and hands each to SaveFileError along with the
 * file name.
 */
#include "engine/storage/SaveErrors.h"

#include <fmt/format.h>

namespace engine {

SaveFileDamaged::SaveFileDamaged(std::string file, const std::string& reason)
    : SaveFileError(file, fmt::format("save file '{}' is damaged: {}", file, reason)) {}

// An empty key, as ReadRecord passes, leaves the key out of the message.
SaveFileNotFound::SaveFileNotFound(std::string file, const std::string& key)
    : SaveFileError(file, key.empty() ? fmt::format("save file '{}' does not exist", file)
                                      : fmt::format("save file '{}' does not exist (reading key '{}')", file, key)) {}

// The base is initialised before _key, so the message is formatted while `key` still holds its
// text; the move comes after.
SaveKeyNotFound::SaveKeyNotFound(std::string file, std::string key)
    : SaveFileError(file, fmt::format("key '{}' not found in save file '{}'", key, file)), _key(std::move(key)) {}

SaveTypeMismatch::SaveTypeMismatch(std::string file, std::string key, const std::string& stored,
                                   const std::string& wanted)
    : SaveFileError(file, fmt::format("key '{}' in save file '{}' holds {}, not {}", key, file, stored, wanted)),
      _key(std::move(key)) {}

// `action` is a verb completing "could not ...", such as "check" from HasFile. A non-empty
// `reason` replaces the system's text, yet Code() still returns `code`.
SaveFileIoError::SaveFileIoError(std::string file, const std::string& action, std::error_code code,
                                 const std::string& reason)
    : SaveFileError(file, fmt::format("could not {} '{}': {}", action, file, reason.empty() ? code.message() : reason)),
      _code(code) {}

}  // namespace engine
