/*
 * Copies markup into a new string and leaves out the active parts on the way. withoutActiveContent
 * walks the text, copies plain characters, skips comments and declarations and hands tags to a
 * TagReader, which appends to the same output and returns the index to go on from. An attribute is
 * judged by keepsAttribute on the decoded form of its value that addressForm makes, but is written
 * in its original spelling. Reader and loop share the output string, so the pieces stay in source
 * order.
 */
#include "player/markup_sanitiser.h"

#include <algorithm>
#include <array>

#include "base/gbk_chars.h"

namespace gb {
namespace {

struct Element {
  std::string_view name;
  bool dropContent;  // what lies between its tags is code or a nested page, not text
};
// Names are in lower case because removedElement compares them with a folded tag name.
constexpr std::array kRemovedElements{
    Element{"script", true},  Element{"style", true},   Element{"iframe", true}, Element{"frameset", true},
    Element{"object", true},  Element{"applet", true},  Element{"noembed", true}, Element{"frame", false},
    Element{"embed", false},  Element{"base", false},   Element{"meta", false},  Element{"link", false},
    Element{"param", false},  Element{"portal", false},
};

constexpr std::array<std::string_view, 3> kActiveSchemes{"javascript:", "vbscript:", "data:"};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isNameChar(char c) { return !isSpace(c) && c != '>' && c != '/' && c != '=' && c != '"' && c != '\''; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string folded(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), foldAscii);
  return out;
}

const Element* removedElement(std::string_view name) {
  for (const Element& element : kRemovedElements)
    if (element.name == name) return &element;
  return nullptr;
}

// The value as a browser would read an address in it: entities of the
// characters that spell a scheme decoded, blanks and control bytes dropped,
// letters folded.
std::string addressForm(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    if (c == '&') {
      std::size_t end = value.find(';', i);
      // Without a ';' the entity is taken as empty, so neither branch below applies and the '&' is
      // kept as a plain character. This also means end is a real position wherever i is set to it.
      std::string_view entity = value.substr(i + 1, end == std::string_view::npos ? 0 : end - i - 1);
      std::string name = folded(entity);
      if (name == "colon") {
        out.push_back(':');
        i = end;
        continue;
      }
      if (!name.empty() && name[0] == '#') {
        long code = 0;
        bool hex = name.size() > 1 && name[1] == 'x';
        // Stopping at 0x110000 keeps code from overflowing on a long run of digits. "#x6a" gives 6
        // * 16 + 10 = 106, the letter j.
        for (std::size_t k = hex ? 2 : 1; k < name.size() && code < 0x110000; ++k) {
          char d = name[k];
          int digit = (d >= '0' && d <= '9') ? d - '0' : (hex && d >= 'a' && d <= 'f') ? d - 'a' + 10 : -1;
          if (digit < 0) break;
          code = code * (hex ? 16 : 10) + digit;
        }
        // Only ASCII can spell a scheme, so other codes stay undecoded. A decoded character still
        // passes the test below: "&#9;" is dropped just as a literal tab is.
        if (code > 0 && code < 0x80) {
          c = static_cast<char>(code);
          i = end;
        }
      }
    }
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) continue;
    out.push_back(foldAscii(c));
  }
  return out;
}

bool carriesActiveAddress(std::string_view attributeName, std::string_view value) {
  std::string address = addressForm(value);
  for (std::string_view scheme : kActiveSchemes) {
    if (address.starts_with(scheme)) return true;
    // A style can hold an address anywhere, as in "background:url(javascript:", while other values
    // count only when they begin with the scheme, so a link that merely contains "data:" further
    // on is kept.
    if (attributeName == "style" && address.find(scheme) != std::string::npos) return true;
  }
  return attributeName == "style" && address.find("expression(") != std::string::npos;
}

bool keepsAttribute(std::string_view name, std::string_view value) {
  // The name arrives folded, so the prefix also catches spellings such as "OnClick".
  if (name.starts_with("on") || name == "srcdoc" || name == "formaction") return false;
  return !carriesActiveAddress(name, value);
}

// Reads one tag that starts at text[at] == '<' and writes it, cleaned, to out;
// returns where reading goes on. A tag that never closes runs to the end.
class TagReader {
 public:
  TagReader(std::string_view text, std::string& out) : text_(text), out_(out) {}

  std::size_t readTag(std::size_t at) {
    std::size_t i = at + 1;
    bool closing = i < text_.size() && text_[i] == '/';
    if (closing) ++i;
    std::size_t nameStart = i;
    while (i < text_.size() && isNameChar(text_[i])) ++i;
    std::string name = folded(text_.substr(nameStart, i - nameStart));
    std::string attributes;
    bool selfClosing = false;
    while (i < text_.size() && text_[i] != '>') {
      if (isSpace(text_[i])) {
        ++i;
      } else if (text_[i] == '/') {
        selfClosing = true;
        ++i;
      } else {
        i = readAttribute(i, attributes);
        // A '/' counts as self-closing only if no attribute follows it.
        selfClosing = false;
      }
    }
    // i is at '>' or at the end of the text; the minimum keeps an unclosed tag from leading past
    // the end.
    std::size_t after = std::min(text_.size(), i + 1);
    if (const Element* element = removedElement(name)) {
      // A lone closing tag, or an element without code inside, loses just the tag: "<embed
      // src=x>text" leaves "text". For "<script>x</script>y" reading goes on at y.
      return closing || !element->dropContent || selfClosing ? after : skipContent(after, name);
    }
    // Folding keeps the length, so name.size() also measures the name in the source, whose case is
    // kept.
    out_.append(closing ? "</" : "<").append(text_.substr(nameStart, name.size())).append(attributes);
    out_.append(selfClosing ? " />" : ">");
    return after;
  }

 private:
  // Reads name[=value] at i; appends it to attributes when it is harmless.
  std::size_t readAttribute(std::size_t i, std::string& attributes) {
    std::size_t nameStart = i;
    while (i < text_.size() && isNameChar(text_[i])) ++i;
    // Moving on by one is what keeps the loop in readTag from standing still here.
    if (i == nameStart) return i + 1;  // a stray '=' or quote
    std::string_view rawName = text_.substr(nameStart, i - nameStart);
    std::size_t afterName = i;
    while (i < text_.size() && isSpace(text_[i])) ++i;
    std::string_view value, rawValue;
    if (i < text_.size() && text_[i] == '=') {
      ++i;
      while (i < text_.size() && isSpace(text_[i])) ++i;
      std::size_t valueStart = i;
      if (i < text_.size() && (text_[i] == '"' || text_[i] == '\'')) {
        char quote = text_[i];
        // Searching for the matching quote lets a '>' inside the value pass: title="a>b" does not
        // end the tag. Without a closing quote the value runs to the end of the text.
        std::size_t end = text_.find(quote, i + 1);
        end = end == std::string_view::npos ? text_.size() : end;
        value = text_.substr(i + 1, end - i - 1);
        i = std::min(text_.size(), end + 1);
      } else {
        while (i < text_.size() && !isSpace(text_[i]) && text_[i] != '>') i += gbkCharLength(text_, i);
        i = std::min(i, text_.size());
        value = text_.substr(valueStart, i - valueStart);
      }
      rawValue = text_.substr(valueStart, i - valueStart);
    } else {
      // No value: go back to just after the name and leave the blanks to readTag, so in "checked
      // name=x" the second word is read as an attribute of its own.
      i = afterName;
    }
    if (keepsAttribute(folded(rawName), value)) {
      attributes.append(" ").append(rawName);
      // rawValue includes the quotes, so alt="" is written back in full and only an attribute with
      // no value at all is written as a bare name.
      if (!rawValue.empty()) attributes.append("=").append(rawValue);
    }
    return i;
  }

  // Skips everything up to and including the element's closing tag (ASCII
  // case ignored), or to the end when it has none.
  std::size_t skipContent(std::size_t from, const std::string& name) {
    // The copy starts at from and has the same length as the rest of the text, so an index in it
    // plus from is an index in text_.
    std::string lowered = folded(text_.substr(from));
    std::string closing = "</" + name;
    for (std::size_t at = lowered.find(closing); at != std::string::npos; at = lowered.find(closing, at + 1)) {
      std::size_t next = at + closing.size();
      if (next < lowered.size() && isNameChar(lowered[next])) continue;  // "</scripts" is another tag
      std::size_t end = lowered.find('>', next);
      return end == std::string::npos ? text_.size() : from + end + 1;
    }
    return text_.size();
  }

  std::string_view text_;
  std::string& out_;
};

}  // namespace

std::string withoutActiveContent(std::string_view markup) {
  std::string out;
  out.reserve(markup.size());
  TagReader reader(markup, out);
  std::size_t i = 0;
  while (i < markup.size()) {
    char c = markup[i];
    // A '<' as the very last character cannot open a tag and is copied as text.
    if (c != '<' || i + 1 >= markup.size()) {
      std::size_t width = gbkCharLength(markup, i);
      out.append(markup.substr(i, width));
      i += width;
      continue;
    }
    char next = markup[i + 1];
    if (next == '!' || next == '?') {  // comments, declarations, processing instructions
      if (markup.substr(i, 4) == "<!--") {
        std::size_t end = markup.find("-->", i + 4);
        i = end == std::string_view::npos ? markup.size() : end + 3;
      } else {
        std::size_t close = markup.find('>', i);
        i = close == std::string_view::npos ? markup.size() : close + 1;
      }
    } else if (isLetter(next) || (next == '/' && i + 2 < markup.size() && isLetter(markup[i + 2]))) {
      i = reader.readTag(i);
    } else {
      // No letter follows, as in "a < b" or "<3", so the '<' is text.
      out.push_back(c);
      ++i;
    }
  }
  return out;
}

}  // namespace gb
