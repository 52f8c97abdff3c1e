// A project XML file of any bytes, edited by the SDK's XML utility as its build tooling edits the
// manifest: create, update and delete elements, under the root and under a path.
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "publisher-sdk/Editor/ZPXmlHandler.h"

namespace {

using Stellkit::ZPAttributeType;
using Stellkit::ZPXmlAttribute;
using Stellkit::ZPXmlElement;
using Stellkit::ZPXmlHandler;

constexpr const char* kFile = "Plugins/AndroidManifest.xml";

// Runs twice for an accepted input, first on the fuzzed document and then on the utility's own
// output, so the edits must also cope with elements they made themselves.
void Edit(xmlDocPtr doc, xmlNodePtr root) {
  const ZPXmlElement permission{"", "uses-permission", {ZPXmlAttribute("name", ZPAttributeType::Android, "VIBRATE")}};
  // An attribute the utility writes is in its namespace, whatever the file declared.
  if (xmlNodePtr made = ZPXmlHandler::CreateElement(doc, root, permission, false)) {
    // The lookup goes by namespace address, not by prefix: if the file bound the android prefix to
    // another address and the utility merely reused it, this would give null. The returned string
    // is a copy that the caller has to free, hence the comparison before xmlFree.
    xmlChar* name = xmlGetNsProp(made, reinterpret_cast<const xmlChar*>("name"),
                                 reinterpret_cast<const xmlChar*>(ZPXmlHandler::kAndroidNamespace));
    const bool inNamespace = name && std::string(reinterpret_cast<const char*>(name)) == "VIBRATE";
    xmlFree(name);
    if (!inNamespace)
      fuzz::Fail("a new element's android attribute is not in the android namespace");
  }
  ZPXmlHandler::CreateElement(doc, root, {"", "queries", {}}, true);
  const ZPXmlElement activity{"/manifest/application", "activity",
                              {ZPXmlAttribute("name", ZPAttributeType::Android, "Main")}};
  // The last value holds both kinds of quote, so it cannot stand raw between either kind; the
  // writer has to escape it for the second pass to parse.
  ZPXmlHandler::UpdateElement(doc, root, activity,
                              {ZPXmlAttribute("exported", ZPAttributeType::Android, "true"),
                               ZPXmlAttribute("replace", ZPAttributeType::Tools, "android:exported"),
                               ZPXmlAttribute("extra", "custom", "a'b\"c")},
                              true, false);
  ZPXmlHandler::UpdateElement(doc, root, {"/manifest", "application", {}},
                              {ZPXmlAttribute("label", ZPAttributeType::Android, "Game")}, false, true);
  ZPXmlHandler::DeleteNode(root, {"", "uses-permission", {ZPXmlAttribute("name", ZPAttributeType::Android, "INTERNET")}});
  ZPXmlHandler::DeleteNode(root, {"/manifest/application", "meta-data", {}});
  (void)ZPXmlHandler::GetExistingNode(root, activity);
}

// Binary mode keeps the bytes exact for the comparison with the input. A file that cannot be
// opened gives an empty string, as an empty file does.
std::string Read(const std::filesystem::path& path) {
  std::stringstream s;
  s << std::ifstream(path, std::ios::binary).rdbuf();
  return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Set up once per process. The handler is given names relative to this folder, so the file
  // written below and the one UpdateDocument opens are the same.
  static const std::filesystem::path folder = [] {
    auto f = fuzz::DataDirectory() / "Assets";
    ZPXmlHandler::SetDataFolder(f);
    return f;
  }();
  const std::filesystem::path file = folder / kFile;
  const std::string_view bytes = fuzz::AsText(data, size);
  fuzz::WriteFile(file, bytes);
  // A refusal is a valid outcome for malformed input, but it must leave the file byte for byte as
  // it was.
  if (!ZPXmlHandler::UpdateDocument(kFile, Edit)) {
    if (Read(file) != bytes) fuzz::Fail("a refused document was changed");
    return 0;
  }
  // What the utility wrote it reads again.
  if (!ZPXmlHandler::UpdateDocument(kFile, Edit)) fuzz::Fail("the utility cannot read back what it wrote");
  return 0;
}
