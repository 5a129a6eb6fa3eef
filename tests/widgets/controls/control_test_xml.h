#pragma once

// Small builders of control trees for the control tests.

#include <string>
#include <string_view>

namespace qm::testing {

// A "test_box" child of one colour, visible unless Attributes say.
inline std::string BoxXml(std::string_view name, std::string_view color, std::string_view attributes = "") {
  const bool visible_given = attributes.find("visible=") != std::string_view::npos;
  return std::string(R"(<widget type="test_box" name=")") + std::string(name) + "\"" +
         (visible_given ? "" : R"( visible="yes")") + R"( color=")" + std::string(color) + "\" " +
         std::string(attributes) + "/>";
}

// A visible, mouse-stop control of Type with Children, enabled unless Attributes say.
inline std::string ControlXml(std::string_view type, std::string_view name, std::string_view attributes,
                              std::string_view children = "") {
  const bool enabled_given = attributes.find("enabled=") != std::string_view::npos;
  return std::string(R"(<widget type=")") + std::string(type) + R"(" name=")" + std::string(name) +
         R"(" visible="yes" mousestop="yes" )" + (enabled_given ? "" : R"(enabled="yes" )") +
         std::string(attributes) + "><widgets>" + std::string(children) + "</widgets></widget>";
}

// A root group holding Children.
inline std::string RootXml(std::string_view children) {
  return std::string(R"(<widget type="group_widget" name="root" visible="yes" mousestop="yes"><widgets>)") +
         std::string(children) + "</widgets></widget>";
}

// A text widget in the test font "font".
inline std::string TextXml(std::string_view name, std::string_view attributes) {
  return std::string(R"(<widget type="text_widget" name=")") + std::string(name) +
         R"(" resourcename="font" )" + std::string(attributes) + "/>";
}

}  // namespace qm::testing
