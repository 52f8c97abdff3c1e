#pragma once
// A whole save record in memory: keys in write order, each with its value, and its file encoding
// (described at the top of SaveFile.h).
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/SaveValue.h"

namespace engine {

// Larger files are damaged, not read: bounds the memory a bad file can cost.
inline constexpr std::size_t kMaxSaveFileBytes = 16u << 20;

class SaveRecord {
 public:
  using Entry = std::pair<std::string, SaveValue>;

  // A new key goes last; an existing one is replaced in its place.
  template <class T>
  SaveRecord& Set(std::string_view key, const T& value) {
    return SetValue(key, ToSaveValue(value));
  }
  SaveRecord& SetValue(std::string_view key, SaveValue value);

  const SaveValue* Find(std::string_view key) const;
  std::vector<std::string> Keys() const;
  const std::vector<Entry>& Entries() const { return _entries; }

  // Throws SaveFileError (naming `file`) when the record would not fit kMaxSaveFileBytes.
  std::string Encode(std::string_view file = {}) const;
  // Throws SaveFileDamaged naming `file` for anything but one complete, valid record.
  static SaveRecord Decode(std::string_view bytes, std::string_view file);

 private:
  std::vector<Entry> _entries;
};

}  // namespace engine
