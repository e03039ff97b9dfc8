#pragma once
// An inspector hint kept with the objects' settings: hide a field unless
// another (boolean) field is set. It changes nothing at run time.

#include <string>
#include <utility>

struct ConditionalHideAttribute {
  /// Name of the field that decides.
  std::string ConditionalSourceField;
  /// Hide the field outright instead of greying it.
  bool HideInInspector = false;

  explicit ConditionalHideAttribute(std::string conditionalSourceField)
      : ConditionalSourceField(std::move(conditionalSourceField)) {}
  ConditionalHideAttribute(std::string conditionalSourceField, bool hideInInspector)
      : ConditionalSourceField(std::move(conditionalSourceField)), HideInInspector(hideInInspector) {}
};
