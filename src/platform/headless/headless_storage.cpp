// The headless backend's site storage and open dialog: maps in memory with
// the engine's all-or-nothing changes and a quota, and recorded questions.
#include "platform/headless/headless_backend.h"

namespace gb::platform {

std::optional<std::vector<std::filesystem::path>> HeadlessBackend::openFilesDialog(WindowHandle,
                                                                                  const OpenDialogSpec& spec) {
  requireUi("openFilesDialog");
  // The question is recorded and the preset answer returned without waiting; the answer isn't used
  // up, so later calls get it too.
  openDialogs_.push_back(spec);
  return openAnswer_;
}

std::optional<std::vector<StorageItem>> HeadlessBackend::readSiteStorage(const std::filesystem::path& websiteData,
                                                                         const std::string& origin,
                                                                         const std::string& keyPrefix) {
  requireUi("readSiteStorage");
  // No value means the storage couldn't be reached, while an empty list means it was reached and
  // holds no matching item.
  if (storageUnreachable_ || websiteData.empty()) return std::nullopt;
  std::vector<StorageItem> items;
  const auto found = storage_.find({websiteData, origin});
  if (found == storage_.end()) return items;
  for (const auto& [key, value] : found->second)
    if (key.starts_with(keyPrefix)) items.push_back({key, value});
  return items;
}

StorageOutcome HeadlessBackend::changeSiteStorage(const std::filesystem::path& websiteData, const std::string& origin,
                                                  const std::vector<StorageItem>& set,
                                                  const std::vector<std::string>& remove) {
  requireUi("changeSiteStorage");
  if (storageUnreachable_ || websiteData.empty()) return StorageOutcome::Failed;
  // All changes are made on a copy, so a refusal for lack of room leaves the stored items
  // untouched.
  std::map<std::string, std::string> changed = storage_[{websiteData, origin}];
  for (const std::string& key : remove) changed.erase(key);
  // Setting follows removing, so a key in both lists ends up set; for a key set twice, the last
  // value wins.
  for (const StorageItem& item : set) changed[item.key] = item.value;
  std::size_t bytes = 0;
  for (const auto& [key, value] : changed) bytes += key.size() + value.size();
  // The quota counts the bytes of keys and values after the change: "ab" with "123" takes 5, and a
  // total equal to the quota still fits.
  if (bytes > storageQuota_) return StorageOutcome::Full;
  storage_[{websiteData, origin}] = std::move(changed);
  return StorageOutcome::Done;
}

// A direct look for tests: unlike readSiteStorage(), it ignores the unreachable switch, so
// contents can be checked while reads are made to fail.
std::vector<StorageItem> HeadlessBackend::siteStorage(const std::filesystem::path& websiteData,
                                                      const std::string& origin) const {
  std::vector<StorageItem> items;
  const auto found = storage_.find({websiteData, origin});
  if (found != storage_.end())
    for (const auto& [key, value] : found->second) items.push_back({key, value});
  return items;
}

}  // namespace gb::platform
