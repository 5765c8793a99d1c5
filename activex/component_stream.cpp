#include "activex/component_stream.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace automation {

namespace {

constexpr char kSignature[4] = {'T', 'P', 'F', '0'};

// Value tags of the format.
enum Tag : std::uint8_t {
  kNull = 0,
  kInt8 = 2,
  kInt16 = 3,
  kInt32 = 4,
  kString = 6,
  kIdent = 7,
  kFalse = 8,
  kTrue = 9,
  kLString = 12,
  kWString = 18,
  kUtf8String = 20,
};
// A first byte 0xF0..0xFF before the class name carries filer flags; this one adds a child
// position after them.
constexpr std::uint8_t kFilerFlagsMark = 0xF0;
constexpr std::uint8_t kFilerChildPos = 0x02;

class Writer {
 public:
  void Byte(std::uint8_t value) { bytes_.push_back(value); }
  void Raw(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
  }
  void Little(std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) Byte(std::uint8_t(value >> (8 * i)));
  }
  void ShortText(const std::string& text) {
    const std::size_t size = std::min<std::size_t>(text.size(), 255);
    Byte(std::uint8_t(size));
    Raw(text.data(), size);
  }
  void Value(const StreamValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      if (*number >= -128 && *number <= 127) {
        Byte(kInt8);
        Little(std::uint32_t(*number), 1);
      } else if (*number >= -32768 && *number <= 32767) {
        Byte(kInt16);
        Little(std::uint32_t(*number), 2);
      } else {
        Byte(kInt32);
        Little(std::uint32_t(*number), 4);
      }
    } else if (const auto* flag = std::get_if<bool>(&value)) {
      Byte(*flag ? kTrue : kFalse);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      if (text->size() <= 255) {
        Byte(kString);
        ShortText(*text);
      } else {
        Byte(kLString);
        Little(std::uint32_t(text->size()), 4);
        Raw(text->data(), text->size());
      }
    } else {
      Byte(kIdent);
      ShortText(std::get<StreamIdent>(value).Name);
    }
  }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  std::size_t Position() const { return at_; }
  void Fail(const std::string& why) {
    if (error_.empty()) error_ = why;
  }

  std::uint8_t Byte() {
    if (!Have(1)) return 0;
    return bytes_[at_++];
  }
  std::int32_t Signed(int size) {
    if (!Have(std::size_t(size))) return 0;
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value |= std::uint32_t(bytes_[at_ + i]) << (8 * i);
    at_ += std::size_t(size);
    const int unused = 32 - 8 * size;  // sign-extend the narrower forms
    return unused == 0 ? std::int32_t(value) : std::int32_t(value << unused) >> unused;
  }
  std::string Text(std::size_t size) {
    if (!Have(size)) return {};
    std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), size);
    at_ += size;
    return text;
  }
  std::string ShortText() { return Text(Byte()); }
  std::size_t Length() {
    const std::uint32_t length = std::uint32_t(Signed(4));
    if (!Failed() && length > bytes_.size() - at_) Fail("a text runs past the end of the stream");
    return Failed() ? 0 : length;
  }
  bool Have(std::size_t size) {
    if (Failed()) return false;
    if (size > bytes_.size() - at_) {
      Fail("the stream ends too early");
      return false;
    }
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  std::string error_;
};

// UTF-16LE to single-byte text: characters above 0xFF have no form and become '?'.
std::string NarrowWide(const std::string& little) {
  std::string text;
  for (std::size_t i = 0; i + 1 < little.size(); i += 2) {
    const unsigned code = std::uint8_t(little[i]) | (unsigned(std::uint8_t(little[i + 1])) << 8);
    text.push_back(code <= 0xFF ? char(code) : '?');
  }
  return text;
}

std::optional<StreamValue> ReadValue(Reader& reader) {
  const std::uint8_t tag = reader.Byte();
  if (reader.Failed()) return std::nullopt;
  switch (tag) {
    case kInt8: return StreamValue(reader.Signed(1));
    case kInt16: return StreamValue(reader.Signed(2));
    case kInt32: return StreamValue(reader.Signed(4));
    case kFalse: return StreamValue(false);
    case kTrue: return StreamValue(true);
    case kString: return StreamValue(reader.ShortText());
    case kIdent: return StreamValue(StreamIdent{reader.ShortText()});
    case kLString:
    case kUtf8String: return StreamValue(reader.Text(reader.Length()));
    case kWString: {
      const std::uint32_t characters = std::uint32_t(reader.Signed(4));
      if (reader.Failed()) return std::nullopt;
      if (characters > std::numeric_limits<std::size_t>::max() / 2 || !reader.Have(std::size_t(characters) * 2))
        return std::nullopt;
      return StreamValue(NarrowWide(reader.Text(std::size_t(characters) * 2)));
    }
    default:
      reader.Fail("unknown value type " + std::to_string(tag));
      return std::nullopt;
  }
}

}  // namespace

std::vector<std::uint8_t> WriteComponentStream(const StreamComponent& component) {
  if (component.ClassName.empty()) throw std::invalid_argument("a component stream needs a class name");
  for (const StreamProperty& property : component.Properties)
    if (property.Name.empty()) throw std::invalid_argument("a stored property needs a name");
  Writer writer;
  writer.Raw(kSignature, sizeof kSignature);
  // A length byte from 0xF0 on would read as filer flags: an empty set of flags goes first.
  if (std::min<std::size_t>(component.ClassName.size(), 255) >= kFilerFlagsMark) writer.Byte(kFilerFlagsMark);
  writer.ShortText(component.ClassName);
  writer.ShortText(component.Name);
  for (const StreamProperty& property : component.Properties) {
    writer.ShortText(property.Name);
    writer.Value(property.Value);
  }
  writer.Byte(kNull);  // end of the properties
  writer.Byte(kNull);  // end of the children
  return writer.Take();
}

ComponentReadResult ReadComponentStream(std::span<const std::uint8_t> bytes) {
  Reader reader(bytes);
  if (reader.Text(sizeof kSignature) != std::string(kSignature, sizeof kSignature))
    return {std::nullopt, "not a component stream (no TPF0 signature)", 0};
  StreamComponent component;
  std::uint8_t first = reader.Byte();
  if (!reader.Failed() && (first & 0xF0) == kFilerFlagsMark) {
    if (first & kFilerChildPos) ReadValue(reader);
    first = reader.Byte();
  }
  component.ClassName = reader.Text(first);
  component.Name = reader.ShortText();
  while (!reader.Failed()) {
    std::string name = reader.ShortText();
    if (reader.Failed() || name.empty()) break;
    std::optional<StreamValue> value = ReadValue(reader);
    if (!value) break;
    component.Properties.push_back({std::move(name), std::move(*value)});
  }
  if (!reader.Failed() && reader.Byte() != kNull) reader.Fail("the component has children");
  if (reader.Failed()) return {std::nullopt, reader.Error(), reader.Position()};
  if (component.ClassName.empty()) return {std::nullopt, "the component has no class name", reader.Position()};
  return {std::move(component), {}, reader.Position()};
}

}  // namespace automation
