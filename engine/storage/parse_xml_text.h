#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace qm {

// An XML document shared by every storage on it. `generation` counts the changes to its
// child lists, so that a storage's cached list of children is never used after one.
struct XmlDocument {
  pugi::xml_document doc;
  std::uint64_t generation = 0;
};
using XmlDocumentPtr = std::shared_ptr<XmlDocument>;

class XmlParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses UTF-8 `text` into `doc` when it is one well-formed document: at most one element at
// the top, and beside it nothing but a declaration, a document type, comments, processing
// instructions and white space. Otherwise answers why it is not one ("<a/><b/>", "<a/>junk"
// and "junk<a/>" are not).
std::optional<std::string> ParseWholeDocument(pugi::xml_document& doc, std::string_view text,
                                              unsigned options);

// Parses a document's text. When its first "<?...?>" is an xml declaration whose encoding is
// not "utf-8", the text is in that code page (Windows-1252 when the name is unknown);
// otherwise it is UTF-8. A text without any element (empty, blanks, comments) gives a
// document without a root; a text that is not one well-formed document raises XmlParseError.
XmlDocumentPtr ParseXmlText(std::string_view text);

// The file's whole text through the virtual file system, parsed; nil when the file cannot be
// opened. Raises XmlParseError like ParseXmlText.
XmlDocumentPtr LoadXmlFile(const std::string& path);

}  // namespace qm
