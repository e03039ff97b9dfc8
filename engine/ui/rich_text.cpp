/*
 * Turns label markup into styled runs, then turns the runs into text pieces placed on screen.
 * ParseRichText scans the source once, keeps the open styles in a Style and closes a run whenever
 * a tag may change them. LayoutText cuts the runs into word, space and newline tokens, packs these
 * into lines and places the lines from the top down by the anchor. Tokens name their run by index,
 * which is how size, colour and link reach the final pieces.
 */
#include "engine/ui/rich_text.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <map>

namespace engine {

namespace {

std::string Unquote(std::string v) {
  // A lone quote character fails the length test and is kept, as are quotes that do not match.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

bool NamedColor(const std::string& name, Color& out) {
  static const std::map<std::string, Color> names{
      {"white", Color::white()}, {"black", Color::black()}, {"red", Color::red()},
      {"green", Color(0, 0.5f, 0, 1)}, {"blue", Color::blue()}, {"yellow", Color::yellow()},
      {"grey", Color::grey()}, {"gray", Color::grey()}, {"orange", Color(1, 0.65f, 0, 1)},
      {"cyan", Color(0, 1, 1, 1)}, {"magenta", Color(1, 0, 1, 1)}};
  auto it = names.find(name);
  if (it == names.end()) return false;
  out = it->second;
  return true;
}

// Colours and sizes are stacks whose last entry is in force. Bold and underline count open tags,
// so after two opening tags and one closing tag the text is still bold. Links do not nest: a
// closing tag goes straight back to -1.
struct Style {
  std::vector<Color> colors;
  std::vector<float> sizes;
  int bold = 0;
  int underline = 0;
  int link = -1;
};

}  // namespace

ParsedText ParseRichText(const std::string& source, bool richText, const Color& baseColor) {
  ParsedText out;
  Style st;
  // These bottom entries are never popped, so back() stays valid however many stray closing tags
  // come.
  st.colors.push_back(baseColor);
  st.sizes.push_back(0);
  std::string current;
  // Must run before a style changes, because the run takes the style in force at this moment.
  // Empty text makes no run.
  auto flush = [&] {
    if (current.empty()) return;
    out.runs.push_back(TextRun{current, st.colors.back(), st.sizes.back(), st.bold > 0, st.underline > 0, st.link});
    current.clear();
  };
  std::size_t i = 0;
  while (i < source.size()) {
    char ch = source[i];
    if (richText && ch == '<') {
      std::size_t close = source.find('>', i + 1);
      if (close != std::string::npos) {
        std::string tag = source.substr(i + 1, close - i - 1);
        std::string name = tag, value;
        if (auto eq = tag.find('='); eq != std::string::npos) {
          name = tag.substr(0, eq);
          value = Unquote(tag.substr(eq + 1));
        }
        bool known = true;
        Color c;
        if (name == "b" && value.empty()) { flush(); ++st.bold; }
        else if (name == "/b") { flush(); st.bold = std::max(0, st.bold - 1); }
        else if (name == "i" || name == "/i") { flush(); }
        else if (name == "u" && value.empty()) { flush(); ++st.underline; }
        else if (name == "/u") { flush(); st.underline = std::max(0, st.underline - 1); }
        else if (name == "color" && (ParseHtmlColor(value, c) || NamedColor(value, c))) { flush(); st.colors.push_back(c); }
        else if (name == "/color") { flush(); if (st.colors.size() > 1) st.colors.pop_back(); }
        else if (name == "size" && !value.empty() && std::atof(value.c_str()) > 0) {
          // atof reads a leading number, so "20px" gives 20; zero, negative or non-numeric values
          // fail the test above and leave the tag as text.
          flush();
          st.sizes.push_back(static_cast<float>(std::atof(value.c_str())));
        }
        else if (name == "/size") { flush(); if (st.sizes.size() > 1) st.sizes.pop_back(); }
        else if (name == "link") {
          flush();
          // Read before the id is appended, so the first link gets 0. A repeated id gets a new
          // index each time.
          st.link = static_cast<int>(out.linkIds.size());
          out.linkIds.push_back(value);
        }
        else if (name == "/link") { flush(); st.link = -1; }
        else if (name == "br") { current += '\n'; }
        else known = false;
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    // For a tag that is not understood only its '<' is consumed here, so a valid tag starting
    // before the same '>' is still found.
    current += ch;
    ++i;
  }
  flush();
  return out;
}

namespace {

struct Token {
  std::string text;
  int run;
  bool space;
  bool newline;
  float width;
};

struct Line {
  std::vector<Token> tokens;
  float width = 0;
  float height = 0;
};

float PixelSizeOf(const TextRun& run, const TextLayoutParams& p) {
  return run.size > 0 ? run.size * p.pixelScale : p.pixelSize;
}

// The extra pixel for bold matches Text::DrawUi, which draws bold text a second time one pixel to
// the right.
float Measure(const ImFont& font, float px, const std::string& s, bool bold) {
  if (s.empty()) return 0;
  ImVec2 size = font.CalcTextSizeA(px, FLT_MAX, 0.0f, s.data(), s.data() + s.size());
  return size.x + (bold ? 1.0f : 0.0f);
}

}  // namespace

std::vector<TextPiece> LayoutText(const ParsedText& text, const ImFont& font, const UiRect& rect,
                                  const TextLayoutParams& params) {
  // Words, spaces and line breaks, each with its run.
  std::vector<Token> tokens;
  for (std::size_t r = 0; r < text.runs.size(); ++r) {
    const TextRun& run = text.runs[r];
    const float px = PixelSizeOf(run, params);
    std::size_t i = 0;
    const std::string& s = run.text;
    while (i < s.size()) {
      if (s[i] == '\n') {
        // The newline keeps its run so that an otherwise empty line can take that run's height.
        tokens.push_back({"", static_cast<int>(r), false, true, 0});
        ++i;
      } else if (s[i] == ' ' || s[i] == '\t') {
        std::size_t j = i;
        while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
        // Each tab becomes one space.
        std::string w(j - i, ' ');
        tokens.push_back({w, static_cast<int>(r), true, false, Measure(font, px, w, false)});
        i = j;
      } else {
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\n') ++j;
        std::string w = s.substr(i, j - i);
        tokens.push_back({w, static_cast<int>(r), false, false, Measure(font, px, w, run.bold)});
        i = j;
      }
    }
  }

  // Greedy line breaking at spaces.
  const float maxWidth = params.wrap ? std::max(rect.width(), 1.0f) : FLT_MAX;
  std::vector<Line> lines(1);
  auto lineHeightOf = [&](int run) {
    return PixelSizeOf(text.runs[static_cast<std::size_t>(run)], params) * params.lineSpacing;
  };
  for (const Token& t : tokens) {
    Line& line = lines.back();
    if (t.newline) {
      if (line.height == 0) line.height = lineHeightOf(t.run);
      lines.emplace_back();
      continue;
    }
    if (t.space && line.tokens.empty() && lines.size() > 1) continue;  // no leading space after a wrap
    if (!t.space && !line.tokens.empty() && line.width + t.width > maxWidth) {
      // With a limit of 100, a line of 60 and a word of 50 make 110, so the word moves down. The
      // spaces before it are dropped, or they would shift centred and right-aligned lines.
      while (!line.tokens.empty() && line.tokens.back().space) {
        line.width -= line.tokens.back().width;
        line.tokens.pop_back();
      }
      lines.emplace_back();
    }
    // Fetched again because emplace_back may have moved the lines, leaving `line` dangling.
    Line& target = lines.back();
    target.tokens.push_back(t);
    target.width += t.width;
    target.height = std::max(target.height, lineHeightOf(t.run));
  }
  // Height is still 0 for empty text and for the empty line after a final newline; these take the
  // label's size.
  for (Line& l : lines)
    if (l.height == 0) l.height = params.pixelSize * params.lineSpacing;

  float total = 0;
  for (const Line& l : lines) total += l.height;
  const int a = static_cast<int>(params.alignment);
  // Relies on the order of TextAnchor: MiddleRight is 5, so column 2 and row 1.
  const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float top = rect.max.y;
  // With y up, a rectangle from 0 to 100 and a total of 40, middle starts at 70 and lower at 40.
  if (row == 1) top = rect.max.y - (rect.height() - total) * 0.5f;
  else if (row == 2) top = rect.min.y + total;

  std::vector<TextPiece> pieces;
  for (const Line& l : lines) {
    float x = rect.min.x;
    if (column == 1) x = rect.min.x + (rect.width() - l.width) * 0.5f;
    else if (column == 2) x = rect.max.x - l.width;
    for (const Token& t : l.tokens) {
      const TextRun& run = text.runs[static_cast<std::size_t>(t.run)];
      const float px = PixelSizeOf(run, params);
      // Same run continues the last piece; keeps draws few and link areas whole.
      if (!pieces.empty() && pieces.back().rect.max.y == top && pieces.back().link == run.link &&
          pieces.back().color == run.color && pieces.back().pixelSize == px && pieces.back().bold == run.bold &&
          pieces.back().underline == run.underline && pieces.back().rect.max.x == x) {
        // Exact float comparison works here: the piece's right edge and x grow by the same
        // additions.
        pieces.back().text += t.text;
        pieces.back().rect.max.x += t.width;
      } else {
        // The rectangle spans the full line height, so smaller text on a mixed line hangs from the
        // shared top edge.
        pieces.push_back(TextPiece{t.text, UiRect{Vec2(x, top - l.height), Vec2(x + t.width, top)}, run.color, px,
                                   run.bold, run.underline, run.link});
      }
      x += t.width;
    }
    top -= l.height;
  }
  return pieces;
}

}  // namespace engine
