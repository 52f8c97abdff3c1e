/*
 * Edits an Android manifest in a temporary folder through ZPXmlHandler and compares the saved
 * text. Update opens the file, hands the document and its root to a callback that creates, changes
 * or deletes elements, and the result is read back from disk. Bad paths and XML that does not
 * parse return false with an error in the log, before any callback runs. The handler's data folder
 * and the log sinks are shared by the whole process, so the fixture sets them up and puts them
 * back around each test.
 */
#include "engine/log/Log.h"
#include "engine/storage/TemporaryDataDirectory.h"
#include "publisher-sdk/Editor/ZPXmlHandler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace sdktest {
namespace {

using Stellkit::ZPAttributeType;
using Stellkit::ZPXmlAttribute;
using Stellkit::ZPXmlElement;
using Stellkit::ZPXmlHandler;

// The tests depend on this shape: one permission directly under the root, a meta-data element only
// inside application, and no tools namespace declared.
constexpr const char* kManifest = R"(<?xml version="1.0" encoding="utf-8"?>
<manifest xmlns:android="http://schemas.android.com/apk/res/android" package="game.test">
  <uses-permission android:name="android.permission.INTERNET"/>
  <application android:label="Game">
    <activity android:name="Main"/>
    <meta-data android:name="nested" android:value="1"/>
  </application>
</manifest>
)";

class XmlHandlerTest : public ::testing::Test {
 protected:
  XmlHandlerTest() {
    // Keeps log lines off stderr, so the test that captures stderr sees only what other code, such
    // as the parser, prints there.
    engine::Log::SetStderrEnabled(false);
    engine::Log::AddSink(log);
    // A setting of the handler itself, not of this fixture, which is why the destructor sets a
    // folder again before the temporary one goes away.
    ZPXmlHandler::SetDataFolder(dir.Path() / "Assets");
    std::filesystem::create_directories(dir.Path() / "Assets" / "Plugins");
    Write(kManifest);
  }
  ~XmlHandlerTest() override {
    ZPXmlHandler::SetDataFolder(std::filesystem::current_path() / "Assets");
    engine::Log::RemoveSink(log);
  }
  std::filesystem::path File() const { return dir.Path() / "Assets" / "Plugins" / "AndroidManifest.xml"; }
  // The stream is a temporary, so it is flushed and closed at the end of the statement and the
  // handler then reads the complete text. Earlier content is replaced.
  void Write(const std::string& text) const { std::ofstream(File()) << text; }
  std::string Read() const {
    std::stringstream s;
    s << std::ifstream(File()).rdbuf();
    return s.str();
  }
  // The path is relative to the data folder and names the same file that File() returns.
  bool Update(const ZPXmlHandler::Updates& updates) { return ZPXmlHandler::UpdateDocument("Plugins/AndroidManifest.xml", updates); }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    // Continues one character after each match, so overlapping matches count too: "aa" is found
    // twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  engine::TemporaryDataDirectory dir{"stellkit-xml"};
  std::shared_ptr<engine::MemorySink> log = std::make_shared<engine::MemorySink>();
};

ZPXmlElement Permission(const std::string& name) {
  // An empty root path places the element directly under the document's root.
  return {"", "uses-permission", {ZPXmlAttribute("name", ZPAttributeType::Android, name)}};
}

TEST_F(XmlHandlerTest, CreatingAnExistingElementChangesNothingAndANewOneGoesBesideItsSiblings) {
  ASSERT_TRUE(Update([](xmlDocPtr doc, xmlNodePtr root) {
    // Null means that a matching element was already there and nothing was added.
    EXPECT_EQ(ZPXmlHandler::CreateElement(doc, root, Permission("android.permission.INTERNET"), false), nullptr);
    EXPECT_NE(ZPXmlHandler::CreateElement(doc, root, Permission("android.permission.VIBRATE"), false), nullptr);
    // The last argument chooses the side: true puts the new element before its siblings, false
    // after them. The order becomes WAKE_LOCK, INTERNET, VIBRATE, all ahead of application.
    EXPECT_NE(ZPXmlHandler::CreateElement(doc, root, Permission("android.permission.WAKE_LOCK"), true), nullptr);
  }));
  std::string text = Read();
  auto wake = text.find("WAKE_LOCK"), internet = text.find("INTERNET"), vibrate = text.find("VIBRATE");
  EXPECT_LT(wake, internet);
  EXPECT_LT(internet, vibrate);
  EXPECT_LT(vibrate, text.find("<application"));
  EXPECT_EQ(Count(text, "INTERNET"), 1);
  EXPECT_NE(text.find(R"(<uses-permission android:name="android.permission.VIBRATE"/>)"), std::string::npos);
}

TEST_F(XmlHandlerTest, AttributeTextsWithQuotesAreMatchedLiterallyNeverAsAnExpression) {
  // Holds both kinds of quotes. An XPath 1.0 literal has no escapes, so such a text cannot be
  // written as one quoted string in an expression.
  const std::string tricky = R"(a'b"c' or '1'='1)";
  ASSERT_TRUE(Update([&](xmlDocPtr doc, xmlNodePtr root) {
    ZPXmlElement e{"", "meta-data", {ZPXmlAttribute("name", ZPAttributeType::Android, tricky)}};
    EXPECT_NE(ZPXmlHandler::CreateElement(doc, root, e, false), nullptr);
    // The second call has to find the element the first one just made, which it can only do if the
    // quotes are compared as plain characters.
    EXPECT_EQ(ZPXmlHandler::CreateElement(doc, root, e, false), nullptr);
    EXPECT_NE(ZPXmlHandler::GetExistingNode(root, e), nullptr);
    // An injected "or" would match every element of the name.
    ZPXmlElement other{"", "meta-data", {ZPXmlAttribute("name", ZPAttributeType::Android, "x' or '1'='1")}};
    EXPECT_EQ(ZPXmlHandler::GetExistingNode(root, other), nullptr);
  }));
  // Inside a double-quoted attribute the double quote is saved as an entity, while the single
  // quotes stay as they are.
  EXPECT_NE(Read().find("a'b&quot;c' or '1'='1"), std::string::npos);
}

TEST_F(XmlHandlerTest, UpdatesDeletesAndNamespaces) {
  ASSERT_TRUE(Update([](xmlDocPtr doc, xmlNodePtr root) {
    // Here the root path names the parent, so only an activity inside application is considered.
    ZPXmlElement activity{"/manifest/application", "activity", {ZPXmlAttribute("name", ZPAttributeType::Android, "Main")}};
    // Matched by the old attributes, given the new ones.
    ZPXmlHandler::UpdateElement(doc, root, activity,
                                {ZPXmlAttribute("exported", ZPAttributeType::Android, "true"),
                                 ZPXmlAttribute("replace", ZPAttributeType::Tools, "android:exported")},
                                false, false);
    // No element has this name. The update must then do nothing, neither adding an element nor
    // changing the activity that does exist.
    ZPXmlElement gone{"/manifest/application", "activity", {ZPXmlAttribute("name", ZPAttributeType::Android, "Gone")}};
    ZPXmlHandler::UpdateElement(doc, root, gone, {ZPXmlAttribute("exported", ZPAttributeType::Android, "x")}, false, false);
    ZPXmlHandler::DeleteNode(root, Permission("android.permission.INTERNET"));
  }));
  std::string text = Read();
  // The source text does not declare this namespace, so the handler has to add the declaration
  // when the first tools attribute is written.
  EXPECT_NE(text.find(R"(xmlns:tools="http://schemas.android.com/tools")"), std::string::npos);
  // The attribute used for matching is kept, and the new ones follow it in the order given.
  EXPECT_NE(text.find(R"(<activity android:name="Main" android:exported="true" tools:replace="android:exported"/>)"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("Gone"), std::string::npos);
  EXPECT_EQ(text.find("INTERNET"), std::string::npos);
}

TEST_F(XmlHandlerTest, AnElementWithoutAttributesIsFoundSoNoDuplicateIsAdded) {
  // The second run works on the file the first one saved, so it shows that both elements are
  // recognised after a round trip and not only in memory.
  for (int run = 0; run < 2; ++run)
    ASSERT_TRUE(Update([](xmlDocPtr doc, xmlNodePtr root) {
      // With no attributes to compare, the element name alone decides whether it exists.
      ZPXmlHandler::CreateElement(doc, root, {"", "queries", {}}, false);
      // The nested meta-data is not the root's child: the new one goes to the root's end.
      ZPXmlHandler::CreateElement(doc, root, {"", "meta-data", {ZPXmlAttribute("name", ZPAttributeType::Android, "top")}}, false);
    }));
  std::string text = Read();
  EXPECT_EQ(Count(text, "<queries/>"), 1);
  EXPECT_EQ(Count(text, "\"top\""), 1);
  // The root has no meta-data child of its own to go beside, so the new element is placed after
  // application, not next to the nested one.
  EXPECT_GT(text.find("\"top\""), text.find("</application>"));
}

TEST_F(XmlHandlerTest, BadInputIsLoggedAndLeavesTheFileAlone) {
  // An absolute path, two ways out of the data folder and a missing file are among the cases.
  // "Plugins/../../outside.xml" starts in a valid folder, but its two steps up end one level above
  // Assets.
  for (const char* path : {"/etc/hosts", "../outside.xml", "Plugins/../../outside.xml", "", "Plugins/missing.xml"}) {
    SCOPED_TRACE(path);
    log->Clear();
    bool called = false;
    EXPECT_FALSE(ZPXmlHandler::UpdateDocument(path, [&](xmlDocPtr, xmlNodePtr) { called = true; }));
    // The callback must not run when there is no document to hand it.
    EXPECT_FALSE(called);
    EXPECT_FALSE(log->Texts(engine::LogLevel::Error).empty());
  }
  Write("<manifest><application></manifest>");
  log->Clear();
  // An empty callback is accepted and changes nothing, so Update({}) simply tests whether the file
  // can be read; here the mismatched tags make it fail.
  EXPECT_FALSE(Update({}));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "is not well-formed XML (line 1"));
  EXPECT_EQ(Read(), "<manifest><application></manifest>");

  // Puts a readable manifest back, so the failures that follow come from the root paths and not
  // from the file.
  Write(kManifest);
  ASSERT_TRUE(Update([](xmlDocPtr doc, xmlNodePtr root) {
    // A root path without a leading slash, one that is not valid XPath and one that matches
    // nothing all give null. The update as a whole still succeeds, since a failed lookup does not
    // abort it.
    EXPECT_EQ(ZPXmlHandler::GetElementRoot(root, {"manifest", "x", {}}), nullptr);
    EXPECT_EQ(ZPXmlHandler::CreateElement(doc, root, {"manifest", "x", {}}, false), nullptr);
    EXPECT_EQ(ZPXmlHandler::GetElementRoot(root, {"/manifest[", "x", {}}), nullptr);
    EXPECT_EQ(ZPXmlHandler::GetElementRoot(root, {"/nothing", "x", {}}), nullptr);
  }));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Root Path must start with a'/'"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "is not an XPath expression"));
}

TEST_F(XmlHandlerTest, EntitiesStayReferencesAndNothingIsFetched) {
  // The file really exists where the entity points, so the missing text below shows that it was
  // not loaded, not that there was nothing to load.
  std::ofstream(dir.Path() / "secret.txt") << "TOP-SECRET";
  Write("<!DOCTYPE manifest [<!ENTITY leak SYSTEM \"file://" + (dir.Path() / "secret.txt").string() +
        "\">]>\n<manifest><application android:label=\"&amp;\">&leak;</application></manifest>\n");
  ASSERT_TRUE(Update({}));
  std::string text = Read();
  EXPECT_EQ(text.find("TOP-SECRET"), std::string::npos);
  // The reference is written back unexpanded, so the saved document keeps its meaning.
  EXPECT_NE(text.find("&leak;"), std::string::npos);
}

// Files that use the prefixes loosely: an undeclared "android:" attribute is replaced, not doubled,
// and a "tools" prefix bound elsewhere leaves the tools attribute in its own namespace.
TEST_F(XmlHandlerTest, LooselyPrefixedFilesStayXmlAndKeepEachAttributeInItsNamespace) {
  // Sets up both cases at once: "android:" has no declaration here, and "tools" is already bound
  // to another address.
  Write(R"(<manifest xmlns:tools="http://example.test/other"><application android:label="Old"/></manifest>)");
  ASSERT_TRUE(Update([](xmlDocPtr doc, xmlNodePtr root) {
    ZPXmlHandler::UpdateElement(doc, root, {"/manifest", "application", {}},
                                {ZPXmlAttribute("label", ZPAttributeType::Android, "Game"),
                                 ZPXmlAttribute("replace", ZPAttributeType::Tools, "android:label")},
                                false, false);
  }));
  const std::string text = Read();
  // The old label is replaced even though its prefix belongs to no namespace. Adding a second one
  // would leave two attributes of the same name, which is not well-formed XML.
  EXPECT_EQ(Count(text, "android:label="), 1) << text;
  EXPECT_NE(text.find(R"(android:label="Game")"), std::string::npos) << text;
  // The prefix "tools" is taken, so the namespace is declared under a numbered one and the
  // existing binding stays as it was.
  EXPECT_NE(text.find(R"(xmlns:tools1="http://schemas.android.com/tools")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"(tools1:replace="android:label")"), std::string::npos) << text;
  // What it wrote it reads again.
  EXPECT_TRUE(Update({}));
}

// Bytes the parser cannot even decode (they read as 32-bit characters): refused with an error line,
// the file untouched and nothing printed on stderr.
TEST_F(XmlHandlerTest, UndecodableBytesAreRefusedQuietly) {
  // The explicit length keeps the zero bytes; built from the pointer alone, the string would end
  // after its first character.
  const std::string bytes("<\0\0\0\x0e\nl\n\x0b\n\n\n\0_", 14);
  std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(Update({}));
  // The handler's own report goes to the log, so anything captured here would be the parser's
  // output.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "is not well-formed XML"));
  EXPECT_EQ(Read(), bytes);
}

// The android namespace as the default one, or bound to a prefix that is no name: an android
// attribute still goes out under a prefix of its own, and the file reads again.
TEST_F(XmlHandlerTest, AnAndroidAttributeAlwaysCarriesAPrefixThatParses) {
  // Shared by both rounds. The empty root path finds application directly under the manifest.
  const auto label = [](xmlDocPtr doc, xmlNodePtr root) {
    ZPXmlHandler::UpdateElement(doc, root, {"", "application", {}},
                                {ZPXmlAttribute("label", ZPAttributeType::Android, "Game")}, false, false);
  };
  // A default namespace does not apply to attributes, so an unprefixed label would belong to no
  // namespace. In the second case the prefix contains a colon, which a namespace prefix may not.
  // Neither binding can be reused, so the handler has to declare "android" itself.
  for (const std::string prefix : {"xmlns", "xmlns:a:b"}) {
    SCOPED_TRACE(prefix);
    Write("<manifest " + prefix + "=\"http://schemas.android.com/apk/res/android\"><application/></manifest>");
    ASSERT_TRUE(Update(label));
    const std::string text = Read();
    EXPECT_NE(text.find(R"(<application android:label="Game"/>)"), std::string::npos) << text;
    // Reading the file once more shows that the saved text is still well-formed.
    EXPECT_TRUE(Update({}));
  }
}

}  // namespace
}  // namespace sdktest
