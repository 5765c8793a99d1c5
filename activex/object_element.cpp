/*
 * Turns the text of a web page into the control's class id, size and parameters, and writes such
 * an element back. ReadControlObject jumps from one '<' to the next and lets ReadTag split each
 * tag into a name and decoded attributes, while a depth count tells the outer object from nested
 * ones. The first outer object with the control's class id wins; otherwise the result explains
 * what was found. WriteObjectElement escapes what ReadTag decodes, so names and values survive the
 * round trip.
 */
#include "activex/object_element.h"

#include <cctype>
#include <charconv>

#include "activex/type_library.h"
#include "activex/wide_text.h"

namespace automation {

namespace {

struct Tag {
  std::string Name;  // lower case; "/object" for an end tag
  std::vector<std::pair<std::string, std::string>> Attributes;  // names in lower case

  // The first of several attributes with the same name wins. The pointer leads into this Tag and
  // is good only as long as the Tag lives.
  const std::string* Attribute(std::string_view name) const {
    for (const auto& [key, value] : Attributes)
      if (key == name) return &value;
    return nullptr;
  }
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast matters: std::tolower is undefined for a negative char, which a UTF-8 byte can be.
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// &amp; &lt; &gt; &quot; &apos; &nbsp; and numeric references; anything else stays as written.
std::string DecodeReferences(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t end = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
    // A ';' more than 10 characters away can't close a reference, so the '&' is plain text. The
    // longest code point forms still fit: in "&#x10FFFF;" the distance is 9.
    if (end == std::string_view::npos || end - i > 10) {
      out.push_back(text[i]);
      continue;
    }
    // Lowering the name lets &AMP; match, and turns the X of &#X41; into the x tested below.
    const std::string name = Lower(text.substr(i + 1, end - i - 1));
    static const std::pair<const char*, const char*> kNamed[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
    bool decoded = false;
    for (const auto& [entity, replacement] : kNamed) {
      if (name == entity) {
        out += replacement;
        decoded = true;
      }
    }
    if (!decoded && name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x';
      unsigned code = 0;
      const char* first = name.data() + (hex ? 2 : 1);
      const auto [last, error] = std::from_chars(first, name.data() + name.size(), code, hex ? 16 : 10);
      // The whole name must be digits, so "&#12a;" stays as written. Zero, values above 0x10FFFF
      // and lone surrogates are refused because they are not characters that can be encoded.
      if (error == std::errc() && last == name.data() + name.size() && code > 0 && code <= 0x10FFFF &&
          (code < 0xD800 || code > 0xDFFF)) {
        std::u16string wide;
        if (code < 0x10000) {
          wide.push_back(char16_t(code));
        } else {
          // Above 0xFFFF the code is split into a surrogate pair: 0x1F600 less 0x10000 is 0xF600,
          // which gives 0xD83D and 0xDE00.
          wide.push_back(char16_t(0xD800 + ((code - 0x10000) >> 10)));
          wide.push_back(char16_t(0xDC00 + ((code - 0x10000) & 0x3FF)));
        }
        out += WideToUtf8(wide);
        decoded = true;
      }
    }
    if (!decoded) {
      // Only the '&' is copied and scanning goes on right behind it, so a reference inside the
      // failed stretch is still found: "&x&lt;" gives "&x<".
      out.push_back(text[i]);
      continue;
    }
    i = end;
  }
  return out;
}

// Reads the tag starting at html[at] == '<'; at moves past it. None for comments and text.
std::optional<Tag> ReadTag(std::string_view html, std::size_t& at) {
  if (html.compare(at, 4, "<!--") == 0) {
    const std::size_t end = html.find("-->", at + 4);
    // An unclosed comment swallows the rest of the page, so objects inside it are not seen.
    at = end == std::string_view::npos ? html.size() : end + 3;
    return std::nullopt;
  }
  std::size_t i = at + 1;
  const std::size_t nameStart = i;
  // The slash stays part of the name, which is how an end tag becomes "/object".
  if (i < html.size() && html[i] == '/') ++i;
  while (i < html.size() && std::isalnum(static_cast<unsigned char>(html[i]))) ++i;
  if (i == nameStart || (i == nameStart + 1 && html[nameStart] == '/')) {
    at = at + 1;  // a lone '<' in text
    return std::nullopt;
  }
  Tag tag{Lower(html.substr(nameStart, i - nameStart)), {}};
  while (i < html.size() && html[i] != '>') {
    // A slash between attributes is skipped like a space, so "/>" adds no attribute.
    if (IsSpace(html[i]) || html[i] == '/') {
      ++i;
      continue;
    }
    const std::size_t keyStart = i;
    while (i < html.size() && !IsSpace(html[i]) && html[i] != '=' && html[i] != '>' && html[i] != '/') ++i;
    std::string key = Lower(html.substr(keyStart, i - keyStart));
    while (i < html.size() && IsSpace(html[i])) ++i;
    std::string value;
    // An attribute without '=' is kept with an empty value.
    if (i < html.size() && html[i] == '=') {
      ++i;
      while (i < html.size() && IsSpace(html[i])) ++i;
      if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
        const char quote = html[i++];
        const std::size_t end = html.find(quote, i);
        // Inside quotes a '>' belongs to the value. Without a closing quote the value runs to the
        // end of the page.
        const std::size_t stop = end == std::string_view::npos ? html.size() : end;
        value = DecodeReferences(html.substr(i, stop - i));
        i = stop == html.size() ? stop : stop + 1;
      } else {
        const std::size_t valueStart = i;
        while (i < html.size() && !IsSpace(html[i]) && html[i] != '>') ++i;
        value = DecodeReferences(html.substr(valueStart, i - valueStart));
      }
    }
    // A stray '=' yields an empty key. Its value has been read past by now, so the loop moves on
    // and only the pair is dropped.
    if (!key.empty()) tag.Attributes.emplace_back(std::move(key), std::move(value));
  }
  at = i < html.size() ? i + 1 : html.size();
  return tag;
}

// Accepts a whole number with an optional "px": " 320px " gives 320, while "50%", "-5", an empty
// text and a number too large for int give none.
std::optional<int> Pixels(const std::string* text) {
  if (!text) return std::nullopt;
  std::string_view digits = *text;
  while (!digits.empty() && IsSpace(digits.front())) digits.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || value < 0) return std::nullopt;
  std::string_view rest(end, std::size_t(digits.data() + digits.size() - end));
  while (!rest.empty() && IsSpace(rest.back())) rest.remove_suffix(1);
  if (!rest.empty() && Lower(rest) != "px") return std::nullopt;
  return value;
}

bool IsControlsClassId(const std::string& classId) {
  std::string_view text = classId;
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  if (text.size() < 6 || Lower(text.substr(0, 6)) != "clsid:") return false;
  // Compared as a parsed Guid rather than as text; a text that does not parse is simply not the
  // control.
  const auto guid = Guid::Parse(text.substr(6));
  return guid && *guid == KeshSrvPushXCoclass().Clsid;
}

// '&' has to be escaped too: a value "&lt;" is written as "&amp;lt;" and read back unchanged. A
// single quote may stay, since WriteObjectElement puts values in double quotes.
std::string EscapeAttribute(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

}  // namespace

MemoryPropertyBag ObjectElement::Bag() const {
  std::vector<MemoryPropertyBag::Item> items;
  // Keeps the page's order, and repeated names stay as separate items.
  for (const auto& [name, value] : Params) items.emplace_back(name, AutomationValue::Text(value));
  return MemoryPropertyBag(std::move(items));
}

PageReadResult ReadControlObject(std::string_view html) {
  std::vector<std::string> otherClasses;
  std::optional<ObjectElement> current;
  int depth = 0;  // <object>s nested in the one being read are its fallback content
  std::size_t at = 0;
  while ((at = html.find('<', at)) != std::string_view::npos) {
    const std::optional<Tag> tag = ReadTag(html, at);
    if (!tag) continue;
    if (tag->Name == "object") {
      // A nested object only raises the depth, so its params are ignored and its class id is not
      // considered, even if it is the control's.
      if (depth++ > 0) continue;
      current = ObjectElement{};
      if (const std::string* classId = tag->Attribute("classid")) current->ClassId = *classId;
      current->Width = Pixels(tag->Attribute("width"));
      current->Height = Pixels(tag->Attribute("height"));
    } else if (tag->Name == "param" && depth == 1) {
      const std::string* name = tag->Attribute("name");
      const std::string* value = tag->Attribute("value");
      if (name && !name->empty()) current->Params.emplace_back(*name, value ? *value : std::string());
    } else if (tag->Name == "/object" && depth > 0 && --depth == 0) {
      if (IsControlsClassId(current->ClassId)) return {std::move(current), {}};
      otherClasses.push_back(current->ClassId.empty() ? "(no class id)" : current->ClassId);
      current.reset();
    }
  }
  // Still set only when the page ended inside an object; its params read so far are used.
  if (current && IsControlsClassId(current->ClassId)) return {std::move(current), {}};  // no end tag
  if (otherClasses.empty()) return {std::nullopt, "the page has no <object> element"};
  std::string classes;
  for (const std::string& classId : otherClasses) classes += (classes.empty() ? "" : ", ") + classId;
  return {std::nullopt, "the page's <object> is not the control: class id " + classes + ", expected clsid:" +
                            KeshSrvPushXCoclass().Clsid.ToString()};
}

std::string WriteObjectElement(const MemoryPropertyBag& bag, int width, int height) {
  std::string html = "<object id=\"" + std::string(KeshSrvPushXCoclass().Name) + "1\" classid=\"clsid:" +
                     KeshSrvPushXCoclass().Clsid.ToString() + "\" width=\"" + std::to_string(width) +
                     "\" height=\"" + std::to_string(height) + "\">\n";
  for (const auto& [name, value] : bag.Items()) {
    // A param can hold only text, so each value is converted to its text form first.
    const ConversionResult text = ChangeType(value, VarType::BSTR);
    html += "  <param name=\"" + EscapeAttribute(name) + "\" value=\"" + EscapeAttribute(WideToUtf8(text.Value.Wide())) +
            "\">\n";
  }
  html += "</object>\n";
  return html;
}

}  // namespace automation
