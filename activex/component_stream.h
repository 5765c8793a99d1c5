#pragma once
// The class library's binary component format ("TPF0"), for one component without children:
// the signature, the class name, the component name, the stored properties as name and typed
// value, then the end of the property list and the end of the (empty) child list.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace automation {

// An enumeration value stored by its name.
struct StreamIdent {
  std::string Name;
  friend bool operator==(const StreamIdent&, const StreamIdent&) = default;
};

// Integers, booleans, single-byte texts and identifiers: what the control's properties need.
using StreamValue = std::variant<std::int32_t, bool, std::string, StreamIdent>;

struct StreamProperty {
  std::string Name;
  StreamValue Value;
  friend bool operator==(const StreamProperty&, const StreamProperty&) = default;
};

struct StreamComponent {
  std::string ClassName;
  std::string Name;
  std::vector<StreamProperty> Properties;
  friend bool operator==(const StreamComponent&, const StreamComponent&) = default;
};

// Names longer than 255 bytes are cut to 255; integers take the smallest tag that holds them.
// What the reader would not read back is refused with std::invalid_argument: an empty class
// name, and an empty property name, which reads as the end of the list.
std::vector<std::uint8_t> WriteComponentStream(const StreamComponent& component);

struct ComponentReadResult {
  std::optional<StreamComponent> Component;  // none: the stream was refused
  std::string Error;                         // why
  std::size_t BytesRead = 0;                 // up to the last end marker
};

// Refuses a wrong signature, a truncated stream, an unknown value tag, a child component and
// lengths beyond the stream's end, without reading past it.
ComponentReadResult ReadComponentStream(std::span<const std::uint8_t> bytes);

}  // namespace automation
