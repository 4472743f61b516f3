/*
 * Asks fontconfig for its fonts in order of preference for sans-serif Simplified Chinese text and
 * takes the first that passes the checks on language, face index and file ending. The search runs
 * on the first call, and its result, found or empty, stays for the life of the process. A font
 * installed later is therefore not seen until a restart.
 */
#include "platform/gtk/web/device_font.h"

#include <fontconfig/fontconfig.h>

#include <string_view>

namespace gb::platform {
namespace {

// Goes by the name alone and does not open the file: "A.TTF" passes, "a.ttc" does not. Suffixes
// must be given in lower case, as only the file's characters are lowered.
bool singleFaceFile(std::string_view file) {
  auto endsWith = [&](std::string_view suffix) {
    // Keeps the index below from wrapping round when the name is shorter than the suffix.
    if (file.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(file[file.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
  };
  return endsWith(".ttf") || endsWith(".otf");
}

// Of the fonts that cover Simplified Chinese, fontconfig's first choice for
// sans-serif text among those of one face per file.
std::optional<DeviceFontFile> lookUp() {
  if (!FcInit()) return std::nullopt;
  FcPattern* wanted = FcPatternCreate();
  FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcLangSet* languages = FcLangSetCreate();
  FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcPatternAddLangSet(wanted, FC_LANG, languages);
  FcLangSetDestroy(languages);
  // Both substitutions must come before the sort, which relies on the configured aliases and
  // defaults being in the pattern.
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcFontSet* sorted = FcFontSort(nullptr, wanted, FcTrue, nullptr, &result);
  std::optional<DeviceFontFile> found;
  for (int i = 0; sorted && i < sorted->nfont && !found; ++i) {
    FcPattern* font = sorted->fonts[i];
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    FcLangSet* covers = nullptr;
    int index = 0;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch ||
        FcPatternGetLangSet(font, FC_LANG, 0, &covers) != FcResultMatch)
      continue;
    // A font that states no index passes; one at index 1 or above sits in a file with other faces.
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch && index != 0) continue;
    // A font for Chinese of another country (traditional forms beside the
    // simplified ones) serves too.
    if (FcLangSetHasLang(covers, reinterpret_cast<const FcChar8*>("zh-cn")) == FcLangDifferentLang) continue;
    // The strings belong to the font set, so they are copied before it is destroyed.
    const std::string path = reinterpret_cast<const char*>(file);
    if (!singleFaceFile(path)) continue;
    found = DeviceFontFile{path, reinterpret_cast<const char*>(family)};
  }
  if (sorted) FcFontSetDestroy(sorted);
  FcPatternDestroy(wanted);
  return found;
}

}  // namespace

const std::optional<DeviceFontFile>& chineseDeviceFont() {
  static const std::optional<DeviceFontFile> font = lookUp();
  return font;
}

}  // namespace gb::platform
