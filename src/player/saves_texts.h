#pragma once
// The texts of the game's saves window and its messages. GBK bytes
// (saves_texts.cpp is built through cmake/gbk_literals.py).
#include <string_view>

namespace gb {

struct SavesTexts {
  std::string_view title;  // the window's caption
  std::string_view exportButton, importFilesButton, importFolderButton, deleteButton, closeButton;
  // The list: countOpening + n + countClosing, then one line per save.
  std::string_view countOpening, countClosing, sharedMark, bytesWord;
  std::string_view noSaves;         // the game has none yet
  std::string_view notAFlashGame;   // the game keeps no Flash saves
  std::string_view storageUnreachable;
  std::string_view exportFilter;    // the save dialog's filter name
  std::string_view importFilter;    // the open dialog's filter name
  std::string_view nothingToExport;
  std::string_view exportedOpening, exportedClosing;  // + n + closing + the file
  std::string_view exportNotWritten;                  // a full disk, no permission
  std::string_view importQuestionOpening, importQuestionClosing;  // + n + closing
  std::string_view importedOpening, importedClosing;
  std::string_view nothingToImport;
  std::string_view brokenFiles;     // + n + ", " + brokenFirst + the first path
  std::string_view brokenFirst;
  std::string_view otherGamesOpening, otherGamesClosing;  // + n + closing
  std::string_view unreadable, tooMuch, badArchive, climbingArchive;  // + the path
  std::string_view storageFull;     // the site's storage has no room: nothing changed
  std::string_view changeFailed;
  std::string_view waitForAdvert;   // a countdown runs: the game cannot restart now
  std::string_view nothingToDelete;
  std::string_view deleteQuestionOpening, deleteQuestionClosing;
  std::string_view deletedOpening, deletedClosing;
  std::string_view sharedKept;      // + n + closing: saves of the folder above, kept
  std::string_view sharedKeptClosing;
};
extern const SavesTexts savesTexts;

}  // namespace gb
