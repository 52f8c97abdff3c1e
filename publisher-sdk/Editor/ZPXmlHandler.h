#pragma once
// Edits XML files of the project's data folder (the Android manifest and the like) for the SDK's
// build tooling. Elements are found by name under a root and by their attributes' local names and
// values, compared in code: no attribute text ever becomes part of an XPath expression.
#include <libxml/tree.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Stellkit {

enum class ZPAttributeType : int32_t { None = 0, Android = 1, Xmlns = 2, Tools = 3 };

struct ZPXmlAttribute {
  ZPXmlAttribute(std::string name, ZPAttributeType type, std::string value)
      : name(std::move(name)), zpAttributeType(type), value(std::move(value)) {}
  ZPXmlAttribute(std::string name, std::string typeName, std::string value)
      : name(std::move(name)), zpAttributeType(ZPAttributeType::None), zpAttributeTypeName(std::move(typeName)),
        value(std::move(value)) {}

  std::string name;
  ZPAttributeType zpAttributeType = ZPAttributeType::None;
  std::string zpAttributeTypeName;
  std::string value;
};

struct ZPXmlElement {
  // "" for the document's root element, else an XPath starting with '/'.
  std::string rootPath;
  std::string elementName;
  std::vector<ZPXmlAttribute> attributes;
};

class ZPXmlHandler {
 public:
  static inline const char* kAndroidNamespace = "http://schemas.android.com/apk/res/android";
  static inline const char* kToolsNamespace = "http://schemas.android.com/tools";

  using Updates = std::function<void(xmlDocPtr, xmlNodePtr)>;

  // The project's data folder, which every file path is relative to (default: "Assets" under the
  // working directory).
  static void SetDataFolder(std::filesystem::path folder);
  static std::filesystem::path DataFolder();

  // Loads the file (a relative path inside the data folder), applies the updates and saves it
  // through a temporary file and a rename. False, with an error line and the file untouched, for
  // a path outside the folder, a missing or malformed file or a failed save. No network access,
  // no entity substitution.
  static bool UpdateDocument(const std::string& filePath, const Updates& updates);

  // The new element, or null when it already exists or its root is not found.
  static xmlNodePtr CreateElement(xmlDocPtr document, xmlNodePtr documentRoot, const ZPXmlElement& element, bool insertBefore);
  static void UpdateElement(xmlDocPtr document, xmlNodePtr documentRoot, const ZPXmlElement& element,
                            const std::vector<ZPXmlAttribute>& newAttributes, bool createIfNotFound, bool insertBefore);
  static void DeleteNode(xmlNodePtr documentRoot, const ZPXmlElement& element);
  // The first child of the element's root with its name and all its attributes (any namespace,
  // by local name); without attributes, the first child of that name.
  static xmlNodePtr GetExistingNode(xmlNodePtr documentRoot, const ZPXmlElement& element);
  static xmlNodePtr GetElementRoot(xmlNodePtr documentRoot, const ZPXmlElement& element);
  static void SetAttributes(xmlNodePtr element, const std::vector<ZPXmlAttribute>& attributes);
  static void SetAttribute(xmlNodePtr element, const ZPXmlAttribute& attribute);
};

}  // namespace Stellkit
