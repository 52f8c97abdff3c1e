#pragma once
#include <any>

namespace _1CodeBase::Data {

// A record that reads and writes its own file.
class ISaveData {
 public:
  virtual ~ISaveData() = default;

  // Reads the file into this record; false when there is no file. A damaged file throws and leaves
  // this record as it was.
  virtual bool Load() = 0;

  // Writes the record's keys, taking the values from the payload; a payload of another type, or
  // none, writes nothing. A failed write throws and keeps the previous file.
  template <class T>
  void Save(const T* payload) {
    SavePayload(payload ? std::any(payload) : std::any());
  }

 protected:
  ISaveData() = default;
  ISaveData(const ISaveData&) = default;
  ISaveData(ISaveData&&) = default;
  ISaveData& operator=(const ISaveData&) = default;
  ISaveData& operator=(ISaveData&&) = default;

  // The payload as a `const T*`, or empty.
  virtual void SavePayload(const std::any& payload) = 0;
};

}  // namespace _1CodeBase::Data
