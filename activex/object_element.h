#pragma once
// The control's <object> element of a web page: read as a browser reads it (the class id,
// width and height, and the <param name=... value=...> children that become the property
// bag), and written from a saved bag so a user can paste it into a page. Tag and attribute
// names in any case; values in double, single or no quotes, with character references.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "activex/property_bag.h"

namespace automation {

struct ObjectElement {
  std::string ClassId;  // as written, e.g. "clsid:F806E7BB-289B-4C3A-90B4-8C377267B4DB"
  std::optional<int> Width;   // pixels; none when absent or not in pixels (a percentage)
  std::optional<int> Height;
  std::vector<std::pair<std::string, std::string>> Params;  // UTF-8, references decoded

  // The <param> items as a browser's bag: texts, converted when the control reads them.
  MemoryPropertyBag Bag() const;
};

struct PageReadResult {
  std::optional<ObjectElement> Object;
  std::string Error;  // when there is none: no <object>, or only <object>s of other classes
};

// The first <object> whose class id is the control's CLSID.
PageReadResult ReadControlObject(std::string_view html);

// An <object> element with one <param> per bag item, in the bag's order.
std::string WriteObjectElement(const MemoryPropertyBag& bag, int width, int height);

}  // namespace automation
