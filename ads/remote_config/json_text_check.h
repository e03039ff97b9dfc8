#pragma once
// The first look at a configuration text, before a value is built from it:
// one JSON document, nested no deeper than kMaxJsonDepth, nothing after it, no
// gzip data in disguise.

#include <string>
#include <string_view>

namespace AC {

/// [Limit: levels] objects and arrays nested deeper than this are refused when
/// the text is read, before any value is built.
inline constexpr int kMaxJsonDepth = 64;

/// True when `text` is one well-formed JSON document within the depth limit;
/// otherwise false, with `error` saying what is wrong in a tester's words.
/// Walks the text without recursion and builds nothing.
bool CheckJsonText(std::string_view text, std::string& error);

/// The parser's message without its "[json.exception....] " tag.
std::string WithoutLibraryTag(std::string message);

}  // namespace AC
