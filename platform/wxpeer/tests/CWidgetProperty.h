#pragma once
// A boolean property of a toolkit widget that the toolkit reports no event for (GTK's own: a
// button's sensitivity, whether a drop-down list's popup shows), watched while this lives.
#include <functional>

namespace wxtest {

class CWidgetProperty {
 public:
  // Calls `changed` each time the property of `widget` (a GTK widget, held meanwhile) changes.
  CWidgetProperty(void* widget, const char* name, std::function<void()> changed);
  ~CWidgetProperty();
  CWidgetProperty(const CWidgetProperty&) = delete;
  CWidgetProperty& operator=(const CWidgetProperty&) = delete;

  bool Value() const;

 private:
  static void Changed(void* widget, void* property, void* self);

  void* mWidget;
  const char* mName;
  unsigned long mHandler = 0;
  std::function<void()> mChanged;
};

}  // namespace wxtest
