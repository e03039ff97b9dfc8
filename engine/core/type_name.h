#pragma once
// Readable, namespace-qualified type names ("ravo_games.GameEventManager").

#include <string>
#include <typeinfo>

namespace engine {

/// Demangled name of a type with "::" written as ".".
std::string QualifiedTypeName(const std::type_info& type);

template <class T>
std::string QualifiedTypeName() {
  return QualifiedTypeName(typeid(T));
}

}  // namespace engine
