/*
 * Edits an XML file in one pass: UpdateDocument resolves the path, reads and parses the file,
 * hands the tree to the caller's callback, then serializes the tree and replaces the file. The
 * element functions are meant for use on that tree and share one lookup: GetElementRoot picks the
 * parent, GetExistingNode the child, and creating, updating and deleting build on the two.
 * Attribute writes go through SetAttribute, which chooses the namespace handling by type. The
 * nodes belong to the document, which is freed when UpdateDocument returns, so node pointers must
 * not be kept past the callback.
 */
#include "publisher-sdk/Editor/ZPXmlHandler.h"

#include "engine/log/Log.h"
#include "engine/storage/AtomicWrite.h"

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>

#include <memory>
#include <optional>
#include <string>

namespace Stellkit {
namespace {

namespace fs = std::filesystem;

// 16 * 1,048,576 = 16,777,216 bytes, which also keeps the size within the int that the parser call
// takes.
constexpr std::size_t kMaxFileBytes = 16u << 20;

// Empty until SetDataFolder is called; until then DataFolder works out the default on each call,
// so it follows a change of working directory.
std::optional<fs::path> g_dataFolder;

// For strings and arrays that libxml2 allocates; documents, contexts and nodes need their own free
// functions.
struct XmlFree {
  void operator()(void* p) const { xmlFree(p); }
};

// The pointer borrows the string's buffer, so the string must outlive the call it is passed to.
const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }
std::string S(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

void Fail(const std::string& what) { engine::Log::Error("[Stellkit][XML] " + what); }

// libxml2 reports some failures (an input it cannot decode) through its generic handler, which
// prints to stderr whatever the parser options say; the failure itself comes back to the caller.
class QuietGenericErrors {
 public:
  QuietGenericErrors() : _handler(xmlGenericError), _context(xmlGenericErrorContext) {
    // A null handler would bring back libxml2's default one, which prints, so an empty function is
    // installed instead.
    xmlSetGenericErrorFunc(nullptr, Ignore);
  }
  ~QuietGenericErrors() { xmlSetGenericErrorFunc(_context, _handler); }
  // A copy would restore the saved handler a second time, possibly while the silence is still
  // wanted.
  QuietGenericErrors(const QuietGenericErrors&) = delete;
  QuietGenericErrors& operator=(const QuietGenericErrors&) = delete;

 private:
  static void Ignore(void*, const char*, ...) {}
  xmlGenericErrorFunc _handler;
  void* _context;
};

// Gives the name as the file spells it. With a declared prefix, node->name holds just the local
// part; with an undeclared one the parser leaves "a:b" whole in it, and both cases come out as
// "a:b".
std::string QualifiedName(xmlNodePtr node) {
  std::string name = S(node->name);
  if (node->ns && node->ns->prefix) return S(node->ns->prefix) + ":" + name;
  return name;
}

bool HasAttribute(xmlNodePtr node, const ZPXmlAttribute& attribute) {
  for (xmlAttrPtr a = node->properties; a; a = a->next) {
    // The search goes on after a wrong value, since one local name can occur in several
    // namespaces: with android:name="a" and tools:name="b", asking for name "b" matches the
    // second.
    if (S(a->name) != attribute.name) continue;
    std::unique_ptr<xmlChar, XmlFree> value(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a)));
    if (S(value.get()) == attribute.value) return true;
  }
  return false;
}

// Lists direct children in document order, so front() and back() are the first and last sibling. A
// null root gives an empty list, which lets GetExistingNode pass on a failed root lookup
// unchecked.
std::vector<xmlNodePtr> ChildrenNamed(xmlNodePtr root, const std::string& name) {
  std::vector<xmlNodePtr> out;
  for (xmlNodePtr c = root ? root->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && QualifiedName(c) == name) out.push_back(c);
  return out;
}

// A declaration of the href in scope at the node that an attribute can be written with: a prefix
// (the default namespace does not reach attributes) that is a name (the parser lets others through
// with a namespace error, and they would not parse again).
xmlNsPtr UsableNamespace(xmlNodePtr element, const char* href) {
  // The array is ours to free, but the declarations it points to belong to the tree.
  std::unique_ptr<xmlNsPtr, XmlFree> list(xmlGetNsList(element->doc, element));
  for (xmlNsPtr* ns = list.get(); ns && *ns; ++ns)
    if ((*ns)->prefix && S((*ns)->href) == href && xmlValidateNCName((*ns)->prefix, 0) == 0 &&
        xmlSearchNs(element->doc, element, (*ns)->prefix) == *ns)
      return *ns;
  return nullptr;
}

// The namespace of the href in scope at the node, declared on the document element when missing,
// under the prefix or, when the file binds that prefix to something else, the first free "prefixN".
xmlNsPtr NamespaceFor(xmlNodePtr element, const char* href, const char* prefix) {
  const xmlChar* h = reinterpret_cast<const xmlChar*>(href);
  if (xmlNsPtr ns = UsableNamespace(element, href)) return ns;
  xmlNodePtr top = element->doc ? xmlDocGetRootElement(element->doc) : nullptr;
  // Tries "tools", then "tools1", "tools2" and so on. The search starts at the element, not the
  // document element, because a binding anywhere between the two would hide a declaration made at
  // the top.
  for (int n = 0;; ++n) {
    const std::string candidate = n == 0 ? std::string(prefix) : prefix + std::to_string(n);
    if (xmlSearchNs(element->doc, element, X(candidate))) continue;
    return xmlNewNs(top ? top : element, h, X(candidate));
  }
}

// Sets the attribute in the namespace. A file that used the prefix without declaring it holds the
// attribute under its literal "prefix:name", which this one replaces: written beside it, the file
// would carry the same attribute twice and no longer be XML.
void SetNamespacedAttribute(xmlNodePtr element, xmlNsPtr ns, const ZPXmlAttribute& attribute) {
  if (ns && ns->prefix) {
    const std::string literal = S(ns->prefix) + ":" + attribute.name;
    for (xmlAttrPtr a = element->properties; a; a = a->next)
      if (!a->ns && S(a->name) == literal) {
        // This frees the attribute, so the loop must stop before it reads a->next.
        xmlRemoveProp(a);
        break;
      }
  }
  // Overwrites an attribute with the same local name and namespace, or else adds one. The value is
  // plain text: characters such as "&" are escaped on saving.
  xmlSetNsProp(element, ns, X(attribute.name), X(attribute.value));
}

// A relative path that stays inside the folder, symbolic links followed.
std::optional<fs::path> InsideDataFolder(const std::string& filePath) {
  fs::path relative(filePath);
  // On Windows "C:x" and "\x" are not absolute, yet appending either to the folder would drop part
  // or all of it, hence the separate root checks.
  if (filePath.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) return std::nullopt;
  // Normalizing first lets "a/../b.xml" pass as "b.xml", while "a/../../b.xml" becomes "../b.xml"
  // and is refused.
  for (auto& part : relative.lexically_normal())
    if (part == "..") return std::nullopt;
  std::error_code ec;
  // The weak form accepts a path whose last parts do not exist, so a missing file is reported by
  // the read step and not as a bad path.
  fs::path folder = fs::weakly_canonical(ZPXmlHandler::DataFolder(), ec);
  if (ec) return std::nullopt;
  fs::path full = fs::weakly_canonical(folder / relative, ec);
  if (ec) return std::nullopt;
  // Checked again now that links are resolved: with the folder /p/Assets, a link to /etc turns
  // "link/f" into /etc/f, whose relative form "../../etc/f" is refused.
  auto rel = full.lexically_relative(folder);
  if (rel.empty() || *rel.begin() == "..") return std::nullopt;
  return full;
}

}  // namespace

void ZPXmlHandler::SetDataFolder(fs::path folder) { g_dataFolder = std::move(folder); }

fs::path ZPXmlHandler::DataFolder() { return g_dataFolder ? *g_dataFolder : fs::current_path() / "Assets"; }

bool ZPXmlHandler::UpdateDocument(const std::string& filePath, const Updates& updates) {
  auto path = InsideDataFolder(filePath);
  if (!path) {
    Fail("\"" + filePath + "\" is not a relative path inside the project's data folder: nothing changed");
    return false;
  }
  std::optional<std::string> bytes;
  bool tooLarge = false;
  try {
    bytes = engine::ReadWholeFile(*path, kMaxFileBytes, tooLarge, filePath);
  } catch (const std::exception& e) {
    Fail(std::string(e.what()) + ": nothing changed");
    return false;
  }
  if (!bytes || tooLarge) {
    // The flag is looked at first, so an oversized file is not reported as missing.
    Fail("\"" + filePath + "\" " + (tooLarge ? "is too large" : "does not exist") + ": nothing changed");
    return false;
  }
  // Kept apart from the document because the line and message of a failed parse are read from this
  // context afterwards.
  std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> ctxt(xmlNewParserCtxt(), xmlFreeParserCtxt);
  if (!ctxt) {
    Fail("no XML parser: nothing changed");
    return false;
  }
  // No network, no DTD loading, entities left as references; errors come back here, not on stderr.
  const QuietGenericErrors quiet;
  // Blank text nodes are kept, which preserves the file's layout, and recovery is off, so
  // malformed input yields no document instead of a partial one.
  int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      xmlCtxtReadMemory(ctxt.get(), bytes->data(), static_cast<int>(bytes->size()), nullptr, nullptr, options), xmlFreeDoc);
  xmlNodePtr root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
  if (!doc || !root) {
    xmlErrorPtr error = xmlCtxtGetLastError(ctxt.get());
    std::string message = error && error->message ? error->message : "no root element";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    Fail("\"" + filePath + "\" is not well-formed XML (line " + std::to_string(error ? error->line : 0) + ": " + message +
         "): nothing changed");
    return false;
  }
  // If the callback throws, the smart pointers release everything and nothing has been written. An
  // empty callback still leads to a save, which rewrites the file as UTF-8.
  if (updates) updates(doc.get(), root);
  xmlChar* out = nullptr;
  int size = 0;
  xmlDocDumpMemoryEnc(doc.get(), &out, &size, "utf-8");
  std::unique_ptr<xmlChar, XmlFree> owned(out);
  if (!out) {
    Fail("\"" + filePath + "\" could not be written out: nothing changed");
    return false;
  }
  try {
    engine::AtomicWriteFile(*path, std::string_view(reinterpret_cast<const char*>(out), static_cast<std::size_t>(size)), filePath);
  } catch (const std::exception& e) {
    Fail(std::string(e.what()) + ": nothing changed");
    return false;
  }
  return true;
}

xmlNodePtr ZPXmlHandler::GetElementRoot(xmlNodePtr documentRoot, const ZPXmlElement& element) {
  if (!documentRoot) return nullptr;
  if (element.rootPath.empty()) return documentRoot;
  // A relative path such as "application" is refused here, before any XPath evaluation.
  if (element.rootPath[0] != '/') {
    engine::Log::Error("Root Path must start with a'/'");
    return nullptr;
  }
  // No prefixes are registered on this context, so a step such as "a:b" has no namespace to
  // resolve to.
  std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> ctx(xmlXPathNewContext(documentRoot->doc), xmlXPathFreeContext);
  if (!ctx) return nullptr;
  // Tell bad expressions back through the log line below, not on stderr.
  ctx->error = [](void*, xmlErrorPtr) {};
  std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> result(xmlXPathNodeEval(documentRoot, X(element.rootPath), ctx.get()),
                                                                        xmlXPathFreeObject);
  if (!result) {
    Fail("the root path \"" + element.rootPath + "\" is not an XPath expression");
    return nullptr;
  }
  // A valid expression may yield something other than nodes: "/a = 1" is a boolean and gives null
  // without a log line.
  if (result->type != XPATH_NODESET || !result->nodesetval) return nullptr;
  // Attribute and text nodes are passed over, so "/a/@b" gives null. The node returned belongs to
  // the document and outlives the XPath result.
  for (int i = 0; i < result->nodesetval->nodeNr; ++i)
    if (xmlNodePtr n = result->nodesetval->nodeTab[i]; n->type == XML_ELEMENT_NODE) return n;
  return nullptr;
}

xmlNodePtr ZPXmlHandler::GetExistingNode(xmlNodePtr documentRoot, const ZPXmlElement& element) {
  xmlNodePtr root = GetElementRoot(documentRoot, element);
  for (xmlNodePtr child : ChildrenNamed(root, element.elementName)) {
    bool all = true;
    for (auto& attribute : element.attributes)
      if (!HasAttribute(child, attribute)) {
        all = false;
        break;
      }
    if (all) return child;
  }
  return nullptr;
}

xmlNodePtr ZPXmlHandler::CreateElement(xmlDocPtr document, xmlNodePtr documentRoot, const ZPXmlElement& element, bool insertBefore) {
  // Existence depends on the attribute values too: when a child has name "A", asking for the same
  // element with name "B" adds a second one beside it.
  if (GetExistingNode(documentRoot, element)) return nullptr;
  xmlNodePtr root = GetElementRoot(documentRoot, element);
  if (!root || element.elementName.empty()) return nullptr;
  // Only the root's own children: a sibling deeper down is not where the new element belongs.
  auto siblings = ChildrenNamed(root, element.elementName);
  xmlNodePtr node = xmlNewDocNode(document, nullptr, X(element.elementName), nullptr);
  if (!node) return nullptr;
  // With siblings s1 and s2, inserting before gives new, s1, s2 and inserting after gives s1, s2,
  // new. Without siblings the element goes last under the root.
  if (siblings.empty()) xmlAddChild(root, node);
  else if (insertBefore) xmlAddPrevSibling(siblings.front(), node);
  else xmlAddNextSibling(siblings.back(), node);
  // Must follow the linking: the namespace search climbs through the parents, and on a loose node
  // it would miss the declarations on the document element.
  SetAttributes(node, element.attributes);
  return node;
}

void ZPXmlHandler::UpdateElement(xmlDocPtr document, xmlNodePtr documentRoot, const ZPXmlElement& element,
                                 const std::vector<ZPXmlAttribute>& newAttributes, bool createIfNotFound, bool insertBefore) {
  if (xmlNodePtr found = GetExistingNode(documentRoot, element)) {
    SetAttributes(found, newAttributes);
    return;
  }
  if (!createIfNotFound) return;
  ZPXmlElement created = element;
  // The new attributes replace the ones searched for. Searching for name "a" with only exported
  // "true" as new creates an element without a name, so include the identifying attributes if
  // later calls must find it.
  created.attributes = newAttributes;
  CreateElement(document, documentRoot, created, insertBefore);
}

void ZPXmlHandler::DeleteNode(xmlNodePtr documentRoot, const ZPXmlElement& element) {
  xmlNodePtr found = GetExistingNode(documentRoot, element);
  if (!found || !found->parent) return;
  // Freeing does not detach the node, so without the unlink its parent and siblings would point to
  // freed memory.
  xmlUnlinkNode(found);
  xmlFreeNode(found);
}

void ZPXmlHandler::SetAttributes(xmlNodePtr element, const std::vector<ZPXmlAttribute>& attributes) {
  // Order matters: a namespace declared by an Xmlns entry is in scope for the entries after it.
  for (auto& attribute : attributes) SetAttribute(element, attribute);
}

void ZPXmlHandler::SetAttribute(xmlNodePtr element, const ZPXmlAttribute& attribute) {
  if (!element || attribute.name.empty()) return;
  switch (attribute.zpAttributeType) {
    case ZPAttributeType::Tools:
      SetNamespacedAttribute(element, NamespaceFor(element, kToolsNamespace, "tools"), attribute);
      break;
    case ZPAttributeType::Android:
      SetNamespacedAttribute(element, NamespaceFor(element, kAndroidNamespace, "android"), attribute);
      break;
    // Here the name is the prefix and the value the URI. Elements and attributes point to the
    // shared declaration, so changing its href in place moves all that use it to the new
    // namespace.
    case ZPAttributeType::Xmlns: {
      for (xmlNsPtr ns = element->nsDef; ns; ns = ns->next)
        if (S(ns->prefix) == attribute.name) {
          xmlFree(const_cast<xmlChar*>(ns->href));
          ns->href = xmlStrdup(X(attribute.value));
          return;
        }
      xmlNewNs(element, X(attribute.value), X(attribute.name));
      break;
    }
    case ZPAttributeType::None:
      // A name such as "tools:x" is put in that prefix's namespace when the prefix is in scope;
      // otherwise it is stored whole.
      xmlSetProp(element, X(attribute.name), X(attribute.value));
      break;
  }
}

}  // namespace Stellkit
