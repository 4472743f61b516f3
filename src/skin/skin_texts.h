#pragma once
// Every text of the skin engine in one table: the default font face and the
// message box's title and button captions. The table's literals are GBK bytes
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

}  // namespace gb
