#pragma once
// IPersistPropertyBag's partners: the bag a container passes (a web page's <param> list, a
// form's saved properties) and the error log it may add to. MemoryPropertyBag is a bag of
// our own that converts on reading as containers' bags do.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "activex/automation_value.h"
#include "activex/error_info.h"

namespace automation {

class ErrorLog {
 public:
  virtual ~ErrorLog() = default;
  virtual HRESULT AddError(std::string_view propertyName, const ExceptionInfo& error) = 0;
};

class PropertyBag {
 public:
  virtual ~PropertyBag() = default;
  // value's type on entry is the type wanted (empty: as stored). A missing item gives
  // kE_INVALIDARG; an item that cannot become the wanted type gives the conversion's error.
  virtual HRESULT Read(std::string_view name, AutomationValue& value, ErrorLog* errorLog) = 0;
  virtual HRESULT Write(std::string_view name, const AutomationValue& value) = 0;
};

// Items in the order written; names compare without regard to case, as pages write them.
class MemoryPropertyBag final : public PropertyBag {
 public:
  using Item = std::pair<std::string, AutomationValue>;

  MemoryPropertyBag() = default;
  explicit MemoryPropertyBag(std::vector<Item> items) : items_(std::move(items)) {}

  HRESULT Read(std::string_view name, AutomationValue& value, ErrorLog* errorLog) override;
  HRESULT Write(std::string_view name, const AutomationValue& value) override;

  const std::vector<Item>& Items() const { return items_; }

 private:
  std::vector<Item> items_;
};

}  // namespace automation
