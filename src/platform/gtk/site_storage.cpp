// Site storage on the GTK backend: a script in a hidden page of the origin,
// on the same web context (and web process) as the browsers of the folder,
// reads or changes the page's local storage, so the engine itself keeps its
// storage whole and orders the change after what its pages wrote before.
#include "platform/gtk/web_engine.h"

namespace gb::platform {
namespace {

// A JSON array of the strings (UTF-8 passes as it is): handed to the script
// as one string, since the engine takes no empty array as an argument.
std::string jsonArray(const std::vector<std::string>& texts) {
  std::string out = "[";
  for (const std::string& text : texts) {
    if (out.size() > 1) out += ',';
    out += '"';
    for (char c : text) {
      const auto u = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        out += '\\';
        out += c;
      } else if (u < 0x20) {
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\u00";
        out += kHex[u >> 4];
        out += kHex[u & 15];
      } else {
        out += c;
      }
    }
    out += '"';
  }
  return out + "]";
}

bool validUtf8(const std::string& text) { return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr); }

// Keys a page sees, then their values, read in one pass.
constexpr const char* kReadBody = R"JS(
const out = [];
for (let i = 0; i < localStorage.length; ++i) {
  const key = localStorage.key(i);
  if (key !== null && key.startsWith(prefix)) out.push(key, localStorage.getItem(key) ?? "");
}
return out;)JS";

// Removes, then sets; on any failure every touched key gets its old value back.
constexpr const char* kChangeBody = R"JS(
const set = JSON.parse(setJson), remove = JSON.parse(removeJson);
const old = new Map();
const remember = key => { if (!old.has(key)) old.set(key, localStorage.getItem(key)); };
try {
  for (const key of remove) { remember(key); localStorage.removeItem(key); }
  for (let i = 0; i + 1 < set.length; i += 2) { remember(set[i]); localStorage.setItem(set[i], set[i + 1]); }
  return ["done"];
} catch (e) {
  for (const [key, value] of old) {
    try { if (value === null) localStorage.removeItem(key); else localStorage.setItem(key, value); } catch (_) {}
  }
  return [e && e.name === "QuotaExceededError" ? "full" : "failed"];
})JS";

}  // namespace

std::optional<std::vector<StorageItem>> GtkBackend::readSiteStorage(const std::filesystem::path& websiteData,
                                                                    const std::string& origin,
                                                                    const std::string& keyPrefix) {
  requireUi("readSiteStorage");
  const WebEngine* web = webEngine();
  if (!web || websiteData.empty() || !validUtf8(keyPrefix)) return std::nullopt;
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "prefix", "s", keyPrefix.c_str());
  const std::optional<std::vector<std::string>> found =
      web->runOriginScript(this, websiteData, origin, kReadBody, g_variant_dict_end(&arguments));
  if (!found || found->size() % 2 != 0) return std::nullopt;
  std::vector<StorageItem> items;
  for (std::size_t i = 0; i < found->size(); i += 2) items.push_back({(*found)[i], (*found)[i + 1]});
  return items;
}

StorageOutcome GtkBackend::changeSiteStorage(const std::filesystem::path& websiteData, const std::string& origin,
                                             const std::vector<StorageItem>& set,
                                             const std::vector<std::string>& remove) {
  requireUi("changeSiteStorage");
  const WebEngine* web = webEngine();
  if (!web || websiteData.empty()) return StorageOutcome::Failed;
  std::vector<std::string> pairs;
  for (const StorageItem& item : set) {
    if (!validUtf8(item.key) || !validUtf8(item.value)) return StorageOutcome::Failed;
    pairs.push_back(item.key);
    pairs.push_back(item.value);
  }
  for (const std::string& key : remove)
    if (!validUtf8(key)) return StorageOutcome::Failed;
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "setJson", "s", jsonArray(pairs).c_str());
  g_variant_dict_insert(&arguments, "removeJson", "s", jsonArray(remove).c_str());
  const std::optional<std::vector<std::string>> answer =
      web->runOriginScript(this, websiteData, origin, kChangeBody, g_variant_dict_end(&arguments));
  if (!answer || answer->size() != 1) return StorageOutcome::Failed;
  if ((*answer)[0] == "done") return StorageOutcome::Done;
  return (*answer)[0] == "full" ? StorageOutcome::Full : StorageOutcome::Failed;
}

}  // namespace gb::platform
