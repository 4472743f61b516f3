#pragma once
// Every text of the skin engine in one table: the default font face, the
// message box's title and button captions and the title buttons' names. The table's literals are GBK bytes
// (skin_texts.cpp is built through cmake/gbk_literals.py).

namespace gb {

extern const char kDefaultFontFace[];

struct MessageBoxTexts {
  const char* defaultTitle;
  const char* ok;
  const char* cancel;
  const char* retry;
};
extern const MessageBoxTexts messageBoxTexts;

// The title buttons' names for assistive tools, by button number 1 to 3.
struct TitleButtonNames {
  const char* minimise;
  const char* maximise;
  const char* close;
};
extern const TitleButtonNames titleButtonNames;

}  // namespace gb
