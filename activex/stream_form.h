#pragma once
// IPersistStreamInit and IPersistStorage of the control: its stored published properties in
// the component stream format, loaded back through the control's setters. The storage form
// is the same stream, named "Contents".
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "activex/hresult.h"

namespace automation {

class TKeshSrvPushXImpl;

inline constexpr std::string_view kContentsStreamName = "Contents";
inline constexpr std::string_view kControlClassName = "TKeshSrvPush";

std::vector<std::uint8_t> SaveStreamForm(TKeshSrvPushXImpl& object);

// The whole stream is checked before any setter runs: a stream that is not ours, truncated or
// corrupt, names a property the control does not have or a value of the wrong kind leaves the
// control untouched, sets error information saying why and returns kE_FAIL. A value equal to
// the property's current one is not set again, so the layout setters, which reset each other
// and DisplayDetails, undo nothing that the stream holds.
HRESULT LoadStreamForm(TKeshSrvPushXImpl& object, std::span<const std::uint8_t> bytes);

// The storage a container hands IPersistStorage, as far as the control uses it.
class Storage {
 public:
  virtual ~Storage() = default;
  virtual std::optional<std::vector<std::uint8_t>> ReadStream(std::string_view name) = 0;
  // Creates the stream, replacing one of that name.
  virtual HRESULT WriteStream(std::string_view name, std::vector<std::uint8_t> bytes) = 0;
};

// No "Contents" stream: kSTG_E_FILENOTFOUND.
HRESULT LoadFromStorage(TKeshSrvPushXImpl& object, Storage* storage);
HRESULT SaveToStorage(TKeshSrvPushXImpl& object, Storage* storage);

}  // namespace automation
