/*
 * Turns a record's entries into the bytes of a save file and back. Encoding appends a header and
 * then each key, tag and payload to one growing string. Decoding walks the bytes with a cursor
 * that checks the space left before each read and throws SaveFileDamaged at the first fault, so a
 * caller gets a whole record or none. Both directions use the same tags, so a change to one side
 * must be matched on the other and in kVersion.
 */
#include "engine/storage/SaveRecord.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <unordered_set>

#include "engine/storage/SaveErrors.h"

namespace engine {
namespace {

constexpr char kMagic[4] = {'F', 'R', 'S', 'V'};
constexpr uint32_t kVersion = 1;

enum Tag : uint8_t {
  kInt = 0x01,
  kBool = 0x02,
  kFloat = 0x03,
  kString = 0x04,
  kNull = 0x05,
  kEnum = 0x06,
  // Combined with an element tag by bitwise or: 0x10 | 0x03 gives 0x13, a float32 list.
  kList = 0x10,  // | element tag
};

// Smallest encodings, used to refuse counts the bytes left cannot hold before anything is reserved.
constexpr std::size_t kMinEntryBytes = 4 + 1;  // empty key, null string
// A bool element takes its tag and one byte; the others take a tag and at least four, since an
// empty string still stores its length.
constexpr std::size_t MinElementBytes(uint8_t tag) { return tag == kBool ? 2 : 5; }

class Writer {
 public:
  void U8(uint8_t v) { _out.push_back(static_cast<char>(v)); }
  void U32(uint32_t v) {
    // Shifting out the low byte first fixes the order on any host: 0x01020304 is written as 04 03
    // 02 01.
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
  void Bytes(std::string_view s) {
    U32(static_cast<uint32_t>(s.size()));
    _out.append(s);
  }
  void Raw(std::string_view s) { _out.append(s); }
  std::string& Out() { return _out; }

 private:
  std::string _out;
};

// A cursor over borrowed bytes. Both views must outlive it, and the views it returns point into
// the same buffer.
class Reader {
 public:
  Reader(std::string_view bytes, std::string_view file) : _bytes(bytes), _file(file) {}

  [[noreturn]] void Fail(const std::string& reason) const {
    throw SaveFileDamaged(std::string(_file), fmt::format("{} (at byte {})", reason, _pos));
  }
  // Cannot wrap below zero, because every read checks the space left before it moves _pos.
  std::size_t Left() const { return _bytes.size() - _pos; }

  uint8_t U8(const char* what) {
    if (Left() < 1) Fail(fmt::format("truncated {}", what));
    return static_cast<uint8_t>(_bytes[_pos++]);
  }
  uint32_t U32(const char* what) {
    if (Left() < 4) Fail(fmt::format("truncated {}", what));
    uint32_t v = 0;
    // The inner cast to uint8_t matters where char is signed: a byte 0xFF would otherwise widen to
    // 0xFFFFFFFF and overwrite the higher bytes.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(_bytes[_pos++])) << (8 * i);
    return v;
  }
  int32_t I32(const char* what) { return static_cast<int32_t>(U32(what)); }
  float F32(const char* what) { return std::bit_cast<float>(U32(what)); }
  bool Bool(const char* what) {
    uint8_t b = U8(what);
    if (b > 1) Fail(fmt::format("{} holds {}, not 0 or 1", what, b));
    return b == 1;
  }
  std::string_view Bytes(const char* what) {
    uint32_t n = U32(what);
    // Compared with the bytes after the length field, which U32 has already consumed. A length
    // equal to what is left is accepted.
    if (n > Left()) Fail(fmt::format("{} length {} is larger than the {} bytes left", what, n, Left()));
    auto s = _bytes.substr(_pos, n);
    _pos += n;
    return s;
  }
  std::string_view Raw(std::size_t n, const char* what) {
    if (n > Left()) Fail(fmt::format("truncated {}", what));
    auto s = _bytes.substr(_pos, n);
    _pos += n;
    return s;
  }
  uint32_t Count(std::size_t minEach, const char* what) {
    uint32_t n = U32(what);
    // Dividing keeps the check free of overflow. With 12 bytes left and 5 bytes as the minimum, 12
    // / 5 is 2, so a count of 3 is refused.
    if (n > Left() / minEach) Fail(fmt::format("{} {} cannot fit in the {} bytes left", what, n, Left()));
    return n;
  }

 private:
  std::string_view _bytes;
  std::string_view _file;
  std::size_t _pos = 0;
};

// Writes the list tag, the count, then each element behind its own tag. An empty list is therefore
// five bytes: the tag and a zero count.
template <class T>
void EncodeList(Writer& w, uint8_t elementTag, const std::vector<T>& list) {
  w.U8(kList | elementTag);
  w.U32(static_cast<uint32_t>(list.size()));
  for (const auto& e : list) {
    w.U8(elementTag);
    if constexpr (std::is_same_v<T, int32_t>) w.I32(e);
    else if constexpr (std::is_same_v<T, bool>) w.U8(e ? 1 : 0);
    else if constexpr (std::is_same_v<T, float>) w.F32(e);
    else w.Bytes(e);
  }
}

void EncodeValue(Writer& w, const SaveValue& value) {
  std::visit(
      [&w](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, int32_t>) {
          w.U8(kInt);
          w.I32(v);
        } else if constexpr (std::is_same_v<V, bool>) {
          w.U8(kBool);
          w.U8(v ? 1 : 0);
        } else if constexpr (std::is_same_v<V, float>) {
          w.U8(kFloat);
          w.F32(v);
        } else if constexpr (std::is_same_v<V, SaveString>) {
          // Null is a tag alone, while an empty string is a tag and a zero length, so the two stay
          // distinct after a round trip.
          if (v) {
            w.U8(kString);
            w.Bytes(*v);
          } else {
            w.U8(kNull);
          }
        } else if constexpr (std::is_same_v<V, SaveEnum>) {
          w.U8(kEnum);
          w.I32(v.value);
        } else if constexpr (std::is_same_v<V, std::vector<int32_t>>) {
          EncodeList(w, kInt, v);
        } else if constexpr (std::is_same_v<V, std::vector<bool>>) {
          EncodeList(w, kBool, v);
        } else if constexpr (std::is_same_v<V, std::vector<float>>) {
          EncodeList(w, kFloat, v);
        } else {
          // Only the string list is left here. A new alternative in SaveValue would also land in
          // this branch, so give it its own case first.
          EncodeList(w, kString, v);
        }
      },
      value);
}

// Each list element repeats its tag, so a hand-edited element of another type is caught.
template <class T>
std::vector<T> DecodeList(Reader& r, uint8_t elementTag) {
  uint32_t count = r.Count(MinElementBytes(elementTag), "list length");
  std::vector<T> list;
  // Elements can take more room in memory than in the file, so a large count reserves only 4096
  // places and the vector grows as elements really decode.
  list.reserve(std::min<std::size_t>(count, 4096));
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t tag = r.U8("list element tag");
    if (tag != elementTag) r.Fail(fmt::format("list element {} has tag 0x{:02x}, the list holds 0x{:02x}", i, tag, elementTag));
    if constexpr (std::is_same_v<T, int32_t>) list.push_back(r.I32("int32"));
    else if constexpr (std::is_same_v<T, bool>) list.push_back(r.Bool("bool"));
    else if constexpr (std::is_same_v<T, float>) list.push_back(r.F32("float32"));
    else list.emplace_back(r.Bytes("string"));
  }
  return list;
}

// Reads the tag and lets it choose the payload reader. The in-place types name the variant
// alternative outright, so no conversion can pick another one. Lists exist for four element tags
// only: 0x15 and 0x16 are refused as unknown. Fail never returns, so nothing is needed after the
// switch.
SaveValue DecodeValue(Reader& r, std::string_view key) {
  uint8_t tag = r.U8("value tag");
  switch (tag) {
    case kInt: return SaveValue(std::in_place_type<int32_t>, r.I32("int32"));
    case kBool: return SaveValue(std::in_place_type<bool>, r.Bool("bool"));
    case kFloat: return SaveValue(std::in_place_type<float>, r.F32("float32"));
    case kString: return SaveValue(std::in_place_type<SaveString>, std::string(r.Bytes("string")));
    case kNull: return SaveValue(std::in_place_type<SaveString>, std::nullopt);
    case kEnum: return SaveValue(std::in_place_type<SaveEnum>, SaveEnum{r.I32("enum")});
    case kList | kInt: return SaveValue(DecodeList<int32_t>(r, kInt));
    case kList | kBool: return SaveValue(DecodeList<bool>(r, kBool));
    case kList | kFloat: return SaveValue(DecodeList<float>(r, kFloat));
    case kList | kString: return SaveValue(DecodeList<std::string>(r, kString));
    default: r.Fail(fmt::format("unknown tag 0x{:02x} for key '{}'", tag, key));
  }
}

}  // namespace

SaveRecord& SaveRecord::SetValue(std::string_view key, SaveValue value) {
  // A linear search, since entries are kept in write order and not sorted. A replaced value may be
  // of another type than the old one.
  auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
  if (it != _entries.end()) it->second = std::move(value);
  else _entries.emplace_back(std::string(key), std::move(value));
  return *this;
}

// Null when the key is absent. The pointer leads into _entries, so a later SetValue that appends
// may invalidate it.
const SaveValue* SaveRecord::Find(std::string_view key) const {
  for (const auto& e : _entries)
    if (e.first == key) return &e.second;
  return nullptr;
}

std::vector<std::string> SaveRecord::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_entries.size());
  for (const auto& e : _entries) keys.push_back(e.first);
  return keys;
}

std::string SaveRecord::Encode(std::string_view file) const {
  Writer w;
  // The header is 12 bytes, which is also the full size of an empty record. A key "hp" holding an
  // int32 adds 4 + 2 for the key, 1 for the tag and 4 for the value, 11 in all.
  w.Raw(std::string_view(kMagic, sizeof kMagic));
  w.U32(kVersion);
  w.U32(static_cast<uint32_t>(_entries.size()));
  for (const auto& [key, value] : _entries) {
    w.Bytes(key);
    EncodeValue(w, value);
  }
  // Also covers any count or length that did not fit its 32 bits: a record that could not be read
  // back must never reach the disk.
  if (w.Out().size() > kMaxSaveFileBytes)
    throw SaveFileError(std::string(file),
                        fmt::format("save record for '{}' is larger than {} bytes", file, kMaxSaveFileBytes));
  // Out() returns a reference, so without the move the whole buffer would be copied.
  return std::move(w.Out());
}

// Checks run from the outside in: size, magic, version, key count, then the entries. Nothing is
// read as an entry until the header has matched.
SaveRecord SaveRecord::Decode(std::string_view bytes, std::string_view file) {
  Reader r(bytes, file);
  if (bytes.empty()) r.Fail("the file is empty");
  if (bytes.size() > kMaxSaveFileBytes) r.Fail(fmt::format("the file is larger than {} bytes", kMaxSaveFileBytes));
  if (r.Raw(sizeof kMagic, "header") != std::string_view(kMagic, sizeof kMagic)) r.Fail("not a save file");
  if (uint32_t version = r.U32("header"); version != kVersion) r.Fail(fmt::format("unknown version {}", version));
  uint32_t count = r.Count(kMinEntryBytes, "key count");

  SaveRecord record;
  // Reserve no more than a small record needs: the count is only known to fit the bytes left.
  record._entries.reserve(std::min<std::size_t>(count, 256));
  // Holds views into `bytes`, not into the record, so growth of _entries cannot leave them
  // dangling.
  std::unordered_set<std::string_view> seen;
  for (uint32_t i = 0; i < count; ++i) {
    auto key = r.Bytes("key");
    if (!seen.insert(key).second) r.Fail(fmt::format("duplicate key '{}'", key));
    SaveValue value = DecodeValue(r, key);
    // Appended directly, as `seen` has already ruled out duplicates; SetValue would search all
    // earlier entries for each key. The key is copied because the record may outlive `bytes`.
    record._entries.emplace_back(std::string(key), std::move(value));
  }
  if (r.Left() != 0) r.Fail(fmt::format("{} bytes after the last key", r.Left()));
  return record;
}

}  // namespace engine
