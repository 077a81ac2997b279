#pragma once

#include <string>
#include <typeinfo>

namespace doz::scenes::scene2d::detail {

/// The unqualified name of a class, nested classes joined by "$" ("Table$DebugRect"): the
/// trailing run of capitalised scopes of its demangled name, without namespaces, function
/// scopes or template arguments.
std::string simpleClassName(const std::type_info& type);

/// The qualified name of a class: namespaces joined by ".", nested classes by "$"
/// ("doz.scenes.scene2d.ui.Label$LabelStyle"); template arguments are dropped.
std::string qualifiedClassName(const std::type_info& type);

}  // namespace doz::scenes::scene2d::detail
